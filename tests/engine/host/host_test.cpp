/*
 * Checks the ways a run is steered from outside: input scripts, command-line options with a
 * settings file, and the host that runs frames without a window. Script text is parsed into events
 * sorted by time, handed to the host, and turned into engine input frame by frame. Small probe
 * components record what their update sees, and the tests then compare those records by frame
 * index. The command-line tests share the process-wide settings object, so they clear it before
 * parsing where leftovers could hide a result.
 */
#include "engine/host/CommandLine.h"
#include "engine/host/Display.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;

TEST(InputScript, ParsesEveryEventAndReportsTheBadLine)
{
    // The events are out of order on purpose. Sorted, the times run 0, 0.1, 0.2, 1.5, 2, 3, 4,
    // which puts the tap at index 3, the wheel at 4 and the screenshot at 6. The comment and the
    // blank line yield no events.
    auto ok = parse_input_script("# comment\n\nat 1.5 tap 540 960\nat 0 down 1 2\nat 0.1 move 3 4\nat 0.2 up 3 4\n"
                                 "at 2 wheel 10 20 -1\nat 3 back\nat 4 screenshot out.png\n");
    ASSERT_TRUE(ok.is_ok()) << ok.error().message;
    auto const& e = ok.value();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Down); // sorted by time
    EXPECT_EQ(e[3].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(e[3].position, (Vec2{540, 960}));
    EXPECT_EQ(e[4].delta, -1.0f);
    EXPECT_EQ(e[6].file, "out.png");

    struct Bad {
        char const* text;
        // A piece of the expected message: mostly the line number, counted from 1, but in one case
        // the reason.
        char const* line;
    } bad[] = {
        {"at 1 tap 1\n", "line 1"},
        {"at 1 tap 1 2\nat x back\n", "line 2"},
        {"at 1 fly 1 2\n", "unknown event"},
        {"at -1 back\n", "line 1"},
        {"tap 1 2\n", "line 1"},
        {"at 1 back now\n", "line 1"},
        // Numbers that read but are no place or time: they broke the sorting or a float.
        {"at 1 back\nat nan back\n", "line 2"},
        {"at inf back\n", "line 1"},
        {"at 1 tap 1e39 2\n", "line 1"},
    };
    for (auto const& b : bad) {
        auto r = parse_input_script(b.text);
        ASSERT_TRUE(r.is_error()) << b.text;
        EXPECT_NE(r.error().message.find(b.line), std::string::npos) << r.error().message;
    }
}

