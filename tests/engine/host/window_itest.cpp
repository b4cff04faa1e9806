#include "engine/host/WindowHost.h"

#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

protected:
    void update() override
    {
        realtime.push_back(Time::realtime_since_startup());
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
