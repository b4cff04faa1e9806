#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) encoding and decoding of RGBA8 images. Damaged or
// truncated input is an error, never a crash and never a half-decoded picture.

#include "engine/core/Result.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

// Sniffs the format from the first bytes.
ImageFormat detect_image_format(std::span<uint8_t const> bytes);

Result<Image> decode_png(std::span<uint8_t const> bytes);
// JPEG has no alpha: decoded pixels are opaque. Corrupt-data warnings are treated as errors.
Result<Image> decode_jpeg(std::span<uint8_t const> bytes);
// PNG or JPEG by sniffing.
Result<Image> decode_image(std::span<uint8_t const> bytes);

Result<std::vector<uint8_t>> encode_png(Image const& image);
// quality 1..100; alpha is dropped.
Result<std::vector<uint8_t>> encode_jpeg(Image const& image, int quality = 90);

} // namespace engine
