// Reading a content package of 10,000 pictures (with categories and themes) into the
// catalogue: LZMA decoding, the package layout and every entry's reader. Beside it, in the same
// run, its two floors: the LZMA decode alone and a plain simdjson on-demand parse of the same
// entry texts (every value visited, nothing kept). Targets: at most 100 ms per read, and at most
// twice the two floors together; the means are printed at the end.

#include "app/LZMA4.h"
#include "content/JsonPackage.h"
#include "content/XMLRoot.h"
#include "tools/package/PackageWriter.h"
#include "tools/samplecontent/SampleContent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

// Must come before the simdjson header, which reads it to leave out its throwing interface. Each
// parse step below therefore hands back an error code that has to be tested.
#define SIMDJSON_EXCEPTIONS 0
#include <simdjson.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kPictures = 10000;

// Mean milliseconds per iteration, handed from the benchmarks to main. A benchmark that a
// command-line filter leaves out keeps its 0, and when the library calls one several times to
// settle its iteration count, the last call's mean stays.
double g_read_ms = 0;
double g_lzma_ms = 0;
double g_simdjson_ms = 0;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

engine::Result<engine::Bytes> make_package()
{
    return tools::package::write_package(9, tools::samplecontent::synthetic_entries(kPictures));
}

void BM_ReadPackageIntoCatalogue(benchmark::State& state)
{
    engine::Engine engine;
    engine::Log::set_quiet_errors(true);
    auto* root = engine::GameObject::create("xmlroot")->add_component<XMLRoot>();
    // ProcessPKG runs on a component set up by hand: the static instance, a config and one art
    // package entry are put in place here before the first read.
    XMLRoot::inst = root;
    root->config = std::make_unique<configJson>();
    root->config->pkg.pkgver = 9;
    root->pkgDict["art"] = Pelmar::PkgData{"art", "art", "1", ""};
    auto package = make_package();
    if (!package) {
        state.SkipWithError(package.error().message.c_str());
        return;
    }
    double total_ms = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from an empty catalogue. Entries left from the pass before would
        // satisfy the size test below even if this read added none. The clearing happens while the
        // timer is paused.
        root->levelXMLDict.clear();
        root->listXMLDict.clear();
        root->categoryNames.clear();
        root->rewardList.clear();
        state.ResumeTiming();
        // A second clock beside the library's own, because main needs the mean after the run; it
        // covers ProcessPKG and nothing else.
        auto t0 = Clock::now();
        bool whole = root->ProcessPKG(std::span<uint8_t const>(*package));
        total_ms += ms_since(t0);
        ++runs;
        benchmark::DoNotOptimize(whole);
        if (!whole || root->levelXMLDict.size() < size_t(kPictures))
            state.SkipWithError("the package did not read whole");
    }
    // A run that never entered the loop gives 0 instead of a division by zero.
    g_read_ms = runs ? total_ms / runs : 0;
    state.counters["pictures"] = double(root->levelXMLDict.size());
    state.counters["package_bytes"] = double(package->size());
    // The local engine is destroyed on return, so the static is reset first.
    XMLRoot::inst = nullptr;
}
BENCHMARK(BM_ReadPackageIntoCatalogue)->Unit(benchmark::kMillisecond);

void BM_LzmaDecodeAlone(benchmark::State& state)
{
    auto package = make_package();
    if (!package) {
        state.SkipWithError(package.error().message.c_str());
        return;
    }
    double total_ms = 0;
    int runs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto plain = LZMA4::Decompress(std::span<uint8_t const>(*package));
        total_ms += ms_since(t0);
        ++runs;
        if (!plain)
            state.SkipWithError("the package does not decode");
        benchmark::DoNotOptimize(plain);
    }
    g_lzma_ms = runs ? total_ms / runs : 0;
}
BENCHMARK(BM_LzmaDecodeAlone)->Unit(benchmark::kMillisecond);

