#include "engine/core/Seam.h"

#include "engine/core/Check.h"

#include <string>

namespace engine::detail {

// A failed engine check: logged, then the check handler runs (it aborts in debug builds; test
// programs fail the test unless it records the check with ScopedCheckCapture).
void report_missing_seam(char const* name, bool& reported)
{
    if (reported)
        return;
    reported = true;
    check_failed(std::string("Seam: nothing installed for ") + name);
}

} // namespace engine::detail
