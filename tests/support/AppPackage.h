#pragma once
// The app package as the build makes it, for tests that start the app from its package folder.

#include <filesystem>

namespace cbn_test {

// Writes the asset sources, the drawn icon atlas, the sound bundle and the skeletons and effects
// ("anim/") into `dir`; a step that fails is a fatal test failure.
void make_app_package(std::filesystem::path const& dir);

// Points the app's skeletons and effects (AnimAssets) at the tool's output, written once per test
// program into a temporary folder, so screens built in a test play the package's animations.
void use_sample_anims();

} // namespace cbn_test
