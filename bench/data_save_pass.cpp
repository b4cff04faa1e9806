// The autosave pass of the record store with 2,000 changed picture histories, each with 200
// painted blocks: every history is turned into its record text, handed to the record-file
// writer and queued for upload. Target: at most 50 ms per pass on the main thread. A second
// benchmark includes waiting until every file is durable (scrambled, written, synced together,
// swapped in, folder synced), which the main thread does not wait for; beside each such pass it
// times one write and fsync of the same number of bytes into one file, in the same run, and
// reports the ratio (target: at most 2). Both report the bytes and files written per pass.

#include "data/DB.h"
#include "data/UserData.h"
#include "engine/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kHistories = 2000;

struct Store {
    std::filesystem::path dir;

    Store()
    {
        dir = std::filesystem::temp_directory_path() / ("cbn-bench-save-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        engine::Storage::set_data_dir(dir);
        DB::Create();
        DB::inst->initDB();
        DB::inst->isOpenSaveWeb = true;
        std::mt19937 random(7);
        for (int id = 1000; id < 1000 + kHistories; ++id) {
            auto his = DB::inst->getOneHistory(id, "3", false);
            std::vector<int> blocks(200);
            for (int i = 0; i < 200; ++i)
                blocks[size_t(i)] = int(random() % 2000);
            his->history = std::move(blocks);
            his->progress = float(random() % 10000) / 100.0f;
            his->playSec = 321.5f;
            DB::inst->hislist.hlist[id] = his->progress;
        }
        tbl_db::FlushWrites();
    }
    ~Store()
    {
        tbl_db::FlushWrites();
        DB::inst.reset();
        UserData::inst.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void change_everything()
    {
        for (auto& [id, his] : DB::inst->historyTmp)
            his->tipNum += 1;
        DB::inst->hislist.needsave = true;
        UserData::inst->needsave = true;
    }

    static void pass()
    {
        DB::inst->saveUser(sqlskm::update, true);
        DB::inst->saveHlist();
        DB::inst->saveHistory(false);
        UserData::saveuserData(sqlskm::update);
    }

    // The record files' bytes, without the spares the writer keeps beside them.
    size_t bytes_on_disk() const
    {
        size_t bytes = 0;
        for (auto const& entry : std::filesystem::directory_iterator(dir / "gamedb")) {
            if (entry.path().extension() == ".dat")
                bytes += entry.file_size();
        }
        return bytes;
    }

    // One file of `bytes` bytes written and fsynced: what the same bytes cost as one write.
    double one_write_seconds(size_t bytes) const
    {
        std::string data(bytes, 'x');
        auto path = dir / "one-write.bin";
        auto start = std::chrono::steady_clock::now();
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            size_t done = 0;
            while (done < data.size()) {
                ssize_t n = ::write(fd, data.data() + done, data.size() - done);
                if (n <= 0)
                    break;
                done += size_t(n);
            }
            ::fsync(fd);
            ::close(fd);
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::filesystem::remove(path);
        return seconds;
    }
};

void report(benchmark::State& state, Store const& store)
{
    tbl_db::FlushWrites();
    state.counters["bytes_per_pass"] = double(store.bytes_on_disk());
    state.counters["files_per_pass"] = double(kHistories + 3);
    state.counters["queued"] = double(DB::inst->QueueKeys().size());
}

void BM_SavePass(benchmark::State& state)
{
    Store store;
    for (auto _ : state) {
        state.PauseTiming();
        tbl_db::FlushWrites();
        store.change_everything();
        state.ResumeTiming();
        Store::pass();
    }
    report(state, store);
}

void BM_SavePassToDisk(benchmark::State& state)
{
    Store store;
    size_t bytes = store.bytes_on_disk();
    double pass_seconds = 0, write_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.change_everything();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        Store::pass();
        tbl_db::FlushWrites();
        pass_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        write_seconds += store.one_write_seconds(bytes);
        state.ResumeTiming();
    }
    report(state, store);
    double n = double(state.iterations());
    state.counters["one_write_ms"] = write_seconds / n * 1000.0;
    state.counters["ratio"] = write_seconds > 0 ? pass_seconds / write_seconds : 0.0;
}

BENCHMARK(BM_SavePass)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SavePassToDisk)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
