// The composition root wires every seam a lower library owns: after the main scene is built and
// has run a frame, no required interface is left without an implementation.

#include "shell/MainScene.h"
#include "shell/Seams.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class Wiring : public cbn_test::EngineFixture {};

TEST_F(Wiring, TheMainSceneInstallsEverySeam)
{
    BuildMainScene();
    frames(1);
    EXPECT_EQ(MissingSeams(), std::vector<std::string>{});
}

} // namespace
