// Zoom and pan of the picture root: pinch about a focus, pans within the margin, the smoothing,
// the zoom-out to the whole picture, labels by zoom and the bound of a jump.

#include "tests/painting/mission_fixture.h"

#include "engine/core/Time.h"

#include <cmath>

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

class CameraTest : public MissionFixture {
protected:
    void SetUp() override
    {
        MissionFixture::SetUp();
        add_picture(20, fixtures::three_squares());
        open(20);
        ASSERT_TRUE(main->neonRoot);
        t = &main->neonRoot->transform();
    }
    engine::Vec2 screen_centre() const { return {input.screen_width / 2.0f, input.screen_height / 2.0f}; }
    engine::Transform* t = nullptr;
};

} // namespace

TEST_F(CameraTest, PinchStopsAtItsLimitsAndKeepsTheFocusPointStill)
{
    struct Case {
        float scale;
        engine::Vec2 focus;
        float zoom;
    };
    std::vector<Case> cases = {
        {0.5f, {540, 960}, 1}, {2.5f, {300, 700}, 2.5f}, {3, {800, 1300}, 7.5f}, {50, {540, 500}, 18}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.scale);
        float depth = std::fabs(t->position().z - camera->transform().position().z);
        engine::Vec3 local = t->inverse_transform_point(camera->screen_to_world_point({c.focus.x, c.focus.y, depth}));
        main->scaleTarget(c.scale, {c.focus.x, c.focus.y, 0});
        EXPECT_FLOAT_EQ(t->local_scale().x, c.zoom);
        engine::Vec2 after = camera->world_to_screen_point(t->transform_point(local)).xy();
        EXPECT_NEAR(after.x, c.focus.x, 0.5f);
        EXPECT_NEAR(after.y, c.focus.y, 0.5f);
        EXPECT_EQ(main->moveToTargetV3, t->position());
    }
}

TEST_F(CameraTest, PanStopsAtTheMarginPerAxis)
{
    // At zoom 1 the picture (5 wide, frame half-width 2.5) may be dragged 1.1 half-widths aside.
    bool mvx = false, mvy = false;
    bool both = main->moveTarget({5000, 0, 0}, mvx, mvy);
    EXPECT_TRUE(mvx);
    EXPECT_FALSE(mvy);
    EXPECT_FALSE(both);
    EXPECT_NEAR(main->moveToTargetV3.x, 1.1f * 2.5f, 1e-4f);

    // Stopped on x, it still moves on y.
    float y = main->moveToTargetV3.y;
    main->moveTarget({100, 40, 0}, mvx, mvy);
    EXPECT_TRUE(mvx);
    EXPECT_FALSE(mvy);
    EXPECT_NEAR(main->moveToTargetV3.x, 1.1f * 2.5f, 1e-4f);
    EXPECT_GT(main->moveToTargetV3.y, y);

    both = main->moveTarget({-20000, -20000, 0}, mvx, mvy);
    EXPECT_TRUE(both);
    EXPECT_NEAR(main->moveToTargetV3.x, -1.1f * 2.5f, 1e-4f);
    EXPECT_NEAR(main->moveToTargetV3.y, -1.1f * 2.5f, 1e-4f);

    // Zoomed in, the margin is still 1.1 half-widths of the frame beyond the picture's edge.
    main->scaleTarget(4, {540, 960, 0});
    main->moveTarget({20000, 0, 0}, mvx, mvy);
    float left_edge = main->moveToTargetV3.x + main->v3LT.x * 4;
    EXPECT_NEAR(left_edge - main->rectLeftTop.x, 1.1f * 2.5f, 1e-3f);

    // The root follows the target, about half-way or more each frame.
    frames(30);
    EXPECT_NEAR(t->position().x, main->moveToTargetV3.x, 1e-3f);
}

TEST_F(CameraTest, PanIsRefusedDuringTheZoomOutAndAPinchStopsIt)
{
    main->scaleTarget(3, {540, 960, 0});
    main->ScaleIngCenter();
    engine::Vec3 before = main->moveToTargetV3;
    bool mvx = false, mvy = false;
    EXPECT_TRUE(main->moveTarget({100, 0, 0}, mvx, mvy));
    EXPECT_EQ(main->moveToTargetV3, before);
    frames(3);
    main->scaleTarget(1.2f, {540, 960, 0});
    EXPECT_FALSE(main->scaleCenter);
    float zoom = t->local_scale().x;
    frames(3);
    EXPECT_EQ(t->local_scale().x, zoom);
}

TEST_F(CameraTest, SmoothingNeverMakesNaNAndClosesMostOfTheGap)
{
    engine::Vec3 x0{1, 2, 0}, yt{3, -2, 0};
    engine::Vec3 still = CGameMain::SuperSmoothLerp(x0, x0, yt, 0, 100);
    EXPECT_EQ(still, x0);
    engine::Vec3 step = CGameMain::SuperSmoothLerp(x0, x0, yt, 1.0f / 60, 100);
    EXPECT_TRUE(std::isfinite(step.x) && std::isfinite(step.y));
    float covered = (step.x - x0.x) / (yt.x - x0.x);
    EXPECT_GT(covered, 0.5f);
    EXPECT_LT(covered, 1.0f);
}

TEST_F(CameraTest, ZoomOutTakesLongerFromDeeperZoom)
{
    // From zoom 18 (the most) the way back takes 1 s and the step ends after 1.5 s; from zoom 1
    // it ends after 1.5 / (3 - 2 / 18) s.
    main->scaleTarget(18, {700, 900, 0});
    main->ScaleIngCenter();
    float start = engine::Time::time();
    float home = -1;
    while (main->scaleCenter && engine::Time::time() - start < 3) {
        frames(1);
        if (home < 0 && t->local_scale().x == 1 && t->position() == engine::Vec3{})
            home = engine::Time::time() - start;
    }
    EXPECT_NEAR(home, 1.0f, 0.04f);
    EXPECT_NEAR(engine::Time::time() - start, 1.5f, 0.04f);

    main->ScaleIngCenter();
    start = engine::Time::time();
    while (main->scaleCenter && engine::Time::time() - start < 3)
        frames(1);
    EXPECT_NEAR(engine::Time::time() - start, 1.5f / (3 - 2.0f / 18), 0.04f);
}

TEST_F(CameraTest, LabelLevelsAppearAsTheZoomGrows)
{
    auto active_levels = [this] {
        int n = 0;
        for (auto const& name : main->svgHead->blocks)
            for (auto const& label : main->svgHead->layer(name)->objTxt)
                n += label->active_self() ? 1 : 0;
        return n;
    };
    main->CheckSizeText(1);
    EXPECT_EQ(active_levels(), 1);
    main->CheckSizeText(6);
    EXPECT_EQ(active_levels(), 6);
}

TEST_F(CameraTest, AJumpKeepsThePictureCoveringItsFrame)
{
    // A proposed position far to the right at 18 times the zoom is pulled back until the
    // picture's left edge sits on the frame's.
    engine::Vec3 at = main->GetRangePos({100, -100, 0}, 18);
    EXPECT_NEAR(at.x + main->v3LT.x * 18, main->rectLeftTop.x, 1e-3f);
    EXPECT_NEAR(at.y + main->v3LT.y * 18, main->rectLeftTop.y, 1e-3f);
    engine::Vec3 inside = main->GetRangePos({1, 1, 0}, 18);
    EXPECT_EQ(inside, (engine::Vec3{1, 1, 0}));
}
