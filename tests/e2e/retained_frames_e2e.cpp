// The app drawn retained, as a user meets it, headless against the sample content on loopback:
// after a scroll of the home grid, a dialog opening and closing, a tab switch, a fill with its
// dissolve, the end of a pan and the end of a pinch, the frame on the display is the frame a full
// redraw of the same state draws, pixel for pixel; and a frame without a change draws nothing.

#include "tests/e2e/AppFixture.h"

#include "app/UIYesNo.h"
#include "screens/UIMenu.h"

#include "engine/host/Display.h"
#include "engine/render/RenderSystem.h"

using namespace cbn_test;

namespace {

constexpr int kHeight = 960;

class RetainedFrames : public AppE2E {
protected:
    RetainedFrames()
    {
        content_options.samples = {"tulip", "sunflower", "cat", "mountain_lake", "star_mandala"};
        // The frame-rate probe must not depend on how fast the machine runs the test.
        frame_timing = engine::FrameTiming::Simulated;
    }

    void start()
    {
        AppE2E::start([this] { return home_shows(4); }, 60.0, 1.0);
    }
    engine::RenderSystem& render() const { return *engine::RenderSystem::current(); }

    // Pixels of the display that differ from a full redraw of the same state.
    size_t against_full_redraw() const
    {
        engine::Image full;
        render().render_full_frame(full);
        engine::Image const& shown = engine::Display::frame();
        if (full.width() != shown.width() || full.height() != shown.height())
            return shown.pixel_count() + 1;
        size_t n = 0;
        for (size_t i = 0; i < shown.pixel_count(); ++i)
            n += shown.data()[i] == full.data()[i] ? 0 : 1;
        return n;
    }

    void drag(engine::Vec2 from, engine::Vec2 to, int steps, int finger = 0)
    {
        host->touch_down(from, finger);
        host->frame();
        for (int i = 1; i <= steps; ++i) {
            host->touch_move(from + (to - from) * (float(i) / float(steps)), finger);
            host->frame();
        }
        host->touch_up(finger);
        host->frame();
    }
};

} // namespace

TEST_F(RetainedFrames, EveryRestingFrameIsTheFullRedrawOfItsState)
{
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(against_full_redraw(), 0u) << "the home page";
    // The banner carousel may be between slides: wait for a frame that draws nothing.
    ASSERT_TRUE(host->run_until([this] { return render().last_damage().empty(); }, 10.0));
    auto drawn = render().stats().drawn_frames;
    host->frame();
    if (render().last_damage().empty()) {
        EXPECT_EQ(render().stats().drawn_frames, drawn) << "an unchanged frame draws nothing";
    }

    // A fling of the home grid, to its rest.
    drag({270, 800}, {270, 500}, 5);
    host->run_for(3.0);
    EXPECT_EQ(against_full_redraw(), 0u) << "after a scroll";

    // A dialog opens and closes.
    ui().uiYN->ShowYesNo("标题", "对话框的正文", "是", "否");
    host->run_for(1.0);
    EXPECT_EQ(against_full_redraw(), 0u) << "with the dialog open";
    ui().uiYN->Close();
    host->run_for(1.0);
    EXPECT_EQ(against_full_redraw(), 0u) << "after the dialog closed";

    // The bottom tab bar switches pages and back.
    tap(ui().uiMenu->menu4.get());
    host->run_for(1.0);
    EXPECT_EQ(against_full_redraw(), 0u) << "on the my-works tab";
    tap(ui().uiMenu->menu2.get());
    host->run_for(1.0);
    EXPECT_EQ(against_full_redraw(), 0u) << "back on the home tab";

    // A picture opens for painting.
    CGameMain& main = *CGameMain::inst;
    main.MissionReadyBegin(1001, "home", false, "home");
    ASSERT_TRUE(pump_until([this] { host->frame(); }, [&] { return main.neonRoot && main.loadPiece.empty(); }, 30.0));
    host->run_for(1.0);
    EXPECT_EQ(against_full_redraw(), 0u) << "the painting view";

    // A fill: exact while its dissolve runs, and after.
    main.showGroup(0);
    host->run_for(0.5);
    auto const& blocks = main.paintDict.at(main.paintGroup.at(0)->colorKey);
    engine::Camera* camera = engine::Camera::main();
    std::shared_ptr<paintData> block;
    for (auto const& b : blocks)
        if (!b->beShow && b->showone)
            block = b;
    ASSERT_TRUE(block);
    engine::Vec2 at =
        camera->world_to_screen_point(block->hinfo->objShow->transform().transform_point(block->txtPostion)).xy();
    host->tap({at.x, float(kHeight) - at.y});
    host->frame();
    host->frame();
    ASSERT_TRUE(block->beShow);
    EXPECT_EQ(against_full_redraw(), 0u) << "while the fill dissolves";
    host->run_for(1.0);
    EXPECT_EQ(against_full_redraw(), 0u) << "after the fill";

    // A pan at zoom 3: moved frames while the finger moves, the sharp frame at rest.
    main.scaleTarget(3.0f / main.Zoom(), {270, 500, 0});
    host->run_for(1.0);
    size_t moved = 0;
    host->touch_down({270, 500});
    host->frame();
    for (int i = 1; i <= 20; ++i) {
        host->touch_move({270.0f + 7.0f * float(i), 500.0f + 3.0f * float(i)});
        host->frame();
        moved += render().stats().moved_layer ? 1 : 0;
    }
    host->touch_up();
    host->run_for(1.5);
    EXPECT_GT(moved, 10u) << "the kept layer is shown moved while panning";
    EXPECT_FALSE(render().stats().moved_layer);
    EXPECT_EQ(against_full_redraw(), 0u) << "at the end of a pan";

    // A pinch back out.
    host->touch_down({170, 500}, 0);
    host->touch_down({370, 500}, 1);
    host->frame();
    for (int i = 1; i <= 15; ++i) {
        host->touch_move({170.0f + 5.0f * float(i), 500}, 0);
        host->touch_move({370.0f - 5.0f * float(i), 500}, 1);
        host->frame();
    }
    host->touch_up(0);
    host->touch_up(1);
    host->run_for(1.5);
    EXPECT_FALSE(render().stats().moved_layer);
    EXPECT_EQ(against_full_redraw(), 0u) << "at the end of a pinch";
}