namespace od = simdjson::ondemand;

// Visits every value, so every number and string is parsed once.
simdjson::error_code visit(od::value value, size_t& scalars)
{
    od::json_type type;
    if (auto e = value.type().get(type))
        return e;
    // On-demand parsing is lazy: a value is decoded only when its getter is called, so each case
    // calls one. For {"a":[1,"x"],"b":null} scalars grows by 3; keys and containers are not
    // counted.
    switch (type) {
    case od::json_type::object: {
        od::object object;
        if (auto e = value.get_object().get(object))
            return e;
        for (auto field : object) {
            std::string_view key;
            // Unescaping makes the key cost what a string value costs; the raw key would skip that
            // work.
            if (auto e = field.unescaped_key().get(key))
                return e;
            od::value v;
            if (auto e = field.value().get(v))
                return e;
            // The parser moves forward through the text, so a child is read to its end before the
            // loop asks for the next field. The first error ends the whole walk.
            if (auto e = visit(v, scalars))
                return e;
        }
        return simdjson::SUCCESS;
    }
    case od::json_type::array: {
        od::array array;
        if (auto e = value.get_array().get(array))
            return e;
        for (auto element : array) {
            od::value v;
            if (auto e = element.get(v))
                return e;
            if (auto e = visit(v, scalars))
                return e;
        }
        return simdjson::SUCCESS;
    }
    case od::json_type::string: {
        std::string_view s;
        ++scalars;
        return value.get_string().get(s);
    }
    case od::json_type::number: {
        od::number n;
        ++scalars;
        return value.get_number().get(n);
    }
    case od::json_type::boolean: {
        bool b;
        ++scalars;
        return value.get_bool().get(b);
    }
    case od::json_type::null:
        ++scalars;
        return value.is_null().error();
    }
    return simdjson::INCORRECT_TYPE;
}

void BM_SimdjsonParseAlone(benchmark::State& state)
{
    // Entries are made and copied before the clock starts. The copies are needed because simdjson
    // reads in blocks past the end of the text and requires padding there.
    auto entries = tools::samplecontent::synthetic_entries(kPictures);
    std::vector<simdjson::padded_string> texts;
    for (auto const& e : entries)
        texts.emplace_back(e.text);
    // One parser for all texts, so its buffers are reused. It serves one document at a time, so
    // each is finished before the next iterate.
    od::parser parser;
    double total_ms = 0;
    int runs = 0;
    size_t scalars = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Reset each pass, so the counter reports the values of one pass and not of all
        // iterations.
        scalars = 0;
        for (auto const& text : texts) {
            od::document doc;
            od::value root;
            // The order matters: each step uses what the one before filled in, and || stops at the
            // first nonzero code. An entry must be an object or array at the top, as get_value
            // refuses a bare scalar document.
            if (parser.iterate(text).get(doc) || doc.get_value().get(root) || visit(root, scalars))
                state.SkipWithError("an entry does not parse");
        }
        total_ms += ms_since(t0);
        ++runs;
        benchmark::DoNotOptimize(scalars);
    }
    g_simdjson_ms = runs ? total_ms / runs : 0;
    state.counters["values"] = double(scalars);
}
BENCHMARK(BM_SimdjsonParseAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Read only after the benchmarks have run. With means of 30 and 10 the floor is 40, and a read
    // of 60 prints as 1.50x; a floor of 0 prints 0.00x.
    double floor = g_lzma_ms + g_simdjson_ms;
    std::printf("Reading 10,000 pictures into the catalogue: %.1f ms per read (target at most 100 ms)\n", g_read_ms);
    std::printf("  LZMA decode %.1f ms + simdjson parse %.1f ms = %.1f ms; the read is %.2fx that (goal at most 2x)\n",
                g_lzma_ms, g_simdjson_ms, floor, floor > 0 ? g_read_ms / floor : 0.0);
    return 0;
}