TEST(CommandLine, FlagsOverrideTheSettingsFileAndErrorsAreClear)
{
    cbn_test::TempDir dir;
    auto file = dir.path() / "settings.json";
    ASSERT_TRUE(
        write_file_atomic(file, std::string(R"({"content": "file:///a", "channel": "oppo", "size": "100x200"})"))
            .is_ok());
    Settings::instance().clear();
    std::string path = file.string();
    // The content option stands before the settings option and must still win over the file, so
    // the outcome does not hang on the order of the arguments. The channel is given in the file
    // alone and has to come through, as does the width of 100 from "100x200".
    char const* argv[] = {"app",       "--content", "http://127.0.0.1:1/res", "--settings", path.c_str(), "--headless",
                          "--seconds", "2",         "--screenshot",           "out.png"};
    // The count is written by hand and has to match the entries of argv.
    auto r = parse_command_line(10, argv, Settings::instance());
    ASSERT_TRUE(r.is_ok()) << r.error().message;
    EXPECT_TRUE(r->headless);
    EXPECT_EQ(r->seconds, 2);
    EXPECT_EQ(r->screenshot, "out.png");
    EXPECT_EQ(r->width, 100);
    EXPECT_EQ(Settings::instance().get_string("content"), "http://127.0.0.1:1/res");
    EXPECT_EQ(Settings::instance().get_string("channel"), "oppo");

    struct Bad {
        std::vector<char const*> args;
        char const* message;
    } bad[] = {
        {{"app", "--fly"}, "unknown option"},
        {{"app", "--seconds"}, "needs a value"},
        {{"app", "--seconds", "-3"}, "positive number"},
        {{"app", "--size", "10by20"}, "WxH"},
    };
    for (auto const& b : bad) {
        Settings::instance().clear();
        // These arrays have no null after the last argument, so the parser must go by the count.
        // The case ending in "--seconds" checks that it does not look for a value past the end.
        auto e = parse_command_line(int(b.args.size()), b.args.data(), Settings::instance());
        ASSERT_TRUE(e.is_error());
        EXPECT_NE(e.error().message.find(b.message), std::string::npos) << e.error().message;
    }

    // The same path now holds broken JSON. The error has to name the file, since the user may not
    // know which one was read.
    ASSERT_TRUE(write_file_atomic(file, std::string("{not json")).is_ok());
    char const* argv2[] = {"app", "--settings", path.c_str()};
    auto e = parse_command_line(3, argv2, Settings::instance());
    ASSERT_TRUE(e.is_error());
    EXPECT_NE(e.error().message.find("Settings: " + path), std::string::npos) << e.error().message;

    // A directory exists but cannot be read as a file, which is a different failure from malformed
    // text.
    std::string folder = dir.path().string();
    char const* argv3[] = {"app", "--settings", folder.c_str()};
    e = parse_command_line(3, argv3, Settings::instance());
    ASSERT_TRUE(e.is_error());
    EXPECT_NE(e.error().message.find("cannot read"), std::string::npos);
    Settings::instance().clear();
}

namespace {

// Adds one string per update, even when there was no input, so the index in seen is the frame
// number and an empty string means a quiet frame. Pointers come first, then back, then wheel,
// joined without a separator: both in one frame read "backwheel".
class TouchProbe : public Component {
public:
    std::vector<std::string> seen;

protected:
    void update() override
    {
        auto const& in = Engine::instance().input();
        std::string s;
        for (auto const& p : in.pointers)
            s += (p.down ? "down " : "up ") + std::to_string(int(p.position.x)) + ","
                 + std::to_string(int(p.position.y));
        if (in.back_pressed)
            s += "back";
        if (in.wheel != 0)
            s += "wheel";
        seen.push_back(s);
    }
};

class HeadlessTest : public cbn_test::EngineFixture {};

// Takes at least `pause` of wall-clock time in every update and notes the clocks it saw.
class SlowFrames : public Component {
public:
    std::chrono::milliseconds pause{0};
    std::vector<float> real, game;

protected:
    void update() override
    {
        // The clocks are read before the sleep, so a frame's own pause shows up in the next
        // frame's reading. Entry i therefore measures the sleep of frame i - 1, and entry 0 has no
        // slow frame before it.
        real.push_back(Time::real_frame_seconds());
        game.push_back(Time::delta_time());
        std::this_thread::sleep_for(pause);
    }
};

} // namespace

TEST_F(HeadlessTest, ScriptedTapsArriveAsPressThenReleaseWithTheOriginAtTheBottom)
{
    HeadlessHost host(*engine, 100, 200);
    auto* probe = GameObject::create("probe")->add_component<TouchProbe>();
    auto script = parse_input_script("at 0 tap 10 20\nat 0.05 back\nat 0.05 wheel 1 1 2\n");
    ASSERT_TRUE(script.is_ok());
    host.set_script(script.release_value());
    // The tap takes two frames, down in the first and up in the second, so that the game can see
    // both. The script counts y from the top and the engine from the bottom: 200 - 20 = 180. The
    // events at 0.05 s fall together on the fourth frame, index 3, and must be gone again in the
    // fifth.
    host.run_script(0.1);
    ASSERT_GE(probe->seen.size(), 5u);
    EXPECT_EQ(probe->seen[0], "down 10,180");
    EXPECT_EQ(probe->seen[1], "up 10,180");
    EXPECT_EQ(probe->seen[2], "");
    EXPECT_EQ(probe->seen[3], "backwheel");
    EXPECT_EQ(probe->seen[4], "");
}

TEST_F(HeadlessTest, ScreenshotWritesTheRenderedFrame)
{
    HeadlessHost host(*engine, 64, 32);
    // The hook paints the whole frame in one colour, so a single pixel is enough to check. PNG
    // loses nothing, which allows an exact comparison after the file is written and decoded again.
    engine->add_phase_hook(Phase::Render, [] { Display::frame().fill({242, 242, 242, 255}); });
    host.run_for(0.05);
    auto path = data_dir / "shot.png";
    ASSERT_TRUE(host.save_screenshot(path).is_ok());
    auto bytes = read_file(path);
    ASSERT_TRUE(bytes.is_ok());
    auto image = decode_png(bytes.value());
    ASSERT_TRUE(image.is_ok());
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 32);
    EXPECT_EQ(image->pixel(5, 5), (Color32{242, 242, 242, 255}));
}

TEST_F(HeadlessTest, FrameRateMetersReadTheWallClockWhileTheGameClockStaysSimulated)
{
    HeadlessHost host(*engine, 32, 32);
    auto* slow = GameObject::create("slow")->add_component<SlowFrames>();
    slow->pause = std::chrono::milliseconds(40);
    for (int i = 0; i < 4; ++i)
        host.frame();
    ASSERT_EQ(slow->real.size(), 4u);
    // Starts at 1 because the first frame follows no sleep. The real reading must cover the 40 ms
    // pause while the game clock still advances by its fixed step.
    for (size_t i = 1; i < slow->real.size(); ++i) {
        EXPECT_GE(slow->real[i], 0.04f) << "frame " << i << " measured the slow frame before it";
        EXPECT_FLOAT_EQ(slow->game[i], HeadlessHost::kFrameSeconds);
    }

    // Tests that must not depend on the machine read the simulated frame instead.
    host.set_frame_timing(FrameTiming::Simulated);
    host.frame();
    host.frame();
    EXPECT_FLOAT_EQ(slow->real.back(), HeadlessHost::kFrameSeconds);
}
