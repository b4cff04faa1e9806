#include "engine/host/WindowHost.h"

#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {
class WindowTest : public cbn_test::EngineFixture {};
class Counter : public Component {
public:
    int frames = 0;

protected:
    void update() override { ++frames; }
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
