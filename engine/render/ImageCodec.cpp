#include "engine/render/ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace engine {

namespace {

constexpr uint32_t kMaxSide = 16384;

// Deflate expands at most 1032 times (a 258-byte match in two bits); a PNG whose raw rows need
// more than that of its whole input cannot be whole.
constexpr uint64_t kDeflateMaxRatio = 1032;
// Every 8x8 block of a JPEG scan costs at least one bit, and a scan may cover one 1x1-sampled
// component of a 4x4-subsampled image: at most 8 x 64 x 16 pixels per byte.
constexpr uint64_t kJpegMaxPixelsPerByte = 8 * 64 * 16;

char const* size_refusal(uint64_t width, uint64_t height, uint64_t max_pixels)
{
    if (width == 0 || height == 0)
        return "image without pixels";
    if (width > kMaxSide || height > kMaxSide || width * height > max_pixels)
        return "image too large";
    return nullptr;
}

Error codec_error(char const* what, char const* detail)
{
    std::string message = std::string("ImageCodec: ") + what;
    if (detail && *detail)
        message += std::string(": ") + detail;
    return make_error(std::move(message));
}

// libjpeg reports errors through a callback that must not return; the jump lands in the
// function that set it, which only holds C state, so nothing with a destructor is skipped.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpeg_on_error(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// Level -1 is a corrupt-data warning (truncated file, bad Huffman code): refuse the image
// rather than hand back a picture with grey bands.
void jpeg_on_message(j_common_ptr cinfo, int level)
{
    if (level < 0)
        jpeg_on_error(cinfo);
}

void install_error_manager(jpeg_common_struct* cinfo, JpegErrorManager& manager)
{
    cinfo->err = jpeg_std_error(&manager.base);
    manager.base.error_exit = jpeg_on_error;
    manager.base.emit_message = jpeg_on_message;
    manager.message[0] = 0;
}

struct JpegDecodeJob {
    std::span<uint8_t const> bytes;
    uint64_t max_pixels = 0;
    Image* out = nullptr;
    char const* failure = nullptr;
    JpegErrorManager errors;
};

bool run_jpeg_decode(JpegDecodeJob& job)
{
    jpeg_decompress_struct cinfo;
    install_error_manager(reinterpret_cast<jpeg_common_struct*>(&cinfo), job.errors);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg's own buffers (a progressive image keeps every coefficient) stay within the
    // budget too: beyond it, it fails rather than allocates.
    cinfo.mem->max_memory_to_use = long(job.max_pixels * 8);
    jpeg_mem_src(&cinfo, job.bytes.data(), (unsigned long)job.bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    uint64_t pixels = uint64_t(cinfo.image_width) * cinfo.image_height;
    job.failure = size_refusal(cinfo.image_width, cinfo.image_height, job.max_pixels);
    if (!job.failure && pixels > job.bytes.size() * kJpegMaxPixelsPerByte)
        job.failure = "image larger than its data can hold";
    if (job.failure) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    job.out->resize(int(cinfo.output_width), int(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(job.out->row(int(cinfo.output_scanline)));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The bytes of the filtered rows the PNG's data must inflate to, from its header: a filter byte
// and the packed samples per row (interlaced images need a little more; this is a lower bound).
// libpng has checked the header already: IHDR is the first chunk.
uint64_t png_raw_size(std::span<uint8_t const> bytes, uint64_t width, uint64_t height)
{
    if (bytes.size() < 26)
        return 0;
    uint64_t depth = bytes[24];
    uint64_t channels = 1;
    switch (bytes[25]) {
    case 2:
        channels = 3;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        break; // grey and palette: one sample
    }
    return height * (1 + (width * channels * depth + 7) / 8);
}

struct JpegEncodeJob {
    Image const* image = nullptr;
    int quality = 90;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    JpegErrorManager errors;
};

bool run_jpeg_encode(JpegEncodeJob& job)
{
    jpeg_compress_struct cinfo;
    install_error_manager(reinterpret_cast<jpeg_common_struct*>(&cinfo), job.errors);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.buffer, &job.size);
    cinfo.image_width = JDIMENSION(job.image->width());
    cinfo.image_height = JDIMENSION(job.image->height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job.quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(reinterpret_cast<JSAMPLE const*>(job.image->row(int(cinfo.next_scanline))));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

ImageFormat detect_image_format(std::span<uint8_t const> b)
{
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 8 && std::equal(kPng, kPng + 8, b.begin()))
        return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

Result<Image> decode_png(std::span<uint8_t const> bytes, uint64_t max_pixels)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return codec_error("PNG decode failed", png.message);
    char const* refusal = size_refusal(png.width, png.height, max_pixels);
    if (!refusal && png_raw_size(bytes, png.width, png.height) > bytes.size() * kDeflateMaxRatio)
        refusal = "image larger than its data can hold";
    if (refusal) {
        png_image_free(&png);
        return codec_error("PNG decode failed", refusal);
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image.bytes(), 0, nullptr))
        return codec_error("PNG decode failed", png.message);
    return image;
}

Result<Image> decode_jpeg(std::span<uint8_t const> bytes, uint64_t max_pixels)
{
    if (bytes.size() < 4)
        return codec_error("JPEG decode failed", "no data");
    Image image;
    JpegDecodeJob job;
    job.bytes = bytes;
    job.max_pixels = std::min(max_pixels, kMaxImagePixels);
    job.out = &image;
    if (!run_jpeg_decode(job))
        return codec_error("JPEG decode failed", job.failure ? job.failure : job.errors.message);
    return image;
}

Result<Image> decode_image(std::span<uint8_t const> bytes, uint64_t max_pixels)
{
    switch (detect_image_format(bytes)) {
    case ImageFormat::Png:
        return decode_png(bytes, max_pixels);
    case ImageFormat::Jpeg:
        return decode_jpeg(bytes, max_pixels);
    case ImageFormat::Unknown:
        break;
    }
    return codec_error("unknown image format", nullptr);
}

Result<std::vector<uint8_t>> encode_png(Image const& image)
{
    if (image.is_empty())
        return codec_error("PNG encode failed", "empty image");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width());
    png.height = png_uint_32(image.height());
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.bytes(), 0, nullptr))
        return codec_error("PNG encode failed", png.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.bytes(), 0, nullptr))
        return codec_error("PNG encode failed", png.message);
    out.resize(size);
    return out;
}

Result<std::vector<uint8_t>> encode_jpeg(Image const& image, int quality)
{
    if (image.is_empty())
        return codec_error("JPEG encode failed", "empty image");
    JpegEncodeJob job;
    job.image = &image;
    job.quality = std::clamp(quality, 1, 100);
    bool ok = run_jpeg_encode(job);
    std::vector<uint8_t> out;
    if (ok)
        out.assign(job.buffer, job.buffer + job.size);
    std::free(job.buffer);
    if (!ok)
        return codec_error("JPEG encode failed", job.errors.message);
    return out;
}

} // namespace engine
