// Touches through the gesture recognisers into the painting engine: taps, drags, the glide
// after a swipe, two-finger pinches and long presses, and nothing while painting is not allowed.

#include "tests/painting/mission_fixture.h"
#include "tests/painting/uigame_fixture.h"

#include "engine/input/GestureHost.h"
#include "engine/ui/Image.h"

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

// The engine alone (InputTest), or under the painting screen (InputOnScreenTest) where a test
// reads what the screen shows.
template<typename Base>
class InputFixture : public Base {
protected:
    using Base::camera;
    using Base::input;
    void SetUp() override
    {
        Base::SetUp();
        this->add_picture(30, fixtures::three_squares());
        this->open(30);
        this->build_pieces();
        ASSERT_TRUE(this->inputRoot->game_object()->active_self());
    }
    void down(std::vector<engine::Vec2> const& at)
    {
        input.pointers.clear();
        for (size_t i = 0; i < at.size(); ++i)
            input.pointers.push_back({int(i), at[i], true});
        this->frames(1);
    }
    void down(engine::Vec2 at) { down(std::vector<engine::Vec2>{at}); }
    void up()
    {
        input.pointers.clear();
        this->frames(1);
    }
    // A slow drag by `by` pixels in `steps` frames, held still before it lifts (no glide).
    void drag(engine::Vec2 from, engine::Vec2 by, int steps = 10)
    {
        down({from});
        for (int i = 1; i <= steps; ++i)
            down({from + by * (float(i) / float(steps))});
        for (int i = 0; i < 10; ++i)
            down({from + by});
        up();
    }
    float world_per_pixel() const
    {
        float depth = 10;
        return camera->screen_to_world_point({1, 0, depth}).x - camera->screen_to_world_point({0, 0, depth}).x;
    }
};

using InputTest = InputFixture<MissionFixture>;
using InputOnScreenTest = InputFixture<UIGameFixture>;

} // namespace

TEST_F(InputOnScreenTest, ADragMovesThePictureWithTheFinger)
{
    drag({540, 960}, {100, -60});
    EXPECT_NEAR(main->moveToTargetV3.x, 100 * world_per_pixel(), 0.01f);
    EXPECT_NEAR(main->moveToTargetV3.y, -60 * world_per_pixel(), 0.01f);
    EXPECT_FALSE(inputRoot->swiped());
    EXPECT_EQ(screen->moveCount, 1);
    frames(20);
    EXPECT_NEAR(main->neonRoot->transform().position().x, main->moveToTargetV3.x, 1e-3f);
}

TEST_F(InputTest, ASwipeGlidesOnUntilATouchStopsIt)
{
    down({400, 960});
    down({440, 960});
    down({480, 960});
    up();
    EXPECT_TRUE(inputRoot->swiped());
    float released = main->moveToTargetV3.x;
    frames(10);
    EXPECT_GT(main->moveToTargetV3.x, released);
    float gliding = main->moveToTargetV3.x;
    down({100, 100});
    EXPECT_FALSE(inputRoot->swiped());
    up();
    frames(10);
    EXPECT_EQ(main->moveToTargetV3.x, gliding);
}

TEST_F(InputTest, TheGlideEndsAfterASecondOrAtBothBounds)
{
    down({300, 900});
    down({340, 940});
    down({380, 980});
    up();
    ASSERT_TRUE(inputRoot->swiped());
    seconds(1.05f);
    EXPECT_FALSE(inputRoot->swiped());

    // Far too fast: both axes hit their bound and the glide stops early.
    down({100, 100});
    down({900, 1800});
    up();
    ASSERT_TRUE(inputRoot->swiped());
    frames(10);
    EXPECT_FALSE(inputRoot->swiped());
    EXPECT_NEAR(main->moveToTargetV3.x, 1.1f * 2.5f, 1e-3f);
}

TEST_F(InputTest, TwoFingersPinchAboutTheirMiddle)
{
    down({{440, 960}, {640, 960}});
    for (int i = 1; i <= 10; ++i)
        down({{440.0f - 10 * i, 960}, {640.0f + 10 * i, 960}});
    up();
    EXPECT_NEAR(main->Zoom(), 2.0f, 0.05f);
}

TEST_F(InputTest, ANewStyleComicPictureDoesNotZoomButPans)
{
    root_catalogue().mangaList_new.push_back(30);
    down({{440, 960}, {640, 960}});
    for (int i = 1; i <= 10; ++i)
        down({{440.0f - 10 * i, 960 + 5.0f * i}, {640.0f + 10 * i, 960 + 5.0f * i}});
    up();
    EXPECT_EQ(main->Zoom(), 1.0f);
    EXPECT_GT(main->moveToTargetV3.y, 0.1f);
}

TEST_F(InputTest, ALongPressPicksTheOtherColour)
{
    main->showGroup(0);
    auto other = blocks_of(1).at(0);
    engine::Vec2 at = screen_of(*other);
    for (int i = 0; i < 45; ++i)
        down({at});
    up();
    EXPECT_EQ(main->neonNow, 1);
    EXPECT_FALSE(other->beShow);
    EXPECT_EQ(vibrations, std::vector<int>{30});
}

TEST_F(InputOnScreenTest, FifteenDragsWithoutAFillAskForTheHintTip)
{
    for (int i = 0; i < 15; ++i)
        drag({540, 960}, {i % 2 ? -40.0f : 40.0f, 0}, 4);
    EXPECT_TRUE(active(screen->hintTipBg));
    EXPECT_EQ(screen->moveCount, 15);
}

TEST_F(InputTest, NothingMovesWhilePaintingIsNotAllowed)
{
    NetLiving::inst->gameing = false;
    main->showGroup(0);
    auto block = blocks_of(0).at(0);
    tap(screen_of(*block));
    drag({540, 960}, {100, 0});
    EXPECT_FALSE(block->beShow);
    EXPECT_EQ(main->moveToTargetV3, engine::Vec3{});

    // Between missions the gesture host is switched off with the input object.
    main->OnBackWithoutScreen("btnback");
    EXPECT_FALSE(inputRoot->game_object()->active_self());
    EXPECT_FALSE(inputRoot->host()->is_active_and_enabled());
}

// The second of two quick taps on a picture cell goes down while the picture loads and is lifted
// once painting has begun: it is a tap during loading and fills nothing.
TEST_F(InputTest, ATapThatWentDownWhileLoadingFillsNothingWhenLiftedWhilePainting)
{
    main->showGroup(0);
    auto block = blocks_of(0).at(0);
    NetLiving::inst->gameing = false;
    down(screen_of(*block));
    NetLiving::inst->gameing = true;
    up();
    EXPECT_FALSE(block->beShow);

    tap(screen_of(*block));
    EXPECT_TRUE(block->beShow);
}
