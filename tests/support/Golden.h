#pragma once
// Golden images: a rendered picture compared with one kept under the source tree, within a
// tolerance, so small changes of antialiasing pass and a moved or missing part does not.
// CBN_UPDATE_GOLDEN=1 writes the kept images instead (look at them before committing).

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cbn_test {

// Each channel within `per_channel`, and at most `bad_fraction` of the pixels outside it. On a
// failure the result is written beside the temporary files and named in the message.
::testing::AssertionResult matches_golden_file(engine::Image const& image, std::filesystem::path const& golden,
                                               int per_channel = 24, double bad_fraction = 0.01);

// A copy `factor` times smaller, each pixel the mean of its box: whole screens make small golden
// files this way, and the text's antialiasing averages out. Sizes round down.
engine::Image downscaled(engine::Image const& image, int factor);

} // namespace cbn_test
