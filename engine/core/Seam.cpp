#include "engine/core/Seam.h"

#include "engine/core/Log.h"

#include <cassert>
#include <string>

namespace engine::detail {

// Logged once per interface and asserted in debug builds. It does not go through the check
// handler: unit tests build one library without the root that installs the interfaces, and a
// missing answer there is the absent library's default; the wiring test checks the main scene.
void report_missing_seam(char const* name, bool& reported)
{
    if (reported)
        return;
    reported = true;
    Log::error(std::string("Seam: nothing installed for ") + name);
    assert(!"a seam with nothing installed");
}

} // namespace engine::detail
