#include "engine/host/WindowHost.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace engine;

namespace {
class WindowTest : public cbn_test::EngineFixture {};
// Counts frames, notes the real clock of each, and asks to quit after `quit_after` frames.
class Counter : public Component {
public:
    int frames = 0;
    int quit_after = 5;
    std::vector<float> realtime;
    std::chrono::milliseconds pause{0};
    float longest_real = 0, longest_game = 0;

protected:
    void update() override
    {
        realtime.push_back(Time::realtime_since_startup());
        longest_real = std::max(longest_real, Time::real_frame_seconds());
        longest_game = std::max(longest_game, Time::delta_time());
        std::this_thread::sleep_for(pause);
        if (++frames == quit_after)
            Engine::instance().request_quit();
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
    // Runs until the counter quits; the time limit only guards against a hang.
    EXPECT_EQ(host.run(60), 0);
    ASSERT_EQ(c->frames, c->quit_after);
    // The clock is the real one: it moves on between frames, paced by the frame rate.
    for (size_t i = 1; i < c->realtime.size(); ++i)
        EXPECT_GT(c->realtime[i], c->realtime[i - 1]) << i;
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

namespace {
// Records every touch the engine reports, frame by frame.
class TouchLog : public Component {
public:
    std::vector<Touch> seen;

protected:
    void update() override
    {
        for (auto const& t : Input::touches())
            seen.push_back(t);
    }
};

void push_click(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
}
} // namespace

TEST_F(WindowTest, AClickBetweenTwoFramesIsAPressThenARelease)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    WindowHost host(*engine);
    ASSERT_TRUE(host.open("test", 120, 200).is_ok());
    auto* log = GameObject::create("log")->add_component<TouchLog>();
    host.run(0.05);
    push_click(30, 50);
    host.run(0.2);
    ASSERT_EQ(log->seen.size(), 2u);
    EXPECT_EQ(log->seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(log->seen[1].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(log->seen[1].position.x, 30);
}

TEST_F(WindowTest, AWideWindowShowsThePortraitScreenBetweenBars)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    WindowHost host(*engine);
    host.set_max_aspect(0.5f);
    ASSERT_TRUE(host.open("test", 300, 200).is_ok());
    auto* log = GameObject::create("log")->add_component<TouchLog>();
    host.run(0.05);
    EXPECT_EQ(engine->screen_width(), 100);
    EXPECT_EQ(engine->screen_height(), 200);
    push_click(150, 50); // the middle of the window is the middle of the screen
    host.run(0.2);
    ASSERT_FALSE(log->seen.empty());
    EXPECT_FLOAT_EQ(log->seen[0].position.x, 50);
    EXPECT_FLOAT_EQ(log->seen[0].position.y, 150);
}
