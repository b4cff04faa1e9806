#pragma once
// The app package as the build makes it, for tests that start the app from its package folder.

#include <filesystem>

namespace cbn_test {

// Writes the asset sources, the drawn icon atlas, the sound bundle and the skeletons and effects
// ("anim/") into `dir`; a step that fails is a fatal test failure.
void make_app_package(std::filesystem::path const& dir);

} // namespace cbn_test
