// PNG and JPEG decoding. A decoded PNG encodes and decodes again to the same pixels.

#include "engine/render/ImageCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::span<uint8_t const> bytes(data, size);
    auto image = engine::decode_image(bytes);
    // The format is detected from the input bytes, because the decoded image alone would not tell.
    // A JPEG is tested for decoding and stops here; only a PNG goes on to the round trip.
    if (image.is_error() || engine::detect_image_format(bytes) != engine::ImageFormat::Png)
        return 0;
    auto png = engine::encode_png(*image);
    if (png.is_error())
        std::abort();
    auto back = engine::decode_png(*png);
    // Sizes are compared before the pixels, so the memcmp length fits both buffers.
    if (back.is_error() || back->width() != image->width() || back->height() != image->height()
        || std::memcmp(back->bytes(), image->bytes(), size_t(image->width()) * size_t(image->height()) * 4) != 0)
        std::abort();
    return 0;
}
