/*
 * Runs LZMA4::Decompress on containers from two encoders, the project's lzma_encode and liblzma's
 * "alone" encoder, and on damaged copies of them. A container is a 13-byte header followed by the
 * compressed stream: the properties byte at 0, the dictionary size at 1 to 4 and the little-endian
 * plain length at 5 to 12. The tests edit those header bytes in place to reach each decoding path,
 * then compare the result with the plain bytes or with an error message. The plain bytes come from
 * a seeded generator, so a failure repeats on the next run.
 */
#include "app/LZMA4.h"

#include "tools/lzma/LzmaEncoder.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <random>
#include <sstream>

using engine::Bytes;

namespace {

// Text-like content that compresses the way package JSON does.
Bytes sample(size_t size, uint32_t seed = 1)
{
    static char const* const words[] = {"\"id\":", "\"name\":", "1205", "anime", "{", "}", ",", "\"art/2105/\"", " "};
    std::mt19937 rng(seed);
    Bytes out;
    // The last word may run past the requested size, so the resize below cuts it. With size 0 the
    // loop never runs and the result is empty.
    while (out.size() < size) {
        std::string_view w = words[rng() % std::size(words)];
        out.insert(out.end(), w.begin(), w.end());
        // About one word in seven is followed by a random byte, so the stream also holds bytes
        // that repeat poorly.
        if (rng() % 7 == 0)
            out.push_back(uint8_t(rng()));
    }
    out.resize(size);
    return out;
}

// A container from liblzma's own "alone" encoder: unknown length and an end marker.
Bytes alone_encode(Bytes const& plain, uint32_t lc, uint32_t lp, uint32_t pb, uint32_t dict)
{
    lzma_options_lzma opt{};
    // The preset fills every option, so it has to come before the overrides on the next line.
    lzma_lzma_preset(&opt, 6);
    opt.lc = lc, opt.lp = lp, opt.pb = pb, opt.dict_size = dict;
    lzma_stream strm = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&strm, &opt), LZMA_OK);
    // A single lzma_code call must finish the stream, so the buffer needs room for the worst case.
    // The extra 1024 bytes cover the header and end marker when the input is tiny.
    Bytes out(plain.size() * 2 + 1024);
    strm.next_in = plain.data();
    strm.avail_in = plain.size();
    strm.next_out = out.data();
    strm.avail_out = out.size();
    EXPECT_EQ(lzma_code(&strm, LZMA_FINISH), LZMA_STREAM_END);
    out.resize(strm.total_out);
    lzma_end(&strm);
    return out;
}

// Writes the length low byte first into bytes 5 to 12, so the container must hold at least 13
// bytes. 777 is 0x309 and becomes 09 03 followed by six zero bytes.
void set_length(Bytes& container, uint64_t length)
{
    for (int i = 0; i < 8; ++i)
        container[5 + size_t(i)] = uint8_t(length >> (8 * i));
}

// A failed encode is recorded and gives an empty container, so the calling test goes on and fails
// at its own decode check.
Bytes encode(Bytes const& plain, tools::LzmaSettings const& settings = {})
{
    auto encoded = tools::lzma_encode(plain, settings);
    EXPECT_TRUE(encoded.is_ok()) << (encoded.is_error() ? encoded.error().message : "");
    return encoded.is_ok() ? encoded.release_value() : Bytes();
}

} // namespace

TEST(LZMA4, PackagerContainersRoundTrip)
{
    for (size_t size : {size_t(0), size_t(1), size_t(5000), size_t(300000)}) {
        Bytes plain = sample(size);
        auto decoded = LZMA4::Decompress(encode(plain));
        // The message after << is evaluated only when the assertion fails, so error() is not
        // called on a good result.
        ASSERT_TRUE(decoded.is_ok()) << size << ": " << decoded.error().message;
        EXPECT_EQ(*decoded, plain) << size;
    }
}

