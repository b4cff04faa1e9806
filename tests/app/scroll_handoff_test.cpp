// The nested scroll hand-off between two vertical scroll views: which drags the outer list
// takes, the release velocity, and flings carried over at the seam.

#include "app/DragScrollView.h"
#include "app/DragScrollViewButton.h"
#include "app/DragScrollViewCheck.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAppSeams.h"

#include "engine/core/Seam.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A scroll view that counts the drag events it is given.
class CountingScroll : public ScrollRect {
public:
    // The base handlers still run, so the list scrolls as usual while the counts show which events
    // reached it.
    int begins = 0, drags = 0, ends = 0;
    void on_begin_drag(PointerEventData& e) override
    {
        ++begins;
        ScrollRect::on_begin_drag(e);
    }
    void on_drag(PointerEventData& e) override
    {
        ++drags;
        ScrollRect::on_drag(e);
    }
    void on_end_drag(PointerEventData& e) override
    {
        ++ends;
        ScrollRect::on_end_drag(e);
    }
};

// One fixture serves both hand-off components, so their tests start from the same layout and
// differ only in Check.
template<typename Check>
class HandoffTest : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject* canvas = GameObject::create<RectTransform>("Canvas");
        canvas->add_component<Canvas>();
        canvas->add_component<CanvasScaler>();
        frames(1);
        outer = make_list("Outer", canvas, 3000);
        // The inner list lies in the outer list's content, so it moves with it. Content heights of
        // 3000 and 6000 in 1600-high views leave 1400 and 4400 to scroll, well beyond the offsets
        // the tests set.
        inner = make_list("Inner", outer->content()->game_object(), 6000);
        check = inner->game_object()->template add_component<Check>();
        // The outer offset at which the header is gone; the tests place the outer list below, at
        // or just past 381.
        check->TopHeight = 381;
        frames(1);
    }

    CountingScroll* make_list(char const* name, GameObject* parent, float height)
    {
        GameObject* view = ui_rect(name, parent, {{1080, 1600}, {0, 0}, {0.5f, 1}, {0.5f, 1}});
        auto* list = view->add_component<CountingScroll>();
        GameObject* content = ui_rect("Content", view, {{1080, height}, {0, 0}, {0.5f, 1}, {0.5f, 1}});
        list->set_content(rect_of(content));
        list->set_horizontal(false);
        return list;
    }
    // Offset 0 is the top of a list, a positive value is scrolled down, and a negative one is
    // pulled past the top.
    static void set_offset(ScrollRect* list, float y) { list->set_content_position({0, y}); }

    // A drag event of the finger at `y` moved by `dy` (up positive).
    PointerEventData event(float y, float dy)
    {
        // event(800, 20) was pressed at 780 and is now at 800, an upward move of 20.
        PointerEventData e;
        e.press_position = {540, y - dy};
        e.position = {540, y};
        e.delta = {0, dy};
        return e;
    }

    CountingScroll* outer = nullptr;
    CountingScroll* inner = nullptr;
    Check* check = nullptr;
};

using CheckTest = HandoffTest<DragScrollViewCheck>;
using FeaturedTest = HandoffTest<DragScrollViewFeatured>;

} // namespace

TEST_F(CheckTest, TheOuterListTakesUpwardDragsUntilItsHeaderIsGone)
{
    set_offset(outer, 100);
    auto e = event(800, 20);
    check->on_begin_drag(e);
    EXPECT_EQ(outer->begins, 0) << "no begin-drag at touch-down";
    // The first forwarded drag brings the begin-drag with it, the second comes alone: one begin,
    // two drags.
    check->on_drag(e);
    check->on_drag(e);
    EXPECT_EQ(outer->begins, 1);
    EXPECT_EQ(outer->drags, 2);

    // At exactly 381 the outer list already stops taking upward drags, so its count stays at 2.
    set_offset(outer, 381);
    check->on_drag(e);
    EXPECT_EQ(outer->drags, 2);
}

TEST_F(CheckTest, DownwardDragsGoToTheOuterListOnlyAtTheInnerTop)
{
    auto e = event(800, -20);
    check->on_begin_drag(e);
    // With the inner list 50 away from its top, the downward drag is its own to use up; the outer
    // list gets its turn at 0.
    set_offset(inner, 50);
    check->on_drag(e);
    EXPECT_EQ(outer->drags, 0);
    set_offset(inner, 0);
    check->on_drag(e);
    EXPECT_EQ(outer->begins, 1) << "the begin-drag comes right before the first forwarded drag";
    EXPECT_EQ(outer->drags, 1);
}

TEST_F(CheckTest, AnUpwardFlingBelowTheHeaderGoesToTheOuterList)
{
    set_offset(outer, 200);
    auto e = event(800, 10);
    check->on_begin_drag(e);
    check->on_drag(e);
    frames(6); // 0.1 s since the direction was set
    // 75 units in 0.1 s average 750 units per second, and the fling expected below is twice that,
    // 1500.
    e.position.y += 75;
    check->on_drag(e);
    check->on_end_drag(e);
    EXPECT_EQ(check->nowV.y, 1500);
    EXPECT_EQ(outer->velocity().y, 1500);
    EXPECT_EQ(inner->velocity().y, 0);
    EXPECT_EQ(check->lastForward, -1);
    EXPECT_EQ(outer->ends, 1);
}

