// LZMA4::Decompress of a 20 MB container against liblzma's raw decoder alone on the same bytes.
// The ratio of the two is printed at the end; the target is at most 1.05.

#include "app/LZMA4.h"
#include "tools/lzma/LzmaEncoder.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>

using engine::Bytes;

namespace {

// Picture-file-like content: vertex positions on a random walk and growing triangle indices,
// with a little text between the layers.
Bytes make_plain(size_t size)
{
    // The fixed seed gives the same bytes on each run built with the same standard library, so
    // ratios from separate runs can be compared.
    std::mt19937 rng(42);
    std::normal_distribution<float> step(0.0f, 4.0f);
    Bytes out;
    // Room for the overshoot, so the buffer does not grow while it fills: at most 19 bytes past
    // size from the last 20-byte step, then 33 bytes of text, 52 in all.
    out.reserve(size + 64);
    float x = 0, y = 0;
    uint32_t index = 0;
    while (out.size() < size) {
        for (int i = 0; i < 256 && out.size() < size; ++i) {
            x += step(rng);
            y += step(rng);
            // Rounding to 1/64 clears low mantissa bits, which gives the encoder repeated bytes to
            // find: 1.3 becomes 83/64 = 1.296875.
            float v[2] = {std::round(x * 64) / 64, std::round(y * 64) / 64};
            uint32_t tri[3] = {index, index + 1 + uint32_t(rng() % 3), index + 2 + uint32_t(rng() % 5)};
            index += 1 + uint32_t(rng() % 2);
            auto const* p = reinterpret_cast<uint8_t const*>(v);
            out.insert(out.end(), p, p + sizeof v);
            auto const* t = reinterpret_cast<uint8_t const*>(tri);
            out.insert(out.end(), t, t + sizeof tri);
        }
        static constexpr char layer[] = "{\"layer\":\"line\",\"color\":\"323232\"}";
        // The -1 leaves out the terminating zero of the literal.
        out.insert(out.end(), layer, layer + sizeof layer - 1);
    }
    // Cuts the overshoot, so the result has exactly the size asked for.
    out.resize(size);
    return out;
}

struct Fixture {
    Bytes plain;
    Bytes container;
    Fixture()
    {
        plain = make_plain(48u << 20);
        tools::LzmaSettings fast; // decoding speed barely depends on how hard the encoder tried
        fast.mode = LZMA_MODE_FAST;
        fast.match_finder = LZMA_MF_HC4;
        container = tools::lzma_encode(plain, fast).release_value();
        std::printf("container %.1f MB, plain %.1f MB\n", container.size() / 1e6, plain.size() / 1e6);
    }
};

Fixture& fixture()
{
    // Built on the first call and then shared, so both benchmarks decode the same container.
    static Fixture f;
    return f;
}

void BM_LZMA4_Decompress(benchmark::State& state)
{
    auto const& f = fixture();
    for (auto _ : state) {
        auto out = LZMA4::Decompress(f.container);
        if (out.is_error() || out->size() != f.plain.size())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out->data());
    }
    // Counts plain bytes, not container bytes: the rate shown is that of the output, as in
    // BM_RawDecode.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.plain.size()));
}

// The decoder alone: filter set up from the properties, output buffer allocated beforehand.
void BM_RawDecode(benchmark::State& state)
{
    auto const& f = fixture();
    Bytes out(f.plain.size());
    lzma_options_lzma opt{};
    uint8_t props = f.container[0];
    // The property byte packs (pb * 5 + lp) * 9 + lc. For example 93 gives lc = 93 % 9 = 3, lp =
    // 10 % 5 = 0 and pb = 93 / 45 = 2.
    opt.lc = props % 9, opt.lp = props / 9 % 5, opt.pb = props / 45;
    std::memcpy(&opt.dict_size, f.container.data() + 1, 4);
    // liblzma finds the end of the filter chain by the LZMA_VLI_UNKNOWN entry, so it has to stay
    // last.
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    for (auto _ : state) {
        lzma_stream strm = LZMA_STREAM_INIT;
        if (lzma_raw_decoder(&strm, filters) != LZMA_OK)
            state.SkipWithError("init failed");
        // The raw decoder takes no header: the property byte, 4 bytes of dictionary size and 8
        // bytes of plain size, 13 together, are stepped over.
        strm.next_in = f.container.data() + 13;
        strm.avail_in = f.container.size() - 13;
        strm.next_out = out.data();
        strm.avail_out = out.size();
        // Stops when the output is full or the decoder returns anything but LZMA_OK. Success is
        // judged below by the full buffer, so an end marker in the stream is not needed.
        while (strm.avail_out > 0 && lzma_code(&strm, LZMA_FINISH) == LZMA_OK) {
        }
        if (strm.avail_out != 0)
            state.SkipWithError("decode failed");
        lzma_end(&strm);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.plain.size()));
}

BENCHMARK(BM_LZMA4_Decompress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_RawDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the bare function name, without suffixes such as the minimum time, which is what
    // lets main look the results up by plain name.
    std::map<std::string, double> times;
    // The fastest repetition of each benchmark.
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs) {
            // Aggregate rows such as mean or standard deviation are no measured runs and would
            // spoil the minimum.
            if (run.run_type != Run::RT_Iteration)
                continue;
            // emplace leaves an existing entry alone, so a later repetition has to be merged by
            // hand: 41 ms followed by 39 ms keeps 39.
            auto [it, added] = times.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            if (!added)
                it->second = std::min(it->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Builds the data up front, so that encoding does not fall into the first benchmark's run.
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = 0, raw = 0;
    for (auto const& [name, time] : reporter.times) {
        if (name == "BM_LZMA4_Decompress")
            ours = time;
        else if (name == "BM_RawDecode")
            raw = time;
    }
    // A benchmark filter can leave one of the two out; its time then stays 0 and no ratio is
    // printed.
    if (ours > 0 && raw > 0)
        std::printf("LZMA4.Decompress / raw decode = %.3f (target <= 1.05)\n", ours / raw);
    benchmark::Shutdown();
    return 0;
}