TEST(LZMA4, ContainersWithOtherSettingsDecodeToTheSameBytes)
{
    Bytes plain = sample(200000, 7);
    // lc + lp stays at or below 4 in each case, and pb covers 0 to 4. The 4096-byte dictionary is
    // far smaller than the 200000 plain bytes, so the window has to wrap many times.
    struct Case {
        uint32_t lc, lp, pb, dict;
    } cases[] = {
        {3, 0, 2, 1u << 20}, {0, 0, 0, 4096},     {4, 0, 4, 64u << 20},
        {0, 4, 0, 1u << 16}, {1, 3, 1, 3u << 20}, {2, 2, 3, 8u << 20},
    };
    for (auto const& c : cases) {
        std::string label = "lc" + std::to_string(c.lc) + " lp" + std::to_string(c.lp) + " pb" + std::to_string(c.pb)
                            + " dict " + std::to_string(c.dict);
        Bytes alone = alone_encode(plain, c.lc, c.lp, c.pb, c.dict);
        // For lc 3, lp 0, pb 2 this is (2 * 5 + 0) * 9 + 3 = 93.
        ASSERT_EQ(alone[0], (c.pb * 5 + c.lp) * 9 + c.lc);
        auto decoded = LZMA4::Decompress(alone);
        ASSERT_TRUE(decoded.is_ok()) << label << ": " << decoded.error().message;
        EXPECT_EQ(*decoded, plain) << label;

        // The same stream with its exact length written in: the end marker is never reached.
        set_length(alone, plain.size());
        decoded = LZMA4::Decompress(alone);
        ASSERT_TRUE(decoded.is_ok()) << label << ": " << decoded.error().message;
        EXPECT_EQ(*decoded, plain) << label;

        tools::LzmaSettings settings;
        settings.lc = c.lc, settings.lp = c.lp, settings.pb = c.pb, settings.dict_size = c.dict;
        decoded = LZMA4::Decompress(encode(plain, settings));
        ASSERT_TRUE(decoded.is_ok()) << label << ": " << decoded.error().message;
        EXPECT_EQ(*decoded, plain) << label;
    }
}

TEST(LZMA4, ShortLengthFieldGivesExactlyThatManyBytes)
{
    Bytes plain = sample(50000, 3);
    // One container ends without a marker and the other with one; in both the decoder must stop at
    // the length field. Each pass overwrites all eight length bytes, so earlier passes leave no
    // trace. Length 0 is a success with no bytes.
    for (Bytes container : {encode(plain), alone_encode(plain, 3, 0, 2, 1u << 22)}) {
        for (uint64_t length : {uint64_t(0), uint64_t(1), uint64_t(777), uint64_t(49999)}) {
            set_length(container, length);
            auto decoded = LZMA4::Decompress(container);
            ASSERT_TRUE(decoded.is_ok()) << length << ": " << decoded.error().message;
            EXPECT_EQ(*decoded, Bytes(plain.begin(), plain.begin() + long(length)));
        }
    }
}

TEST(LZMA4, ShortInputIsNotAValidStream)
{
    Bytes container = encode(sample(100));
    // All three sizes are below the 13-byte header; 12 misses it by one byte.
    for (size_t size : {size_t(0), size_t(5), size_t(12)}) {
        auto decoded = LZMA4::Decompress(std::span(container.data(), size));
        ASSERT_TRUE(decoded.is_error());
        EXPECT_EQ(decoded.error().message, "Input stream is not valid");

        std::istringstream stream(std::string(container.begin(), container.begin() + long(size)));
        auto streamed = LZMA4::Decompress(stream);
        ASSERT_TRUE(streamed.is_error());
        EXPECT_EQ(streamed.error().message, "Input stream is not valid");
    }
}

TEST(LZMA4, StreamFormReadsTheWholeStream)
{
    Bytes plain = sample(20000, 5);
    Bytes container = encode(plain);
    std::istringstream stream(std::string(container.begin(), container.end()));
    auto decoded = LZMA4::Decompress(stream);
    ASSERT_TRUE(decoded.is_ok()) << decoded.error().message;
    EXPECT_EQ(*decoded, plain);
}

