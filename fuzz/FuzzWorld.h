#pragma once
// What the fuzz targets that reach the app's records and catalogue need around them, set up once
// per process: a simulated clock, a quiet log, a data folder of its own, an engine for the
// components and, when asked, the record store. Each input ends with end_input(), which keeps the
// in-memory error log from growing over millions of inputs.

#include "data/DB.h"
#include "data/UserData.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fuzz {

inline std::filesystem::path const& data_dir()
{
    static std::filesystem::path const s_dir = [] {
        auto dir = std::filesystem::temp_directory_path() / ("cbn-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Storage::set_data_dir(dir);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("cbn-fuzz-" + std::to_string(::getpid())), ec);
        });
        return dir;
    }();
    return s_dir;
}

// The engine and a quiet log; call at the start of every input (cheap after the first).
inline engine::Engine& world()
{
    static std::unique_ptr<engine::Engine> s_engine = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::DeviceClock::set_simulated(true);
        engine::Log::set_quiet_errors(true);
        data_dir();
        engine::Preferences::instance().reload();
        return std::make_unique<engine::Engine>();
    }();
    return *s_engine;
}

// The record store, opened once.
inline DB& records()
{
    world();
    static bool s_open = [] {
        DB::Create();
        DB::inst->initDB();
        return true;
    }();
    (void)s_open;
    return *DB::inst;
}

inline void end_input() { engine::Log::clear(); }

} // namespace fuzz
