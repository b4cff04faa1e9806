// Process-wide settings of every test program. Leak reports from system libraries that keep
// allocations until the process ends (X11, SDL's drivers, D-Bus, fontconfig): not ours to free.

extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libSDL2\n"
           "leak:libGLX\n"
           "leak:libGL\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n";
}

// Every test program: a failed engine check fails the running test in any build, not only where
// the debug default aborts. Tests that provoke misuse on purpose wrap it in ScopedCheckCapture.

#include "engine/core/Check.h"

#include <gtest/gtest.h>

namespace {

void fail_the_test(std::string_view message)
{
    ADD_FAILURE() << "engine check failed: " << message
                  << " (a test that provokes it on purpose records it with engine::ScopedCheckCapture)";
}

[[maybe_unused]] bool const s_check_handler_installed = (engine::set_check_handler(fail_the_test), true);

} // namespace
