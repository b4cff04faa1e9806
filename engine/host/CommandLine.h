#pragma once
// The app's flags. Values that the app reads as settings (data folder, content root, game
// server, store channel, ...) go into engine::Settings over those of the --settings file; what
// only the host needs comes back in RunOptions.

#include "engine/core/Result.h"
#include "engine/core/Settings.h"

#include <string>

namespace engine {

struct RunOptions {
    bool help = false;
    bool headless = false;
    double seconds = 0; // 0: until the window closes (headless: a default run length)
    std::string screenshot;
    std::string script;
    int width = 0; // 0: the host's default
    int height = 0;
    bool verbose = false;
};

Result<RunOptions> parse_command_line(int argc, char const* const* argv, Settings& settings);
std::string command_line_usage();

} // namespace engine
