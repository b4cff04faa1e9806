// Reading the largest sample picture: LZMA4 decompression plus parsing and checking, against
// liblzma's raw decode of the same file on its own. Target: reading within 1.3 times the raw
// decode.

#include "painting/format/PelmarSvg.h"
#include "tools/picture/SamplePictures.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Builds the sample picture on the first call and keeps it in a static, so the returned reference
// stays valid until the program ends.
engine::Bytes const& largest_file()
{
    static engine::Bytes const file = [] {
        auto files = tools::picture::build_sample(*tools::picture::find_sample("rose_window"));
        if (files.is_error()) {
            std::fprintf(stderr, "%s\n", files.error().message.c_str());
            std::abort();
        }
        return files.value().picture.pmv;
    }();
    return file;
}

// liblzma's raw LZMA1 decoder straight into a buffer of the declared length.
size_t raw_decode(engine::Bytes const& file, engine::Bytes& out)
{
    // The 13-byte header holds one property byte, four bytes of dictionary size and eight of
    // unpacked length, both little-endian. Length bytes 0x10, 0x27, 0, ... give 0x2710 = 10000.
    uint64_t length = 0;
    for (int i = 0; i < 8; ++i)
        length |= uint64_t(file[5 + size_t(i)]) << (8 * i);
    lzma_options_lzma options{};
    // One byte packs three settings as (pb * 5 + lp) * 9 + lc. For 93: lc = 93 % 9 = 3, lp = 10 %
    // 5 = 0, pb = 93 / 45 = 2.
    uint8_t props = file[0];
    options.lc = props % 9;
    options.lp = (props / 9) % 5;
    options.pb = props / 45;
    options.dict_size = uint32_t(file[1]) | uint32_t(file[2]) << 8 | uint32_t(file[3]) << 16 | uint32_t(file[4]) << 24;
    // liblzma reads the chain up to the entry with LZMA_VLI_UNKNOWN, so that terminator has to
    // stay last.
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream strm = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&strm, filters) != LZMA_OK)
        std::abort();
    out.resize(length);
    strm.next_in = file.data() + 13;
    strm.avail_in = file.size() - 13;
    strm.next_out = out.data();
    strm.avail_out = out.size();
    // Ends when the output is full, at an end marker or on an error, so a stream without an end
    // marker stops by its declared length.
    while (strm.avail_out > 0) {
        lzma_ret ret = lzma_code(&strm, LZMA_RUN);
        if (ret != LZMA_OK && ret != LZMA_STREAM_END)
            break;
        if (ret == LZMA_STREAM_END)
            break;
    }
    size_t done = out.size() - strm.avail_out;
    // Frees the decoder's own memory. Each call sets up a new decoder, so that setup is part of
    // the measured time.
    lzma_end(&strm);
    return done;
}

void BM_LzmaRawDecode(benchmark::State& state)
{
    auto const& file = largest_file();
    engine::Bytes out;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw_decode(file, out));
    // Counts unpacked bytes, so the rate is output per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_LzmaRawDecode)->Unit(benchmark::kMillisecond);

void BM_ReadPicture(benchmark::State& state)
{
    auto const& file = largest_file();
    for (auto _ : state) {
        auto head = PelmarSvg::ReadCompressed(file, 0.01f);
        if (head.is_error())
            state.SkipWithError(head.error().message.c_str());
        benchmark::DoNotOptimize(head);
    }
}
BENCHMARK(BM_ReadPicture)->Unit(benchmark::kMillisecond);

// The parse and checks alone, on the decompressed bytes.
void BM_ParsePlain(benchmark::State& state)
{
    // Unpacked once before the loop, which leaves only ReadHead in the timing.
    engine::Bytes plain;
    raw_decode(largest_file(), plain);
    for (auto _ : state) {
        auto head = PelmarSvg::ReadHead(plain, 0.01f);
        benchmark::DoNotOptimize(head);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_ParsePlain)->Unit(benchmark::kMillisecond);

// Keeps the mean time per iteration of each run to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Keyed by benchmark name, in milliseconds because the benchmarks here set that unit. A later
    // run of the same name replaces the earlier value.
    std::map<std::string, double> ms;
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs)
            ms[run.benchmark_name()] = run.GetAdjustedRealTime();
        // The base class still has to be called, or the usual table would not be printed.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Builds the picture up front, so no benchmark pays for it.
    largest_file();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A command-line filter can leave out either run, so the ratio needs both results. Reading in
    // 52 ms against 40 ms gives 1.30 x.
    auto raw = reporter.ms.find("BM_LzmaRawDecode"), read = reporter.ms.find("BM_ReadPicture");
    if (raw != reporter.ms.end() && read != reporter.ms.end() && raw->second > 0) {
        std::printf("\nlargest picture: %zu bytes compressed\n", largest_file().size());
        std::printf("read %.2f ms, raw LZMA decode %.2f ms: %.2f x (target at most 1.3 x)\n", read->second, raw->second,
                    read->second / raw->second);
    }
    benchmark::Shutdown();
    return 0;
}
