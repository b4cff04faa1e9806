// Leak reports from system libraries that keep allocations until the process ends (X11, SDL's
// drivers, D-Bus, fontconfig): not ours to free.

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
