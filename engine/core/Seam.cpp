#include "engine/core/Seam.h"

#include "engine/core/Log.h"

#include <cassert>
#include <string>

namespace engine::detail {

void report_missing_seam(char const* name, bool& reported)
{
    if (reported)
        return;
    reported = true;
    Log::error(std::string("Seam: nothing installed for ") + name);
    assert(!"a required seam is not installed");
}

} // namespace engine::detail
