// The painting view on the largest sample picture: a tap that fills a block (the cast against
// the pieces and the fill with its record), target a median of at most 1 ms; and the frame of
// the painting view, rendered, while a pinch zooms in and out.

#include "app/CameraFit.h"
#include "painting/CGameMain.h"
#include "painting/PrefabList.h"
#include "tools/picture/SamplePictures.h"

#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

constexpr int kPicture = 1;

// One painting mission on the largest sample picture, its pieces built.
class Mission {
public:
    // Builds just enough of the app by hand to paint one picture: database, a level list with one
    // entry, the picture file, camera and painting scene. The data folder is set before the
    // database is created, and the level and its file are in place before the mission starts.
    Mission()
    {
        engine::Log::set_quiet_errors(true);
        engine::DeviceClock::set_simulated(true);
        m_dir =
            std::filesystem::temp_directory_path() / ("cbn-bench-mission-" + std::to_string(std::random_device{}()));
        engine::Storage::set_data_dir(m_dir);
        // Made here rather than in the member list, after the data folder is set. As a member
        // declared after engine it is destroyed before it.
        host = std::make_unique<engine::HeadlessHost>(engine, 1080, 1920);

        // Each benchmark run makes its own Mission, so state left in these globals would otherwise
        // show up as painted blocks or old records.
        DB::inst.reset();
        UserData::inst.reset();
        DB::Create();
        DB::inst->initDB();
        auto* xml = engine::GameObject::create("XMLRoot")->add_component<XMLRoot>();
        XMLRoot::inst = xml;
        xml->config = std::make_unique<configJson>();
        levelXML level;
        level.id = kPicture;
        // Has to name the file written below: "art/rose_window" here, "art/rose_window.pmv" under
        // the data folder there.
        level.fullpath = "art/rose_window";
        level.mbid = "rose_window";
        level.mbver = "1";
        xml->levelXMLDict.insert(kPicture, level);
        auto files = tools::picture::build_sample(*tools::picture::find_sample("rose_window"));
        // The error test comes first, so value() is not reached for a failed build. Without the
        // picture there is nothing to measure, hence the abort.
        if (files.is_error()
            || engine::write_file_atomic(m_dir / "art/rose_window.pmv", files.value().picture.pmv).is_error())
            std::abort();

        auto* cameraObject = engine::GameObject::create("Main Camera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->add_component<engine::Camera>();
        // The view is fitted to the same 1080x1920 as the host above; change the two together, or
        // the taps are computed for another shape of screen.
        camera->set_field_of_view(CameraFit::FieldOfViewFor(1080, 1920));
        camera->set_background_color({242 / 255.0f, 242 / 255.0f, 242 / 255.0f, 1});
        cameraObject->transform().set_local_position({0, -0.9f, -10});
        NetLiving::inst = std::make_shared<NetLiving>();
        PrefabList::inst = PrefabList::CreateInScene();
        main = engine::GameObject::create("CGameMain")->add_component<CGameMain>();
        main->InitGame();

        main->MissionReadyBegin(kPicture, "home", false, "home");
        // The pieces are built over several frames, so frames are run until loadPiece is empty,
        // 200 at most. One more frame follows before anything is timed.
        for (int i = 0; i < 200 && !main->loadPiece.empty(); ++i)
            host->frame();
        host->frame();
    }
    ~Mission()
    {
        // The objects go first, while DB and UserData still exist for components that use them as
        // they are destroyed.
        engine.destroy_all();
        DB::inst.reset();
        UserData::inst.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    engine::Vec2 screen_of(paintData const& b) const
    {
        // Takes the block's text position from the piece's local space through world space to the
        // screen. It uses the transforms of this moment, so the result no longer holds once the
        // view moves or zooms.
        return camera->world_to_screen_point(b.hinfo->objShow->transform().transform_point(b.txtPostion)).xy();
    }

    engine::Engine engine;
    std::unique_ptr<engine::HeadlessHost> host;
    engine::Camera* camera = nullptr;
    CGameMain* main = nullptr;

private:
    std::filesystem::path m_dir;
};

// Takes a copy, so sorting leaves the caller's list in order. For an even count it gives the upper
// of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Kept outside the benchmarks because main prints the medians after they have run. Repeated runs
// add to the same lists.
std::vector<double> g_fill_ms;
std::vector<double> g_frame_ms;
int g_blocks = 0;

void BM_TapToFill(benchmark::State& state)
{
    Mission mission;
    CGameMain& main = *mission.main;
    g_blocks = main.svgHead ? main.svgHead->allBlockCount : 0;
    std::vector<std::shared_ptr<paintData>> order;
    for (auto const& [no, b] : main.paintDictByNo)
        order.push_back(b);
    // Sorted by number, so the blocks are tapped in the same order whatever order the dictionary
    // yields.
    std::sort(order.begin(), order.end(), [](auto const& a, auto const& b) { return a->no < b->no; });
    size_t next = 0;
    int missed = 0;
    for (auto _ : state) {
        // Passes over painted blocks. After a successful tap next still points at the block just
        // filled and moves on here; after a miss it is advanced at the end of the loop, or the
        // same block would be tapped again and again.
        while (next < order.size() && order[next]->beShow)
            ++next;
        if (next >= order.size()) {
            state.SkipWithError("every block is painted");
            break;
        }
        auto const& b = *order[next];
        // The group is selected and the screen point worked out before the clock starts, so the
        // time is that of clickCheck alone.
        main.showGroup(b.group);
        engine::Vec2 at = mission.screen_of(b);
        auto start = std::chrono::steady_clock::now();
        main.clickCheck({at.x, at.y, 0});
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Manual time is given in seconds, so 0.5 ms is passed as 0.0005. Frames run between taps
        // stay out of it.
        state.SetIterationTime(ms / 1000);
        g_fill_ms.push_back(ms);
        missed += b.beShow ? 0 : 1;
        if (!b.beShow)
            ++next;
        // Let the dissolves end now and then, as they would between taps.
        if (g_fill_ms.size() % 25 == 0)
            for (int i = 0; i < 16; ++i)
                mission.engine.run_frame(1.0f / 60, {});
    }
    state.counters["blocks"] = g_blocks;
    state.counters["missed"] = missed;
}
// A fixed count, because each filled block is used up: a number chosen by the library could run
// past the blocks the picture has.
BENCHMARK(BM_TapToFill)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_ZoomFrame(benchmark::State& state)
{
    Mission mission;
    CGameMain& main = *mission.main;
    float step = 1.05f;
    for (auto _ : state) {
        // Between the two limits step keeps its value, so the zoom sweeps all the way up and then
        // all the way down. Testing the lower limit at 1.01 instead of exactly 1 allows for
        // rounding after many multiplications.
        if (main.Zoom() >= 8)
            step = 1 / 1.05f;
        else if (main.Zoom() <= 1.01f)
            step = 1.05f;
        // The time covers both the scaling and the frame that shows it.
        auto start = std::chrono::steady_clock::now();
        main.scaleTarget(step, {600, 900, 0});
        mission.host->frame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        g_frame_ms.push_back(ms);
    }
}
BENCHMARK(BM_ZoomFrame)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // If a filter leaves a benchmark out, its line shows a median of 0 over 0 samples.
    std::printf(
        "\ntap to fill on the largest sample picture (%d blocks): median %.3f ms over %zu taps (target at most 1 ms)\n",
        g_blocks, median(g_fill_ms), g_fill_ms.size());
    std::printf("painting view frame while zooming, 1080x1920: median %.2f ms over %zu frames\n", median(g_frame_ms),
                g_frame_ms.size());
    benchmark::Shutdown();
    return 0;
}
