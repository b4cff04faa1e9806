// Reading a content package of 10,000 pictures (with categories and themes) into the
// catalogue: LZMA decoding, the package layout and every entry's reader. Target: at most 100 ms
// per read; the mean is printed at the end.

#include "content/XMLRoot.h"
#include "tools/package/PackageWriter.h"
#include "tools/samplecontent/SampleContent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

double g_mean_ms = 0;

void BM_ReadPackageIntoCatalogue(benchmark::State& state)
{
    engine::Engine engine;
    engine::Log::set_quiet_errors(true);
    auto* root = engine::GameObject::create("xmlroot")->add_component<XMLRoot>();
    XMLRoot::inst = root;
    root->config = std::make_unique<configJson>();
    root->config->pkg.pkgver = 9;
    root->pkgDict["art"] = Pelmar::PkgData{"art", "art", "1", ""};
    auto entries = tools::samplecontent::synthetic_entries(int(state.range(0)));
    auto package = tools::package::write_package(9, entries);
    if (!package) {
        state.SkipWithError(package.error().message.c_str());
        return;
    }
    double total_ms = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        root->levelXMLDict.clear();
        root->listXMLDict.clear();
        root->categoryNames.clear();
        root->rewardList.clear();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        bool whole = root->ProcessPKG(std::span<uint8_t const>(*package));
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
        benchmark::DoNotOptimize(whole);
        if (!whole || root->levelXMLDict.size() < size_t(state.range(0)))
            state.SkipWithError("the package did not read whole");
    }
    g_mean_ms = runs ? total_ms / runs : 0;
    state.counters["pictures"] = double(root->levelXMLDict.size());
    state.counters["package_bytes"] = double(package->size());
    XMLRoot::inst = nullptr;
}
BENCHMARK(BM_ReadPackageIntoCatalogue)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Reading 10,000 pictures into the catalogue: %.1f ms per read (target at most 100 ms)\n", g_mean_ms);
    return 0;
}
