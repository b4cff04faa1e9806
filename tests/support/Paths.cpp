#include "tests/support/Paths.h"

#include <cstdlib>

namespace cbn_test {

std::filesystem::path source_dir()
{
    // A test run may point at another checkout's sources.
    if (char const* dir = std::getenv("CBN_SOURCE_DIR"))
        return dir;
    return CBN_SOURCE_DIR;
}

std::filesystem::path binary_dir() { return CBN_BINARY_DIR; }

} // namespace cbn_test