TEST_F(CheckTest, APauseBeforeLiftingFlingsNothing)
{
    set_offset(outer, 200);
    auto e = event(800, 10);
    check->on_begin_drag(e);
    check->on_drag(e);
    // Five frames are about 0.083 s, just over the limit; four would be about 0.067 s and still
    // under it.
    frames(5); // more than 0.07 s without a drag event
    // Taken before the release, since the forwarded drag may have given the outer list a velocity
    // of its own.
    Vec2 own = outer->velocity();
    check->on_end_drag(e);
    EXPECT_EQ(check->nowV.y, 0);
    EXPECT_EQ(inner->velocity().y, 0);
    EXPECT_EQ(outer->velocity(), own) << "the outer list keeps its own motion and gets no fling";
}

TEST_F(CheckTest, ARunningUpwardFlingPassesIntoTheInnerListAtTheHeader)
{
    // The state of a running fling is set by hand and the hand-off is called directly, so no frame
    // can slow the lists and the velocities compare exactly. The outer list is 9 past the header;
    // it gives its 800 to the inner list and is pinned back to 381.
    check->nowV = {0, 1500};
    set_offset(outer, 390);
    outer->set_velocity({0, 800});
    check->DisablePixelPerfect({0, 1});
    EXPECT_EQ(inner->velocity().y, 800);
    EXPECT_EQ(outer->velocity().y, 0);
    EXPECT_EQ(DragScrollViewCheck::OffsetOf(outer), 381);
}

TEST_F(FeaturedTest, ARunningUpwardFlingPassesOnWithoutPinning)
{
    check->nowV = {0, 1500};
    set_offset(outer, 390);
    outer->set_velocity({0, 800});
    check->DisablePixelPerfect({0, 1});
    EXPECT_EQ(inner->velocity().y, 800);
    // Same start as the CheckTest case, but the outer list stays at 390, 9 past the header.
    EXPECT_EQ(DragScrollViewCheck::OffsetOf(outer), 390);
}

TEST_F(CheckTest, AFlingPastTheInnerTopContinuesInTheOuterList)
{
    // The inner list is pulled 20 past its top and still moving down at 600. The outer list takes
    // over that speed, while the inner one stops and is set back to 0.
    set_offset(inner, -20);
    inner->set_velocity({0, -600});
    check->DisablePixelPerfect({0, 1});
    EXPECT_EQ(outer->velocity().y, -600);
    EXPECT_EQ(inner->velocity().y, 0);
    EXPECT_EQ(DragScrollViewCheck::OffsetOf(inner), 0);

    // At exactly the top only the Featured form hands over.
    set_offset(inner, 0);
    // The first hand-over changed both velocities, so they are set again; with the outer list at
    // 0, an unwanted hand-over would show.
    inner->set_velocity({0, -600});
    outer->set_velocity({});
    check->DisablePixelPerfect({0, 1});
    EXPECT_EQ(outer->velocity().y, 0);
}

TEST_F(FeaturedTest, AtTheInnerTopAFlingAlreadyHandsOver)
{
    set_offset(inner, 0);
    inner->set_velocity({0, -600});
    check->DisablePixelPerfect({0, 1});
    EXPECT_EQ(outer->velocity().y, -600);
}

TEST_F(CheckTest, CellsForwardTheirDragsToTheListAndItsHandOff)
{
    GameObject* cell = ui_rect("Cell", inner->content()->game_object(), {{200, 200}});
    auto* button = cell->add_component<DragScrollViewButtonCheck>();
    // After one frame the button has found both the list above it and the hand-off component on
    // that list.
    frames(1);
    EXPECT_EQ(button->scroll.get(), inner);
    EXPECT_EQ(button->scrollCheck.get(), check);
    set_offset(outer, 100);
    auto e = event(800, 20);
    // Each event goes two ways: to the inner list, and to the hand-off, which passes it on because
    // the outer offset of 100 is still under 381 and the drag is upward.
    button->on_begin_drag(e);
    button->on_drag(e);
    button->on_end_drag(e);
    EXPECT_EQ(inner->begins, 1);
    EXPECT_EQ(inner->drags, 1);
    EXPECT_EQ(inner->ends, 1);
    EXPECT_EQ(outer->drags, 1);
    EXPECT_EQ(outer->ends, 1);
}

TEST_F(CheckTest, APaletteDragArmsTheBlockChoiceTipOnce)
{
    float timer = 0;
    // The fake holds a pointer to the local timer and the seam one to the fake, so they are
    // declared in this order and released in reverse.
    cbn_test::FakePaintingState painting;
    painting.timer = &timer;
    engine::ScopedSeam<PaintingState> installed(&painting);
    inner->game_object()->set_name("UISelect_ScrollView");
    GameObject* cell = ui_rect("Swatch", inner->content()->game_object(), {{200, 200}});
    auto* forward = cell->add_component<DragScrollView>();
    frames(10);
    auto e = event(800, 20);
    forward->on_end_drag(e);
    float armed = timer;
    EXPECT_GT(armed, 0);
    // Time moves on between the two releases, so arming again from a later time would change the
    // value; equality shows that the first one stands.
    frames(10);
    forward->on_end_drag(e);
    EXPECT_EQ(timer, armed);
}
