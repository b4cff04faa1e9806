// The input script of the headless host (--script). Events that read keep their times in the
// order of the lines and finite positions.

#include "engine/host/InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    auto events = engine::parse_input_script(std::string_view(reinterpret_cast<char const*>(data), size));
    if (events.is_error())
        return 0;
    for (auto const& e : *events) {
        if (!std::isfinite(e.at))
            std::abort();
    }
    return 0;
}