TEST(LZMA4, BadHeadersFailWithAClearError)
{
    Bytes plain = sample(3000, 9);
    Bytes good = encode(plain);
    // The largest valid properties byte is (4 * 5 + 4) * 9 + 8 = 224, so 225 is the first invalid
    // one. The value 8 is valid by that formula but means lc 8 with lp 0, which breaks the sum
    // limit. The huge length is one byte above 512 MiB.
    struct Case {
        char const* what;
        std::function<void(Bytes&)> damage;
        char const* message_start;
    } cases[] = {
        {"properties byte", [](Bytes& b) { b[0] = 225; }, "LZMA4: invalid properties byte 0xE1"},
        {"lc + lp", [](Bytes& b) { b[0] = 8; }, "LZMA4: lc + lp above 4"},
        {"huge length", [](Bytes& b) { set_length(b, (uint64_t(512) << 20) + 1); }, "LZMA4: declared length 536870913"},
        {"longer than the stream", [&](Bytes& b) { set_length(b, plain.size() + 1); }, "LZMA4: the stream"},
        {"cut off", [](Bytes& b) { b.resize(b.size() / 2); }, "LZMA4: "},
        {"unknown length without end marker", [](Bytes& b) { set_length(b, ~uint64_t(0)); }, "LZMA4: "},
        {"garbage after the header", [](Bytes& b) { std::fill(b.begin() + 13, b.end(), 0xFF); }, "LZMA4: "},
    };
    for (auto const& c : cases) {
        // Each case damages a fresh copy, so faults do not add up.
        Bytes damaged = good;
        c.damage(damaged);
        auto decoded = LZMA4::Decompress(damaged);
        ASSERT_TRUE(decoded.is_error()) << c.what;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(decoded.error().message.rfind(c.message_start, 0), 0u) << c.what << ": " << decoded.error().message;
    }
}

// Only the dictionary field changes. No match in 1000 bytes of content can reach back further than
// that content, so the decoded bytes must stay the same.
TEST(LZMA4, HugeDictionaryInTheHeaderCostsOnlyTheContent)
{
    Bytes plain = sample(1000, 11);
    Bytes container = encode(plain);
    for (int i = 1; i <= 4; ++i)
        container[size_t(i)] = 0xFF; // a 4 GiB dictionary
    auto decoded = LZMA4::Decompress(container);
    ASSERT_TRUE(decoded.is_ok()) << decoded.error().message;
    EXPECT_EQ(*decoded, plain);
}

TEST(LZMA4, FlippedBytesFailOrGiveTheDeclaredLength)
{
    Bytes plain = sample(4000, 13);
    Bytes good = encode(plain);
    int failures = 0, stream_bytes = 0;
    for (size_t i = 0; i < good.size(); ++i) {
        // Each byte is tried twice, once with its lowest and once with its highest bit flipped.
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80)}) {
            Bytes damaged = good;
            damaged[i] ^= mask;
            auto decoded = LZMA4::Decompress(damaged);
            if (decoded.is_ok()) {
                // The length is read back from the damaged header because the flip may have hit
                // that field. 4000 is 0xFA0, and flipping the top bit of its low byte gives 0xF20,
                // so 3872 bytes are then correct.
                uint64_t length = 0;
                for (int k = 7; k >= 0; --k)
                    length = length << 8 | damaged[5 + size_t(k)];
                EXPECT_EQ(decoded->size(), length) << "byte " << i;
            }
            // Header flips are left out of the count, as a changed dictionary size can be
            // harmless, and so is the second half of the container. The counter goes up once per
            // flip, so twice per byte.
            if (i >= 13 && i < good.size() / 2) {
                ++stream_bytes;
                failures += decoded.is_error();
            }
        }
    }
    // Without a checksum not every flip can be noticed, but a flip early in the stream
    // throws the decoder off and it fails.
    EXPECT_GT(failures, stream_bytes * 9 / 10) << failures << " of " << stream_bytes;
}
