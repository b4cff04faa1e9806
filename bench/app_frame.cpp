// Whole app frames, as a user meets them: the real app started headless on the sample content
// at 1080x1920 with the render pool's threads (8 on a machine that has them), every frame timed
// from input to the finished image, wall clock and process CPU (all threads).
//
//   HomeIdle    the home page standing still
//   HomeFling   one-finger flings up and down the home page's picture grid
//   PaintIdle   the painting view of the largest sample picture standing still
//   PaintPan    one-finger pans of that picture at zoom 3, with the frames that settle them
//   PaintPinch  two-finger pinches in and out, with the frames that settle them
//   PaintFill   a tap on a block of the chosen colour and the frames of its dissolve
//
// Each case reports the median and the 95th percentile of its frames (wall_p50, wall_p95,
// cpu_p50, cpu_p95, in ms). Goals: idle frames at most 1 ms; the others at most 16 ms median and
// 20 ms at the 95th percentile.

#include "app/globalData.h"
#include "content/levelXML.h"
#include "painting/CGameMain.h"
#include "painting/GroupInfo.h"
#include "painting/paintData.h"
#include "platform/SplashADSample.h"
#include "screens/HomeUICon.h"
#include "screens/UIMain.h"
#include "shell/MainScene.h"

#include "engine/android/DesktopAndroid.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ThreadPool.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// The largest sample picture.
constexpr int kLargestPicture = 1006;

// CBN_BENCH_FRAMES=<n>: n frames a case instead (for profiling).
int frames(int standard)
{
    char const* v = std::getenv("CBN_BENCH_FRAMES");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : standard;
}

double cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The running app. One for the whole program: start-up takes seconds of simulated time.
class App {
public:
    App()
    {
        engine::Log::set_quiet_errors(true);
        m_data = std::filesystem::temp_directory_path() / ("cbn-bench-app-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_data);
        engine::Storage::set_data_dir(m_data);
        engine::Storage::set_package_dir(std::filesystem::path(CBN_BINARY_DIR) / "package");
        engine::Settings::instance().set(
            "content", "file://" + (std::filesystem::path(CBN_BINARY_DIR) / "content/novatide/res").string());
        globalData::LoadFromSettings();
        // CBN_BENCH_FULL_REDRAW=1: every frame drawn from scratch, as without change tracking.
        if (char const* full = std::getenv("CBN_BENCH_FULL_REDRAW"); full && std::atoi(full) != 0)
            engine::Settings::instance().set("full_redraw", true);
        host = std::make_unique<engine::HeadlessHost>(engine, kWidth, kHeight);
        engine::android::DesktopAndroid::install();
        RegisterMainScene();
        SplashADSample::BuildLaunchScene();
        bool home = host->run_until(
            [] {
                return UIMain::inst && UIMain::inst->inited && HomeUICon::inst
                       && HomeUICon::inst->game_object()->active_in_hierarchy();
            },
            60.0);
        if (!home) {
            std::fprintf(stderr, "app_frame: the home page did not come up\n");
            std::abort();
        }
        // Thumbnails load and the first animations end.
        host->run_for(4.0);
    }
    ~App()
    {
        engine::Preferences::instance().save();
        engine.destroy_all();
        std::error_code ec;
        std::filesystem::remove_all(m_data, ec);
    }

    // Window pixels, origin top left, as the host takes them.
    engine::Vec2 window_of(engine::Vec2 screen) const { return {screen.x, float(kHeight) - screen.y}; }

    void open_picture()
    {
        CGameMain* main = CGameMain::inst.get();
        if (!main) {
            std::abort();
        }
        if (main->levelXml && main->levelXml->id == kLargestPicture && main->neonRoot)
            return;
        main->MissionReadyBegin(kLargestPicture, "home", false, "home");
        bool ready = host->run_until([main] { return main->neonRoot && main->loadPiece.empty(); }, 60.0);
        if (!ready) {
            std::fprintf(stderr, "app_frame: the picture did not open\n");
            std::abort();
        }
        host->run_for(2.0);
    }

    engine::Engine engine;
    std::unique_ptr<engine::HeadlessHost> host;

private:
    std::filesystem::path m_data;
};

std::unique_ptr<App> g_app;

App& app()
{
    if (!g_app)
        g_app = std::make_unique<App>();
    return *g_app;
}

// Frame times of one case.
class FrameClock {
public:
    FrameClock(benchmark::State& state, char const* name) : m_state(state), m_name(name) {}
    ~FrameClock()
    {
        // CBN_BENCH_SHOTS=<folder>: the last frame of each case, for a look by eye.
        if (char const* dir = std::getenv("CBN_BENCH_SHOTS"))
            (void)app().host->save_screenshot(std::filesystem::path(dir) / (std::string(m_name) + ".png"));
        m_state.counters["wall_p50"] = percentile(m_wall, 0.50);
        m_state.counters["wall_p95"] = percentile(m_wall, 0.95);
        m_state.counters["cpu_p50"] = percentile(m_cpu, 0.50);
        m_state.counters["cpu_p95"] = percentile(m_cpu, 0.95);
        m_state.counters["wall_max"] = percentile(m_wall, 1.0);
        m_state.counters["threads"] = engine::ThreadPool::shared().thread_count();
        // Mean tiles of 64 x 64 pixels rasterised for the cameras and composed on the display.
        double n = std::max<double>(1, double(m_wall.size()));
        m_state.counters["scene_tiles"] = m_scene_tiles / n;
        m_state.counters["display_tiles"] = m_display_tiles / n;
    }

