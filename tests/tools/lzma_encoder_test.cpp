/*
 * Checks tools::lzma_encode with two decoders: liblzma's raw decoder, set up by strict_decode to
 * reject an end marker, and the app's own LZMA4::Decompress. The container they share is a 13-byte
 * header (one properties byte, four of dictionary size, eight of length) followed by the raw
 * stream. Small settings changes show which streams each decoder accepts.
 */
#include "tools/lzma/LzmaEncoder.h"

#include "app/LZMA4.h"

#include <gtest/gtest.h>
#include <lzma.h>

using engine::Bytes;

namespace {

// Decodes with the exact size and the end marker forbidden: fails on a stream that has one,
// and on a stream whose range coder is not flushed at exactly `size` bytes.
lzma_ret strict_decode(Bytes const& container, uint64_t size, Bytes& out)
{
    lzma_options_lzma opt{};
    uint8_t props = container[0];
    // The byte packs (pb * 5 + lp) * 9 + lc: 0x5D is 93, so lc is 93 % 9 = 3, lp is 10 % 5 = 0 and
    // pb is 93 / 45 = 2.
    opt.lc = props % 9, opt.lp = props / 9 % 5, opt.pb = props / 45;
    opt.dict_size = uint32_t(container[1] | container[2] << 8 | container[3] << 16 | uint32_t(container[4]) << 24);
    lzma_set_ext_size(opt, size);
    // Without the flag that allows an end marker, the decoder treats one as a data error when the
    // size is known.
    opt.ext_flags = 0;
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream strm = LZMA_STREAM_INIT;
    lzma_ret ret = lzma_raw_decoder(&strm, filters);
    if (ret != LZMA_OK)
        return ret;
    // The 16 spare bytes keep a full output buffer from being what ends the decode.
    out.assign(size + 16, 0);
    // Skips the header, so the container must hold at least 13 bytes.
    strm.next_in = container.data() + 13;
    strm.avail_in = container.size() - 13;
    strm.next_out = out.data();
    strm.avail_out = out.size();
    do
        ret = lzma_code(&strm, LZMA_FINISH);
    while (ret == LZMA_OK);
    out.resize(strm.total_out);
    bool all_input = strm.avail_in == 0;
    lzma_end(&strm);
    // A clean end with input left over also counts as an error, which catches trailing bytes.
    return ret == LZMA_STREAM_END && !all_input ? LZMA_DATA_ERROR : ret;
}

} // namespace

TEST(LzmaEncoder, WritesThePackagerHeader)
{
    std::string plain(70000, 'a');
    // Every seventh byte varies, in a pattern that repeats after 7 * 23 = 161 bytes, so the text
    // is not uniform yet still compresses well.
    for (size_t i = 0; i < plain.size(); i += 7)
        plain[i] = char('a' + i % 23);
    auto container = tools::lzma_encode(plain);
    ASSERT_TRUE(container.is_ok()) << container.error().message;
    // Both numbers are little-endian: 00 00 40 00 is a 4 MiB dictionary, and 70 11 01 is 0x011170,
    // the 70000 bytes of input.
    Bytes const expected_header = {0x5D, 0x00, 0x00, 0x40, 0x00, 0x70, 0x11, 0x01, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(container->begin(), container->begin() + 13), expected_header);
    EXPECT_LT(container->size(), plain.size() / 4);
}

TEST(LzmaEncoder, WritesNoEndMarker)
{
    std::string plain = "colour by number, colour by number, colour by number";
    auto bare = tools::lzma_encode(plain);
    tools::LzmaSettings marked_settings;
    marked_settings.end_marker = true;
    auto marked = tools::lzma_encode(plain, marked_settings);
    ASSERT_TRUE(bare.is_ok() && marked.is_ok());

    Bytes out;
    EXPECT_EQ(strict_decode(*bare, plain.size(), out), LZMA_STREAM_END);
    EXPECT_EQ(std::string(out.begin(), out.end()), plain);
    // The same text with a marker must fail here, which shows that the success above really proves
    // the marker's absence.
    EXPECT_EQ(strict_decode(*marked, plain.size(), out), LZMA_DATA_ERROR);
    EXPECT_GT(marked->size(), bare->size());

    auto decoded = LZMA4::Decompress(*marked);
    ASSERT_TRUE(decoded.is_ok());
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
}

TEST(LzmaEncoder, UnknownLengthNeedsTheEndMarker)
{
    tools::LzmaSettings settings;
    settings.unknown_length = true;
    // With neither a length nor a marker a decoder could not tell where the data ends, so the
    // encoder must refuse.
    EXPECT_TRUE(tools::lzma_encode("x", settings).is_error());
    settings.end_marker = true;
    auto container = tools::lzma_encode("xyz", settings);
    ASSERT_TRUE(container.is_ok());
    // Eight 0xFF bytes in the length field are the .lzma format's way of saying the size is
    // unknown.
    EXPECT_EQ(Bytes(container->begin() + 5, container->begin() + 13), Bytes(8, 0xFF));
    auto decoded = LZMA4::Decompress(*container);
    ASSERT_TRUE(decoded.is_ok()) << decoded.error().message;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), "xyz");
}
