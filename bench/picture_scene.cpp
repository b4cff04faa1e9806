// Building the scene of the largest sample picture (painting build: meshes, labels of every
// block, colour groups and block records). Target: at most 50 ms.

#include "painting/PrefabList.h"
#include "painting/SVGWrapper.h"
#include "painting/format/PelmarSvg.h"
#include "tools/picture/SamplePictures.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

engine::Bytes const& largest_file()
{
    static engine::Bytes const file = [] {
        auto files = tools::picture::build_sample(*tools::picture::find_sample("rose_window"));
        if (files.is_error())
            std::abort();
        return files.value().picture.pmv;
    }();
    return file;
}

// Written by Reporter and read by main after the runs; stays 0 when nothing was reported.
double g_last_ms = 0;

void BM_BuildScene(benchmark::State& state)
{
    engine::Engine engine;
    // The prefabs and a first frame come before the loop, which keeps their cost out of the scene
    // build.
    PrefabList::CreateInScene();
    engine.run_frame(1.0f / 60, {});
    // Read once ahead of the loop, so a file that does not read ends the benchmark here, and to
    // supply the block count at the end.
    auto read = PelmarSvg::ReadCompressed(largest_file(), 0.01f);
    if (read.is_error()) {
        state.SkipWithError(read.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        // Each pass gets a newly read head and empty tables while the clock is stopped, so
        // InitMainSVG does not start from what the last pass left.
        state.PauseTiming();
        auto head = PelmarSvg::ReadCompressed(largest_file(), 0.01f).release_value();
        SvgBuildTables tables;
        engine::Handle<engine::GameObject> root;
        state.ResumeTiming();
        SVGWrapper::InitMainSVG(root, false, false, *head, nullptr, nullptr, 0.01f, tables);
        benchmark::DoNotOptimize(tables.paintDictByNo.size());
        // Removing the scene and running a frame are not timed. Timing has to resume before the
        // pass ends, because the next one begins by pausing it.
        state.PauseTiming();
        root->destroy();
        engine.run_frame(1.0f / 60, {});
        state.ResumeTiming();
    }
    state.counters["blocks"] = double(read.value()->allBlockCount);
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(std::vector<Run> const& runs) override
    {
        // The last run reported wins, which is enough for the single benchmark registered here.
        for (auto const& run : runs)
            g_last_ms = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    largest_file();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nscene build of the largest picture: %.2f ms (target at most 50 ms)\n", g_last_ms);
    benchmark::Shutdown();
    return 0;
}
