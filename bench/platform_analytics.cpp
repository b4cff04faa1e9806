// The analytics layer's cost per event: filling the shared property set and writing its JSON
// text, without an Android side (the hub call is dropped) and with the desktop side's sink.

#include "engine/analytics/PropertySet.h"
#include "engine/android/Android.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Storage.h"
#include "platform/CAnalytics.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_PropertySetToJson(benchmark::State& state)
{
    // One set serves every pass, so clear() at the end of a pass is needed to keep the properties
    // from carrying over into the next.
    engine::analytics::PropertySet set;
    for (auto _ : state) {
        // This is 2^53 + 1, an integer that a double cannot hold exactly.
        set.add("cid", int64_t(9007199254740993LL));
        set.add("mbver", "3");
        set.add("mbkinds", "home_list");
        set.add("mbid", "mb101");
        set.add("idx", 101);
        set.add("dayloginavg", 0.6666667f);
        set.add("regtime", "2024-05-20 08:30:00");
        benchmark::DoNotOptimize(set.to_json());
        set.clear();
    }
}
BENCHMARK(BM_PropertySetToJson);

void BM_PicEnterWithoutAndroid(benchmark::State& state)
{
    engine::Engine e;
    // The benchmarks share one process, so a side installed elsewhere is removed before the
    // component is created.
    engine::android::Android::uninstall();
    auto* analytics = engine::GameObject::create("a")->add_component<CAnalytics>();
    analytics->InitAnalytic();
    // The component is created and initialised once outside the loop, so only the event call is
    // timed.
    for (auto _ : state)
        analytics->OnAnalyticPicEnter(101, 1, "3", "home_list", "mb101", "home", true, 0, 0, "new", "2024-05-01");
    e.destroy_all();
}
BENCHMARK(BM_PicEnterWithoutAndroid);

void BM_PicEnterIntoTheSink(benchmark::State& state)
{
    auto dir = std::filesystem::temp_directory_path() / "cbn-bench-analytics";
    // Files left by an interrupted run are cleared first, so each run starts from an empty
    // directory.
    std::filesystem::remove_all(dir);
    engine::Storage::set_data_dir(dir);
    engine::Engine e;
    engine::android::DesktopAndroid::install();
    auto* analytics = engine::GameObject::create("a")->add_component<CAnalytics>();
    analytics->InitAnalytic();
    for (auto _ : state)
        analytics->OnAnalyticPicEnter(101, 1, "3", "home_list", "mb101", "home", true, 0, 0, "new", "2024-05-01");
    // Teardown runs in order: the objects go while the sink is still installed, then the sink,
    // then the directory.
    e.destroy_all();
    engine::android::Android::uninstall();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PicEnterIntoTheSink);

} // namespace

BENCHMARK_MAIN();
