#include "engine/host/WindowHost.h"

#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine;

namespace {
class WindowTest : public cbn_test::EngineFixture {};
class Counter : public Component {
public:
    int frames = 0;
    std::chrono::milliseconds pause{0};
    float longest_real = 0, longest_game = 0;

protected:
    void update() override
    {
        ++frames;
        longest_real = std::max(longest_real, Time::real_frame_seconds());
        longest_game = std::max(longest_game, Time::delta_time());
        std::this_thread::sleep_for(pause);
    }
};
} // namespace

TEST_F(WindowTest, OpensUnderADisplayAndRunsFramesOnTheRealClock)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    setenv("SDL_RENDER_DRIVER", "software", 1); // GL drivers keep allocations past their unload
    WindowHost host(*engine);
    auto opened = host.open("test", 120, 200);
    ASSERT_TRUE(opened.is_ok()) << opened.error().message;
    auto* c = GameObject::create("c")->add_component<Counter>();
    EXPECT_EQ(host.run(0.3), 0);
    EXPECT_GT(c->frames, 3);
    EXPECT_GT(engine->screen_width(), 0);
}

TEST_F(WindowTest, FrameRateMetersSeeTheWholeOfASlowFrame)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    WindowHost host(*engine);
    auto opened = host.open("test", 120, 200);
    ASSERT_TRUE(opened.is_ok()) << opened.error().message;
    auto* c = GameObject::create("c")->add_component<Counter>();
    c->pause = std::chrono::milliseconds(150);
    EXPECT_EQ(host.run(0.8), 0);
    ASSERT_GT(c->frames, 2);
    // The game clock is held to a tenth of a second a frame; the meter reads the real length.
    EXPECT_LE(c->longest_game, 0.1f + 1e-6f);
    EXPECT_GE(c->longest_real, 0.15f);
}
