// The event system's dispatch rules: the nearest handler up the hierarchy, drag threshold, no
// click after a drag, and what may receive touches.

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::Vec2;

// Log of the running test. The handler components are created by add_component without arguments,
// so they reach the log through this pointer; UiEvents sets it in SetUp and clears it in TearDown.
std::vector<std::string>* g_log = nullptr;

// Appends "<object name>:<event>", for example "Outer:click". With no log set the event is
// dropped, so a handler may run outside a test's body.
void note(engine::Component* c, char const* what)
{
    if (g_log)
        g_log->push_back(c->game_object()->name() + ":" + what);
}

struct ClickOnly : engine::Component, IPointerClickHandler {
    void on_pointer_click(PointerEventData&) override { note(this, "click"); }
};

struct DownOnly : engine::Component, IPointerDownHandler {
    void on_pointer_down(PointerEventData&) override { note(this, "down"); }
};

struct DragOnly : engine::Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void on_begin_drag(PointerEventData&) override { note(this, "begin"); }
    void on_drag(PointerEventData&) override { note(this, "drag"); }
    void on_end_drag(PointerEventData&) override { note(this, "end"); }
};

// Takes the whole press, drag and release sequence, so the search for a handler ends at this
// object for each of these events.
struct Everything : engine::Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IBeginDragHandler,
                    IDragHandler,
                    IEndDragHandler {
    void on_pointer_down(PointerEventData&) override { note(this, "down"); }
    void on_pointer_up(PointerEventData&) override { note(this, "up"); }
    void on_pointer_click(PointerEventData&) override { note(this, "click"); }
    void on_begin_drag(PointerEventData&) override { note(this, "begin"); }
    void on_drag(PointerEventData&) override { note(this, "drag"); }
    void on_end_drag(PointerEventData&) override { note(this, "end"); }
};

// Gives each test a 1080x1920 canvas, which matches the default reference resolution, so one
// canvas unit is one window pixel.
class UiEvents : public UiFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first: it clears the scripted pointers, and make_canvas then runs a
        // frame.
        UiFixture::SetUp();
        g_log = &log;
        make_canvas(1080, 1920);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so handlers called during it write nothing.
        g_log = nullptr;
        UiFixture::TearDown();
    }
    // The Image is what makes the box a raycast target. Boxes sit at the centre of their parent,
    // so nested and sibling boxes all overlap at `centre` unless a test moves them.
    engine::GameObject* box(std::string name, engine::GameObject* parent, Vec2 size = {400, 400})
    {
        auto* go = make_rect(name, parent, size);
        go->add_component<engine::ui::Image>();
        return go;
    }
    // Used where a drag logs a varying number of "drag" entries and comparing the whole log would
    // be brittle.
    bool logged(std::string const& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    std::vector<std::string> log;
    Vec2 centre{540, 960};
};

TEST_F(UiEvents, EachEventGoesToTheNearestHandlerUpTheHierarchy)
{
    // Outer handles clicks and drags; Middle handles only pointer down; Inner handles nothing.
    auto* outer = box("Outer", canvas->game_object());
    outer->add_component<ClickOnly>();
    outer->add_component<DragOnly>();
    auto* middle = box("Middle", outer);
    auto* inner = box("Inner", middle);
    (void)inner;

    // The touch hits Inner, the innermost box. Neither it nor Middle has a handler yet, so the
    // click climbs two levels to Outer.
    tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Outer:click"}));

    log.clear();
    middle->add_component<DownOnly>();
    tap(centre);
    // The press went to Middle, so the click of Outer (a different object) is not sent.
    EXPECT_EQ(log, (std::vector<std::string>{"Middle:down"}));

    log.clear();
    // The drag handler is looked up separately from the press handler: Middle takes the press,
    // while the drag passes it by and goes to Outer.
    drag(centre, centre + Vec2{0, 200});
    EXPECT_EQ(log.front(), "Middle:down");
    EXPECT_TRUE(logged("Outer:begin"));
    EXPECT_TRUE(logged("Outer:end"));
    EXPECT_FALSE(logged("Outer:click"));
}

TEST_F(UiEvents, AnObjectHandlingEverythingKeepsDragsFromTheListBehindIt)
{
    auto* list = box("List", canvas->game_object(), {800, 800});
    list->add_component<DragOnly>();
    auto* cell = box("Cell", list);
    cell->add_component<Everything>();

    // Cell and List both handle drags. Cell is nearer to the touch, so List must not see even the
    // beginning.
    drag(centre, centre + Vec2{0, 300});
    EXPECT_TRUE(logged("Cell:begin"));
    EXPECT_FALSE(logged("List:begin"));
    // A press that became a drag never clicks, even on an object that handles both.
    EXPECT_FALSE(logged("Cell:click"));
    EXPECT_TRUE(logged("Cell:up"));
}

