#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A small image with distinct, partly transparent pixels.
Image pattern(int w, int h)
{
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.set_pixel(x, y, {uint8_t(x * 40), uint8_t(y * 50), uint8_t(200 - x * y), uint8_t(255 - x * 10)});
    return image;
}

int max_channel_difference(Image const& a, Image const& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

} // namespace

TEST(ImageCodec, PngRoundTripIsExact)
{
    Image image = pattern(5, 3);
    auto bytes = encode_png(image);
    ASSERT_TRUE(bytes) << bytes.error().message;
    EXPECT_EQ(detect_image_format(*bytes), ImageFormat::Png);
    auto decoded = decode_image(*bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(*decoded, image);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque)
{
    // Smooth content: JPEG keeps it within a few levels at high quality.
    Image image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.set_pixel(x, y, {uint8_t(x * 16), uint8_t(y * 16), 128, 255});
    auto bytes = encode_jpeg(image, 95);
    ASSERT_TRUE(bytes) << bytes.error().message;
    EXPECT_EQ(detect_image_format(*bytes), ImageFormat::Jpeg);
    auto decoded = decode_image(*bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    ASSERT_EQ(decoded->width(), 16);
    ASSERT_EQ(decoded->height(), 16);
    EXPECT_LE(max_channel_difference(*decoded, image), 12);
    EXPECT_EQ(decoded->pixel(3, 7).a, 255);
}

TEST(ImageCodec, DamagedInputIsRejectedWithAnError)
{
    Image image = pattern(32, 32);
    auto png = encode_png(image).release_value();
    auto jpeg = encode_jpeg(image, 80).release_value();

    auto truncated = [](std::vector<uint8_t> bytes) {
        bytes.resize(bytes.size() / 2);
        return bytes;
    };
    auto flipped = [](std::vector<uint8_t> bytes, size_t at) {
        for (size_t i = at; i < at + 8 && i < bytes.size(); ++i)
            bytes[i] ^= 0x5a;
        return bytes;
    };
    struct Case {
        char const* name;
        std::vector<uint8_t> bytes;
        char const* message;
    } cases[] = {
        {"truncated png", truncated(png), "ImageCodec: PNG decode failed"},
        {"png with a broken header chunk", flipped(png, 16), "ImageCodec: PNG decode failed"},
        {"truncated jpeg", truncated(jpeg), "ImageCodec: JPEG decode failed"},
        {"jpeg signature only", {0xff, 0xd8, 0xff, 0xe0}, "ImageCodec: JPEG decode failed"},
        {"not an image", {'h', 'e', 'l', 'l', 'o'}, "ImageCodec: unknown image format"},
        {"empty", {}, "ImageCodec: unknown image format"},
    };
    for (auto const& c : cases) {
        auto result = decode_image(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message.rfind(c.message, 0), 0u) << c.name << ": " << result.error().message;
    }
    EXPECT_FALSE(encode_png(Image{}));
}

// A codec's header promises a size; the input must be able to hold it before anything is
// allocated. The fixtures are small real files whose header is edited to claim a larger image.
uint32_t crc32(uint8_t const* p, size_t n)
{
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

void put_be(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * (bytes - 1 - i)));
}

std::vector<uint8_t> png_claiming(uint32_t width, uint32_t height)
{
    auto png = encode_png(pattern(2, 2)).release_value();
    put_be(png, 16, width, 4); // IHDR data starts after the signature, length and type
    put_be(png, 20, height, 4);
    put_be(png, 29, crc32(png.data() + 12, 17), 4);
    return png;
}

std::vector<uint8_t> jpeg_claiming(uint16_t width, uint16_t height)
{
    auto jpeg = encode_jpeg(pattern(8, 8)).release_value();
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) { // baseline frame header
            put_be(jpeg, i + 5, height, 2);
            put_be(jpeg, i + 7, width, 2);
            break;
        }
    }
    return jpeg;
}

