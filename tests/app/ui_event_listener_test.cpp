// The pointer event hub and the managed window base.

#include "app/EventTriggerListener.h"
#include "app/UICon.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <any>

namespace cbn_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// Lays a cell with its own listener over a scrolling list, so the tests can tell which of the two
// receives a gesture. The window test uses the same canvas.
class UiListener : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
        // A scroll view with a cell in the middle.
        list = make_rect("List", canvas->game_object(), {900, 900});
        // The image gives the list a graphic for the pointer to hit; the cell gets one for the
        // same reason.
        list->add_component<engine::ui::Image>();
        scroll = list->add_component<engine::ui::ScrollRect>();
        auto* content = make_rect("Content", list, {900, 3000});
        scroll->set_content(rect_of(content));
        // The list still scrolls vertically, which is why the drags below go straight up: they
        // would move it if they got through.
        scroll->set_horizontal(false);
        cell = make_rect("Cell", content, {400, 300});
        cell->add_component<engine::ui::Image>();
    }
    GameObject* list = nullptr;
    GameObject* cell = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    // The middle of the 1080 by 1920 canvas, which lies on the cell.
    Vec2 centre{540, 960};
};

TEST_F(UiListener, GetGivesOneListenerPerElementAndNoneForNull)
{
    EXPECT_EQ(EventTriggerListener::Get(static_cast<GameObject*>(nullptr)), nullptr);
    EventTriggerListener* a = EventTriggerListener::Get(cell);
    EventTriggerListener* b = EventTriggerListener::Get(cell);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cell->get_components<EventTriggerListener>().size(), 1u);

    int first = 0, second = 0;
    a->onClick = [&](GameObject*) { ++first; };
    // a and b are the same listener, so this assignment replaces the first handler instead of
    // adding to it. One tap therefore leaves first at 0 and second at 1.
    b->onClick = [&](GameObject* go) {
        EXPECT_EQ(go, cell);
        ++second;
    };
    tap(centre);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UiListener, ADragOnACellNeitherTapsNorScrollsTheListBehind)
{
    int clicks = 0, downs = 0, ups = 0;
    auto* l = EventTriggerListener::Get(cell);
    l->onClick = [&](GameObject*) { ++clicks; };
    l->onDown = [&](GameObject*) { ++downs; };
    l->onUp = [&](GameObject*) { ++ups; };
    float y0 = scroll->content_position().y;

    // A drag of 200 units in 8 steps. Press and release are still reported once each, but the
    // movement cancels the click.
    drag(centre, centre + Vec2{0, 200}, 8);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Only onClick-type fields are set: the drags went to the base trigger, not the list.
    EXPECT_FLOAT_EQ(scroll->content_position().y, y0);

    // With drag callbacks set they run with the event data.
    std::vector<std::string> seen;
    l->onBeginDrag = [&](GameObject*, engine::ui::PointerEventData& e) {
        seen.push_back("begin");
        // The event keeps the point where the press began, even though the drag starts only after
        // some movement.
        EXPECT_TRUE(e.press_position == centre);
    };
    l->onDrag = [&](GameObject*, engine::ui::PointerEventData& e) {
        // Several drag events arrive, and repeats are folded into one entry. Calling back() relies
        // on "begin" having been added first, as the list would otherwise be empty.
        if (seen.back() != "drag")
            seen.push_back("drag");
        EXPECT_GE(e.delta.y, 0);
    };
    l->onEndDrag = [&](GameObject*, engine::ui::PointerEventData&) { seen.push_back("end"); };
    drag(centre, centre + Vec2{0, 200}, 8);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(clicks, 0);
}

// Records the order in which the window base calls its hooks. OnOpen expects a std::string, so the
// tests must open it with exactly that type.
struct Window : Ravelkit::MOM::UICon {
    std::vector<std::string> calls;
    void OnInit() override { calls.push_back("init"); }
    void OnOpen(std::any param) override { calls.push_back("open " + std::any_cast<std::string>(param)); }
    void OnHide() override { calls.push_back("hide"); }
    void OnClose() override { calls.push_back("close"); }
};

TEST_F(UiListener, WindowsInitOnceAndHideWithoutDeactivating)
{
    auto* w = make_rect("Window", canvas->game_object(), {10, 10})->add_component<Window>();
    // A new window already reports Opening before Open has been called, so inited is what tells
    // whether set-up has run.
    EXPECT_EQ(w->State, Ravelkit::MOM::UIState::Opening);
    EXPECT_FALSE(w->inited);
    EXPECT_FALSE(w->heiBG);

    w->Open(std::string("a"));
    w->Open(std::string("b"));
    // OnInit comes once, before the first OnOpen. The second Open goes straight to OnOpen with its
    // new parameter.
    EXPECT_EQ(w->calls, (std::vector<std::string>{"init", "open a", "open b"}));
    EXPECT_TRUE(w->inited);

    // Hide changes the state and leaves the object active; Close is what deactivates it.
    w->Hide();
    EXPECT_EQ(w->State, Ravelkit::MOM::UIState::Hide);
    EXPECT_TRUE(w->game_object()->active_self());
    w->Close();
    EXPECT_EQ(w->State, Ravelkit::MOM::UIState::Closed);
    EXPECT_FALSE(w->game_object()->active_self());

    auto* never = make_rect("Never", canvas->game_object(), {10, 10})->add_component<Window>();
    // Closing a window that was never opened runs OnClose without OnInit, so an OnClose override
    // can't count on set-up having happened.
    never->Close();
    EXPECT_EQ(never->calls, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(never->game_object()->active_self());
    // Pins the numeric value, so adding or reordering states ahead of Closed would fail here.
    EXPECT_EQ(static_cast<int32_t>(Ravelkit::MOM::UIState::Closed), 2);
}

} // namespace
} // namespace cbn_test
