#pragma once
// Where the tests find the sources (fixtures, golden images, assets) and the build (the
// executable, the package, screenshots). Only Paths.cpp sees the folders, so moving a checkout
// recompiles one file.

#include <filesystem>

namespace cbn_test {

std::filesystem::path source_dir();
std::filesystem::path binary_dir();

} // namespace cbn_test