TEST_F(UiEvents, AButtonInAScrollViewScrollsInsteadOfClickingWhenDragged)
{
    auto* view = box("View", canvas->game_object(), {800, 800});
    auto* scroll = view->add_component<ScrollRect>();
    auto* content = make_rect("Content", view, {800, 2000});
    scroll->set_content(rect_of(content));
    scroll->set_horizontal(false);
    auto* button_go = box("Button", content, {300, 150});
    auto* button = button_go->add_component<Button>();
    int clicks = 0;
    button->on_click().add_listener([&] { ++clicks; });

    tap(centre);
    EXPECT_EQ(clicks, 1);

    float y0 = rect_of(content)->anchored_position().y;
    // Six steps of 20 pixels. The check below asks for more than 50 of the 120 units, so travel
    // used up before the drag begins does not matter.
    drag(centre, centre + Vec2{0, 120}, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(rect_of(content)->anchored_position().y, y0 + 50);
    EXPECT_FALSE(button->is_pressed());
}

TEST_F(UiEvents, DragBeginsOnlyPastTheScaledThreshold)
{
    // The cases bracket the threshold between 8 and 12 pixels at full size and between 4 and 7 at
    // half size. A move of 7 pixels starts a drag in the small window although 8 does not in the
    // large one, so the threshold must follow the canvas scale.
    struct Case {
        int w, h;
        float move;
        bool drags;
    } cases[] = {{1080, 1920, 8, false}, {1080, 1920, 12, true}, {540, 960, 4, false}, {540, 960, 7, true}};
    for (auto const& c : cases) {
        // Points `canvas` at a new root for this window size. The canvas from SetUp stays in the
        // scene, but nothing is ever put on it.
        make_canvas(c.w, c.h);
        auto* target = box("Target", canvas->game_object());
        target->add_component<DragOnly>();
        log.clear();
        Vec2 mid{c.w / 2.0f, c.h / 2.0f};
        // Two steps, so the 12 pixel case moves 6 pixels a frame, less than the 8 that start no
        // drag. The distance therefore has to be measured from the press position and not from
        // frame to frame.
        drag(mid, mid + Vec2{c.move, 0}, 2);
        EXPECT_EQ(logged("Target:begin"), c.drags) << c.w << "x" << c.h << " moved " << c.move;
        // Takes this case's target away and lets a frame pass before the next canvas is built.
        engine::destroy(canvas->game_object());
        frames(1);
    }
}

TEST_F(UiEvents, OnlyActiveRaycastTargetsOutsideLetThroughGroupsReceiveTouches)
{
    auto* back = box("Back", canvas->game_object(), {600, 600});
    back->add_component<ClickOnly>();
    // Same size and place as Back but created later, so it lies on top and gets the touch first.
    auto* front = box("Front", canvas->game_object(), {600, 600});
    front->add_component<ClickOnly>();

    tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Front:click"}));

    // A group that does not block raycasts lets touches through its whole subtree.
    log.clear();
    auto* group = front->add_component<CanvasGroup>();
    group->set_blocks_raycasts(false);
    tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Back:click"}));

    // A blocking overlay (an image that is a raycast target, with nothing to handle) stops them.
    log.clear();
    // A later sibling as large as the canvas, so it covers both boxes. It has no handler, and the
    // touch must end there instead of falling through to Back.
    box("Blocker", canvas->game_object(), {1080, 1920});
    tap(centre);
    EXPECT_TRUE(log.empty());

    auto* blocker = canvas->game_object()->find("Blocker");
    blocker->get_component<engine::ui::Image>()->set_raycast_target(false);
    tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Back:click"}));

    log.clear();
    // Front still lets touches through and Blocker is no longer a target, so without Back nothing
    // is left to receive the tap.
    back->set_active(false);
    tap(centre);
    EXPECT_TRUE(log.empty());
}

TEST_F(UiEvents, NonInteractableButtonsAndGroupsDoNotClick)
{
    auto* go = box("Button", canvas->game_object(), {300, 150});
    auto* button = go->add_component<Button>();
    int clicks = 0;
    button->on_click().add_listener([&] { ++clicks; });
    // The listeners add 1, 10 and 100, so the total tells which of them ran: a result of 1 means
    // that the removed one stayed silent.
    auto id = button->on_click().add_listener([&] { clicks += 10; });
    button->on_click().remove_listener(id);
    tap(centre);
    EXPECT_EQ(clicks, 1);
    // Replaces the listeners instead of adding one: the total goes from 1 to 101, where keeping
    // the first listener would give 102.
    button->on_click().set_listener([&] { clicks += 100; });
    tap(centre);
    EXPECT_EQ(clicks, 101);

    button->set_interactable(false);
    tap(centre);
    // Switched back on so that the second tap is stopped by the group alone.
    button->set_interactable(true);
    go->add_component<CanvasGroup>()->set_interactable(false);
    tap(centre);
    EXPECT_EQ(clicks, 101);
}

} // namespace
} // namespace cbn_test
