/*
 * Compares a rendered image with a stored PNG pixel by pixel, or rewrites that PNG when the
 * environment asks for it. Failures to encode, read, decode or write come back as assertion
 * failures with a message, so the calling test can report them. A separate box filter shrinks
 * large renders before they are compared.
 */
#include "tests/support/Golden.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace cbn_test {

::testing::AssertionResult matches_golden_file(engine::Image const& image, std::filesystem::path const& golden,
                                               int per_channel, double bad_fraction)
{
    // Only the exact value "1" switches to writing; with any other value, or none, the comparison
    // runs.
    if (char const* update = std::getenv("CBN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        auto png = engine::encode_png(image);
        if (!png)
            return ::testing::AssertionFailure() << png.error().message;
        if (auto written = engine::write_file_atomic(golden, png.value()); !written)
            return ::testing::AssertionFailure() << written.error().message;
        return ::testing::AssertionSuccess() << "golden written: " << golden;
    }
    auto bytes = engine::read_file(golden);
    if (!bytes)
        return ::testing::AssertionFailure() << "no golden image " << golden << " (run with CBN_UPDATE_GOLDEN=1)";
    auto kept = engine::decode_png(bytes.value());
    if (!kept)
        return ::testing::AssertionFailure() << kept.error().message;
    // The loops below use the same coordinates for both images, so the sizes must agree first.
    if (kept->width() != image.width() || kept->height() != image.height())
        return ::testing::AssertionFailure() << "size " << image.width() << "x" << image.height() << " vs golden "
                                             << kept->width() << "x" << kept->height() << " in " << golden;
    size_t bad = 0;
    int worst = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            engine::Color32 a = image.pixel(x, y), b = kept->pixel(x, y);
            // A pixel is as far off as its worst channel, alpha included; differences are not
            // summed.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            worst = std::max(worst, d);
            // Adds 1 for a pixel beyond the tolerance. With per_channel 24, a difference of 24
            // still passes and 25 counts as bad.
            bad += d > per_channel;
        }
    }
    // An image without pixels gives 0 instead of dividing by zero. At the default 0.01, a 200x100
    // image has 20000 pixels, so 200 bad ones pass and 201 fail.
    double fraction = image.pixel_count() ? double(bad) / double(image.pixel_count()) : 0;
    if (fraction > bad_fraction) {
        auto out = std::filesystem::temp_directory_path() / ("cbn-golden-" + golden.filename().string());
        if (auto png = engine::encode_png(image))
            (void)engine::write_file_atomic(out, png.value());
        return ::testing::AssertionFailure()
               << fraction * 100 << "% of pixels differ from " << golden << " by more than " << per_channel
               << " (worst " << worst << "); result written to " << out;
    }
    return ::testing::AssertionSuccess();
}

engine::Image downscaled(engine::Image const& image, int factor)
{
    if (factor <= 1)
        return image;
    // Integer division drops the remainder: a width of 1081 with factor 4 gives 270, and the last
    // source column is never read.
    int w = image.width() / factor, h = image.height() / factor;
    engine::Image out(w, h);
    int n = factor * factor;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                engine::Color32 const* row = image.row(y * factor + dy) + x * factor;
                for (int dx = 0; dx < factor; ++dx) {
                    r += row[dx].r;
                    g += row[dx].g;
                    b += row[dx].b;
                    a += row[dx].a;
                }
            }
            // Adding n / 2 rounds the mean to nearest instead of down: for factor 2, n is 4, and a
            // channel sum of 10 gives 12 / 4 = 3, not 2.
            out.set_pixel(x, y,
                          {uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n),
                           uint8_t((a + n / 2) / n)});
        }
    }
    return out;
}

} // namespace cbn_test