    // One timed frame.
    void frame()
    {
        double cpu0 = cpu_seconds();
        auto t0 = std::chrono::steady_clock::now();
        app().host->frame();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        double cpu = cpu_seconds() - cpu0;
        m_wall.push_back(wall * 1000);
        m_cpu.push_back(cpu * 1000);
        m_state.SetIterationTime(wall);
        if (auto* render = engine::RenderSystem::current()) {
            m_scene_tiles += double(render->stats().scene_tiles);
            m_display_tiles += double(render->stats().display_tiles);
        }
    }

private:
    static double percentile(std::vector<double> v, double p)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
        return v[i];
    }

    benchmark::State& m_state;
    char const* m_name;
    std::vector<double> m_wall;
    std::vector<double> m_cpu;
    double m_scene_tiles = 0;
    double m_display_tiles = 0;
};

void BM_AppFrame_HomeIdle(benchmark::State& state)
{
    App& a = app();
    if (!HomeUICon::inst || !HomeUICon::inst->game_object()->active_in_hierarchy()) {
        state.SkipWithError("not on the home page");
        return;
    }
    a.host->run_for(0.5);
    FrameClock clock(state, "HomeIdle");
    for (auto _ : state)
        clock.frame();
}

// Flings of the picture grid: a quick drag of 720 pixels over 8 frames, then the glide, turning
// round every second fling so the list stays away from its ends.
void BM_AppFrame_HomeFling(benchmark::State& state)
{
    App& a = app();
    if (!HomeUICon::inst || !HomeUICon::inst->game_object()->active_in_hierarchy()) {
        state.SkipWithError("not on the home page");
        return;
    }
    FrameClock clock(state, "HomeFling");
    int frame = 0;
    constexpr int kCycle = 60;
    constexpr int kDrag = 8;
    for (auto _ : state) {
        int in_cycle = frame % kCycle;
        bool up = (frame / kCycle) % 4 < 2;
        float from = up ? 1500.0f : 700.0f;
        float step = (up ? -720.0f : 720.0f) / kDrag;
        if (in_cycle == 0)
            a.host->touch_down({540, from});
        else if (in_cycle <= kDrag)
            a.host->touch_move({540, from + step * float(in_cycle)});
        else if (in_cycle == kDrag + 1)
            a.host->touch_up();
        clock.frame();
        ++frame;
    }
    a.host->touch_up();
    a.host->run_for(1.0);
}

void BM_AppFrame_PaintIdle(benchmark::State& state)
{
    App& a = app();
    a.open_picture();
    a.host->run_for(0.5);
    FrameClock clock(state, "PaintIdle");
    for (auto _ : state)
        clock.frame();
}

// At zoom 3 (set once), drags of 30 frames, 12 pixels a frame, each followed by 20 frames in
// which the picture glides to rest; the direction turns round every drag.
void BM_AppFrame_PaintPan(benchmark::State& state)
{
    App& a = app();
    a.open_picture();
    CGameMain& main = *CGameMain::inst;
    if (main.Zoom() < 2.9f) {
        main.scaleTarget(3.0f / main.Zoom(), {540, 960, 0});
        a.host->run_for(1.0);
    }
    FrameClock clock(state, "PaintPan");
    int frame = 0;
    constexpr int kCycle = 50;
    constexpr int kDrag = 30;
    for (auto _ : state) {
        int in_cycle = frame % kCycle;
        int round = frame / kCycle;
        float sign = round % 2 == 0 ? 1.0f : -1.0f;
        engine::Vec2 dir = round % 4 < 2 ? engine::Vec2{sign, 0} : engine::Vec2{0, sign};
        engine::Vec2 start{540 - dir.x * 180, 1000 - dir.y * 180};
        if (in_cycle == 0)
            a.host->touch_down(start);
        else if (in_cycle <= kDrag)
            a.host->touch_move(start + dir * (12.0f * float(in_cycle)));
        else if (in_cycle == kDrag + 1)
            a.host->touch_up();
        clock.frame();
        ++frame;
    }
    a.host->touch_up();
    a.host->run_for(1.0);
}

