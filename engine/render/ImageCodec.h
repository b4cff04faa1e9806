#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) encoding and decoding of RGBA8 images. Damaged or
// truncated input is an error, never a crash and never a half-decoded picture. Decoding checks
// the declared size before it allocates anything: against a pixel budget, and against what the
// input's bytes can hold at best compression, so a few hundred bytes cannot ask for gigabytes.

#include "engine/core/Result.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

// Sniffs the format from the first bytes.
ImageFormat detect_image_format(std::span<uint8_t const> bytes);

// The most pixels one decoded image may have (64 MB as RGBA); the app's images are far smaller.
inline constexpr uint64_t kMaxImagePixels = uint64_t(4096) * 4096;

// `max_pixels` lowers the budget, for a caller that bounds several images together.
Result<Image> decode_png(std::span<uint8_t const> bytes, uint64_t max_pixels = kMaxImagePixels);
// JPEG has no alpha: decoded pixels are opaque. Corrupt-data warnings are treated as errors.
Result<Image> decode_jpeg(std::span<uint8_t const> bytes, uint64_t max_pixels = kMaxImagePixels);
// PNG or JPEG by sniffing.
Result<Image> decode_image(std::span<uint8_t const> bytes, uint64_t max_pixels = kMaxImagePixels);

Result<std::vector<uint8_t>> encode_png(Image const& image);
// quality 1..100; alpha is dropped.
Result<std::vector<uint8_t>> encode_jpeg(Image const& image, int quality = 90);

} // namespace engine
