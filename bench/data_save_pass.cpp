// The autosave pass of the record store with 2,000 changed picture histories, each with 200
// painted blocks: every history is turned into its record text, handed to the record-file
// writer and queued for upload. Target: at most 50 ms per pass on the main thread. A second
// benchmark includes waiting until every file is on disk (scrambled, written, flushed and
// renamed one by one), which the main thread does not wait for. Both report the bytes and
// files written per pass.

#include "data/DB.h"
#include "data/UserData.h"
#include "engine/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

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

    size_t bytes_on_disk() const
    {
        size_t bytes = 0;
        for (auto const& entry : std::filesystem::directory_iterator(dir / "gamedb"))
            bytes += entry.file_size();
        return bytes;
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
    for (auto _ : state) {
        state.PauseTiming();
        store.change_everything();
        state.ResumeTiming();
        Store::pass();
        tbl_db::FlushWrites();
    }
    report(state, store);
}

BENCHMARK(BM_SavePass)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SavePassToDisk)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