TEST(ImageCodec, ASizeTheInputCannotHoldOrTheBudgetRefusesIsRefusedBeforeDecoding)
{
    struct Case {
        char const* name;
        std::vector<uint8_t> bytes;
        char const* detail;
    } const cases[] = {
        // 142 bytes that once asked for a gigabyte.
        {"png of 16000 x 16000", png_claiming(16000, 16000), "image too large"},
        {"png of 4000 x 4000 in a hundred bytes", png_claiming(4000, 4000), "image larger than its data can hold"},
        {"png of 0 x 5", png_claiming(0, 5), "PNG decode failed"},
        {"jpeg of 16000 x 16000", jpeg_claiming(16000, 16000), "image too large"},
        {"jpeg of 4000 x 4000 in a few hundred bytes", jpeg_claiming(4000, 4000),
         "image larger than its data can hold"},
    };
    for (auto const& c : cases) {
        auto result = decode_image(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.error().message.find(c.detail), std::string::npos) << c.name << ": " << result.error().message;
    }

    // The budget can be lowered by a caller that bounds several images together.
    auto small = encode_png(pattern(32, 32)).release_value();
    EXPECT_TRUE(decode_png(small, 32 * 32));
    EXPECT_FALSE(decode_png(small, 32 * 32 - 1));
    EXPECT_FALSE(decode_jpeg(encode_jpeg(pattern(32, 32)).release_value(), 100));

    // Real images compressed as far as they go still read: one colour over a million pixels.
    Image flat(1024, 1024, {10, 200, 30, 255});
    auto flat_png = encode_png(flat).release_value();
    auto back = decode_png(flat_png);
    ASSERT_TRUE(back) << back.error().message << " (" << flat_png.size() << " bytes)";
    EXPECT_EQ(back->pixel(1000, 1000).g, 200);
    auto flat_jpeg = decode_jpeg(encode_jpeg(flat, 50).release_value());
    ASSERT_TRUE(flat_jpeg) << flat_jpeg.error().message;
}

TEST(ImageSampling, PointBilinearRepeatAndClampOnTwoByTwo)
{
    // Rows top first: top row red, green; bottom row blue, white.
    Image image(2, 2);
    image.set_pixel(0, 0, {255, 0, 0, 255});
    image.set_pixel(1, 0, {0, 255, 0, 255});
    image.set_pixel(0, 1, {0, 0, 255, 255});
    image.set_pixel(1, 1, {255, 255, 255, 255});
    Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};

    // uv origin is the bottom-left corner.
    EXPECT_EQ(image.sample_point({0.25f, 0.25f}, WrapMode::Clamp), blue);
    EXPECT_EQ(image.sample_point({0.25f, 0.75f}, WrapMode::Clamp), red);
    EXPECT_EQ(image.sample_point({1.25f, 1.75f}, WrapMode::Repeat), red);
    EXPECT_EQ(image.sample_point({1.25f, 1.75f}, WrapMode::Clamp), green);

    // At a texel centre bilinear gives that texel; in the middle the mean of all four.
    EXPECT_EQ(image.sample_bilinear({0.25f, 0.75f}, WrapMode::Clamp), red);
    EXPECT_EQ(image.sample_bilinear({0.5f, 0.5f}, WrapMode::Clamp), (Color32{128, 128, 128, 255}));
    // On the left edge, clamp keeps the left column, repeat mixes in the right one.
    EXPECT_EQ(image.sample_bilinear({0.0f, 0.75f}, WrapMode::Clamp), red);
    EXPECT_EQ(image.sample_bilinear({0.0f, 0.75f}, WrapMode::Repeat), (Color32{128, 128, 0, 255}));
    // Texture coordinates far outside [0, 1] repeat without trouble.
    EXPECT_EQ(image.sample_point({-3.75f, 7.25f}, WrapMode::Repeat), blue);
}

TEST(ImageSampling, AlphaTexturesSampleAsWhiteWithTheirCoverage)
{
    // One byte a pixel must sample exactly as the RGBA texture of white with that alpha.
    int const w = 5, h = 3;
    std::vector<uint8_t> coverage(size_t(w * h));
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = uint8_t(i * 37 % 256);
    auto alpha = Texture::from_alpha(w, h, coverage);
    Image rgba(w, h, {255, 255, 255, 0});
    for (size_t i = 0; i < coverage.size(); ++i)
        rgba.data()[i].a = coverage[i];
    EXPECT_TRUE(alpha->is_alpha());
    EXPECT_TRUE(alpha->image().is_empty()); // no RGBA copy is kept
    EXPECT_EQ(alpha->to_image(), rgba);

    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
        for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
            alpha->set_filter(filter);
            alpha->set_wrap(wrap);
            Texture reference(rgba, filter, wrap);
            for (Vec2 uv :
                 {Vec2{0.5f, 0.5f}, Vec2{0.13f, 0.81f}, Vec2{0.0f, 1.0f}, Vec2{-0.4f, 2.3f}, Vec2{0.99f, 0.01f}})
                EXPECT_EQ(alpha->sample(uv), reference.sample(uv))
                    << int(filter) << int(wrap) << " " << uv.x << "," << uv.y;
        }
    }

    // Growing keeps what is there and adds clear rows and columns.
    alpha->resize_alpha(w + 2, h * 2);
    Image grown = alpha->to_image();
    for (int y = 0; y < h * 2; ++y)
        for (int x = 0; x < w + 2; ++x)
            EXPECT_EQ(grown.pixel(x, y), x < w && y < h ? rgba.pixel(x, y) : (Color32{255, 255, 255, 0}))
                << x << "," << y;
}
