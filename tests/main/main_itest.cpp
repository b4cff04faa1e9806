// Runs the built executable as a user would.

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

// Starts the program through the shell with different flags and checks its exit code: 0 for a
// headless run or for help, 2 for a bad flag, settings file or script.
std::string app_path() { return cbn_test::binary_dir().string() + "/colorbynumber"; }

int run(std::string const& args)
{
    int status = std::system((app_path() + " " + args + " >/dev/null 2>&1").c_str());
    // std::system returns a wait status, not the exit code. A run that did not exit normally gives
    // -1, which matches neither expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(MainProgram, HeadlessRunWritesAScreenshotAndBadFlagsExitWithTwo)
{
    cbn_test::TempDir dir;
    auto shot = (dir.path() / "out.png").string();
    auto data = (dir.path() / "data").string();
    EXPECT_EQ(run("--headless --seconds 2 --screenshot " + shot + " --data " + data), 0);
    auto bytes = engine::read_file(shot);
    // Stops the test here on failure, since value() below needs a file that was read.
    ASSERT_TRUE(bytes.is_ok());
    EXPECT_TRUE(engine::decode_png(bytes.value()).is_ok());

    EXPECT_EQ(run("--no-such-flag"), 2);
    auto bad = dir.path() / "bad.json";
    ASSERT_TRUE(engine::write_file_atomic(bad, std::string("{oops")).is_ok());
    EXPECT_EQ(run("--headless --settings " + bad.string()), 2);
    auto script = dir.path() / "bad.txt";
    // The first line is a valid step, so it is the second that must make the script fail.
    ASSERT_TRUE(engine::write_file_atomic(script, std::string("at 1 tap 1 2\nat 2 jump\n")).is_ok());
    EXPECT_EQ(run("--headless --script " + script.string()), 2);
    EXPECT_EQ(run("--help"), 0);
}
