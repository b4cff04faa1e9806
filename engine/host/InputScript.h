#pragma once
// Timed input for the headless host, one event a line:
//   at S tap X Y | at S down X Y | at S move X Y | at S up X Y | at S wheel X Y DELTA
//   at S back | at S screenshot FILE
// S is in seconds from the start; X and Y are window pixels with the origin at the top left.
// Blank lines and lines starting with '#' are skipped.

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptEvent {
    enum class Kind { Tap, Down, Move, Up, Wheel, Back, Screenshot };
    double at = 0;
    Kind kind = Kind::Tap;
    Vec2 position;
    float delta = 0;
    std::string file;
};

Result<std::vector<ScriptEvent>> parse_input_script(std::string_view text);
Result<std::vector<ScriptEvent>> load_input_script(std::filesystem::path const& path);

} // namespace engine