// Two fingers that move apart over 30 frames and come together over the next pinch, each
// followed by 20 frames of rest.
void BM_AppFrame_PaintPinch(benchmark::State& state)
{
    App& a = app();
    a.open_picture();
    FrameClock clock(state, "PaintPinch");
    int frame = 0;
    constexpr int kCycle = 50;
    constexpr int kPinch = 30;
    for (auto _ : state) {
        int in_cycle = frame % kCycle;
        bool apart = (frame / kCycle) % 2 == 0;
        auto spread = [&](int f) {
            float t = float(f) / float(kPinch);
            return apart ? 100.0f + 250.0f * t : 350.0f - 250.0f * t;
        };
        engine::Vec2 centre{540, 1000};
        if (in_cycle == 0) {
            a.host->touch_down(centre + engine::Vec2{-spread(0), 0}, 0);
            a.host->touch_down(centre + engine::Vec2{spread(0), 0}, 1);
        } else if (in_cycle <= kPinch) {
            a.host->touch_move(centre + engine::Vec2{-spread(in_cycle), 0}, 0);
            a.host->touch_move(centre + engine::Vec2{spread(in_cycle), 0}, 1);
        } else if (in_cycle == kPinch + 1) {
            a.host->touch_up(0);
            a.host->touch_up(1);
        }
        clock.frame();
        ++frame;
    }
    a.host->touch_up(0);
    a.host->touch_up(1);
    a.host->run_for(1.0);
}

// The view back at zoom 1; a tap on an unpainted block of the chosen colour (another colour when
// that one has none left on the screen), then 20 frames: the dissolve and the snapshot after it.
void BM_AppFrame_PaintFill(benchmark::State& state)
{
    App& a = app();
    a.open_picture();
    CGameMain& main = *CGameMain::inst;
    if (main.Zoom() > 1.01f) {
        main.ScaleIngCenter();
        a.host->run_for(1.6);
    }
    engine::Camera* camera = engine::Camera::main();
    auto screen_of = [&](paintData const& b) {
        return camera->world_to_screen_point(b.hinfo->objShow->transform().transform_point(b.txtPostion)).xy();
    };
    // Clear of the screen's top and bottom bars.
    auto on_picture = [](engine::Vec2 p) { return p.y > 520 && p.y < kHeight - 260 && p.x > 40 && p.x < kWidth - 40; };
    auto next_block = [&]() -> std::shared_ptr<paintData> {
        for (size_t tries = 0; tries <= main.paintGroup.size(); ++tries) {
            if (main.neonNow >= 0 && size_t(main.neonNow) < main.paintGroup.size()) {
                auto const& key = main.paintGroup[size_t(main.neonNow)]->colorKey;
                if (auto it = main.paintDict.find(key); it != main.paintDict.end())
                    for (auto const& b : it->second)
                        if (!b->beShow && b->showone && on_picture(screen_of(*b)))
                            return b;
            }
            main.showGroup(int((main.neonNow + 1) % int(main.paintGroup.size())));
            a.host->run_for(0.2);
        }
        return nullptr;
    };

    FrameClock clock(state, "PaintFill");
    int frame = 0;
    constexpr int kCycle = 20;
    int filled = 0;
    for (auto _ : state) {
        if (frame % kCycle == 0) {
            auto b = next_block();
            if (!b) {
                state.SkipWithError("no block left to fill");
                break;
            }
            a.host->tap(a.window_of(screen_of(*b)));
            ++filled;
        }
        clock.frame();
        ++frame;
    }
    state.counters["fills"] = filled;
}

// Every case times frames by hand, one benchmark iteration a frame.
struct Case {
    char const* name;
    void (*run)(benchmark::State&);
    int frames;
};
constexpr Case kCases[] = {
    {"BM_AppFrame/HomeIdle", BM_AppFrame_HomeIdle, 240},     {"BM_AppFrame/HomeFling", BM_AppFrame_HomeFling, 240},
    {"BM_AppFrame/PaintIdle", BM_AppFrame_PaintIdle, 240},   {"BM_AppFrame/PaintPan", BM_AppFrame_PaintPan, 200},
    {"BM_AppFrame/PaintPinch", BM_AppFrame_PaintPinch, 200}, {"BM_AppFrame/PaintFill", BM_AppFrame_PaintFill, 200},
};

} // namespace

int main(int argc, char** argv)
{
    for (Case const& c : kCases)
        benchmark::RegisterBenchmark(c.name, c.run)
            ->UseManualTime()
            ->Iterations(frames(c.frames))
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The app goes before the engine's statics do.
    g_app.reset();
    benchmark::Shutdown();
    return 0;
}
