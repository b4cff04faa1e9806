// The executable: reads the flags and the settings file, picks the host (a window, or headless on
// a simulated clock), builds the launch scene and runs it.

#include "platform/SplashADSample.h"
#include "shell/MainScene.h"

#include "app/globalData.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/host/CommandLine.h"
#include "engine/host/Display.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/host/WindowHost.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

#include <cstdio>

namespace {

// Simulated seconds of a headless run when the flags give no positive length. A window run passes
// options.seconds on as it is.
constexpr double kDefaultHeadlessSeconds = 10;
// The screens are laid out for portrait phones (1080 x 1920): a wider window shows that whole.
constexpr float kWidestScreen = 1080.0f / 1920.0f;

void build_launch_scene()
{
    // The launch scene brings up the Android-side bridge and the record store, shows the splash
    // and loads the main scene behind it.
    engine::android::DesktopAndroid::install();
    // Registered before the splash is built, so that the main scene is known when the splash asks
    // for it.
    RegisterMainScene();
    SplashADSample::BuildLaunchScene();
}

// Carries the settings over to the storage folders and the app's globals. A missing key leaves the
// folder that Storage already has. It must run before the check for a writable data folder, which
// would otherwise test the wrong one.
void apply_settings()
{
    auto& s = engine::Settings::instance();
    if (s.has("data"))
        engine::Storage::set_data_dir(s.get_string("data"));
    if (s.has("package"))
        engine::Storage::set_package_dir(s.get_string("package"));
    globalData::LoadFromSettings();
}

} // namespace

int main(int argc, char** argv)
{
    // The values go into the shared Settings instance, which apply_settings reads afterwards.
    auto parsed = engine::parse_command_line(argc, argv, engine::Settings::instance());
    if (parsed.is_error()) {
        std::fprintf(stderr, "%s\n", parsed.error().message.c_str());
        return 2;
    }
    auto options = parsed.release_value();
    if (options.help) {
        std::fputs(engine::command_line_usage().c_str(), stdout);
        return 0;
    }
    engine::Log::set_verbose(options.verbose);
    apply_settings();
    if (auto writable = engine::Storage::check_data_dir_writable(); writable.is_error())
        engine::Log::warning("The data folder " + engine::Storage::data_dir().string()
                             + " cannot be written; the app runs, but nothing of this run will be kept ("
                             + writable.error().message + ")");

    // Declared outside the branches so that it outlives whichever host is built on it and is still
    // there for destroy_all at the end.
    engine::Engine engine;
    int code = 0;
    if (options.headless) {
        std::vector<engine::ScriptEvent> script;
        if (!options.script.empty()) {
            auto loaded = engine::load_input_script(options.script);
            if (loaded.is_error()) {
                std::fprintf(stderr, "%s\n", loaded.error().message.c_str());
                return 2;
            }
            script = loaded.release_value();
        }
        // Zero means no size was given. Width and height fall back separately: a width of 720
        // alone gives 720 x 1920.
        engine::HeadlessHost host(engine, options.width ? options.width : 1080, options.height ? options.height : 1920);
        host.set_script(std::move(script));
        build_launch_scene();
        code = host.run_script(options.seconds > 0 ? options.seconds : kDefaultHeadlessSeconds);
        // Taken after the run, so it shows the last state. A failed save changes the exit code to
        // 1 but still goes on to save the preferences.
        if (!options.screenshot.empty()) {
            if (auto r = host.save_screenshot(options.screenshot); r.is_error()) {
                std::fprintf(stderr, "%s\n", r.error().message.c_str());
                code = 1;
            }
        }
    } else {
        engine::WindowHost host(engine);
        host.set_max_aspect(kWidestScreen);
        if (auto r = host.open("Colour by number", options.width ? options.width : 540,
                               options.height ? options.height : 960);
            r.is_error()) {
            std::fprintf(stderr, "%s\n", r.error().message.c_str());
            return 1;
        }
        if (auto audio = engine::AudioSystem::instance().open_device(); audio.is_error())
            engine::Log::warning(audio.error().message); // silent without a sound device
        // Built after the window is open, so a window that fails to open returns before there is a
        // scene to take down.
        build_launch_scene();
        code = host.run(options.seconds);
    }
    // Both kinds of run end here; the early returns above skip the save and the teardown.
    engine::Preferences::instance().save();
    engine.destroy_all();
    return code;
}
