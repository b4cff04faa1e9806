// The page slide: the old page leaves by one reference width of its canvas and the new one comes
// in from the other side at constant speed over 0.3 s, keeping their heights; each callback runs
// once, when its page has arrived.

#include "app/CFunc.h"
#include "tests/support/EngineFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

class PageMove : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        canvas = GameObject::create<RectTransform>("Canvas");
        canvas->add_component<Canvas>();
        canvas->add_component<CanvasScaler>()->set_reference_resolution({1600, 1920});
        old_page = rect_of(ui_rect("old", canvas, {{1600, 1920}, {0, 40}}));
        new_page = rect_of(ui_rect("new", canvas, {{1600, 1920}, {0, -30}}));
        frames(1);
    }

    GameObject* canvas = nullptr;
    RectTransform* old_page = nullptr;
    RectTransform* new_page = nullptr;
};

} // namespace

TEST_F(PageMove, BothPagesSlideOneReferenceWidthInStep)
{
    struct Case {
        bool isLeft;
        int frames; // of 1/60 s after the start
        float old_x, new_x;
        bool old_done, new_done;
    };
    // W is the canvas's reference width, 1600; 9 frames are half the slide.
    Case const cases[] = {
        {true, 0, 0, 1600, false, false}, {true, 9, -800, 800, false, false},  {true, 18, -1600, 0, true, true},
        {true, 30, -1600, 0, true, true}, {false, 9, 800, -800, false, false}, {false, 18, 1600, 0, true, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "isLeft " << c.isLeft << " after " << c.frames << " frames");
        old_page->set_anchored_x(0);
        int old_calls = 0, new_calls = 0;
        CFunc::UIPageMove(
            old_page, new_page, c.isLeft, [&] { ++old_calls; }, [&] { ++new_calls; });
        frames(c.frames);
        EXPECT_NEAR(old_page->anchored_position().x, c.old_x, 1.0f);
        EXPECT_NEAR(new_page->anchored_position().x, c.new_x, 1.0f);
        EXPECT_EQ(old_page->anchored_position().y, 40);
        EXPECT_EQ(new_page->anchored_position().y, -30);
        EXPECT_EQ(old_calls, c.old_done ? 1 : 0);
        EXPECT_EQ(new_calls, c.new_done ? 1 : 0);
        frames(30); // let a cut-short slide finish before the next case
    }
}

TEST_F(PageMove, ASlideStartedAgainStopsTheFirstAndAMissingPageCallsAtOnce)
{
    int first = 0, second = 0;
    CFunc::UIPageMove(old_page, new_page, true, [&] { ++first; });
    frames(6);
    // The page comes back before it has left: the first slide never completes.
    CFunc::UIPageMove(new_page, old_page, false, {}, [&] { ++second; });
    frames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(old_page->anchored_position().x, 0, 0.01f);
    EXPECT_NEAR(new_page->anchored_position().x, 1600, 0.01f);

    int gone = 0;
    CFunc::UIPageMove({}, new_page, true, [&] { ++gone; });
    EXPECT_EQ(gone, 1);
}
