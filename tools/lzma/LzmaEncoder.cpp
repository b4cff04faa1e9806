/*
 * Compresses bytes with liblzma into the classic LZMA layout of a 13-byte header followed by the
 * raw stream. The raw encoder writes no header, so the properties, dictionary size and length are
 * put in by hand. Failures come back as error results.
 */
#include "tools/lzma/LzmaEncoder.h"

#include <string>

namespace tools {

using engine::Bytes;
using engine::make_error;

engine::Result<Bytes> lzma_encode(std::span<uint8_t const> plain, LzmaSettings const& settings)
{
    // Without a stored length, only the end marker tells a decoder where to stop.
    if (settings.unknown_length && !settings.end_marker)
        return make_error("lzma: an unknown length needs the end marker");

    lzma_options_lzma options{};
    // Returns true on failure. The preset fills every option first, so the caller's settings must
    // be applied after it.
    if (lzma_lzma_preset(&options, 6))
        return make_error("lzma: no preset");
    options.lc = settings.lc;
    options.lp = settings.lp;
    options.pb = settings.pb;
    options.dict_size = settings.dict_size;
    options.nice_len = settings.nice_len;
    options.mf = settings.match_finder;
    options.mode = settings.mode;
    options.depth = 0;
    // LZMA1EXT without the flag is the one filter that writes no end marker.
    options.ext_flags = settings.end_marker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    lzma_stream strm = LZMA_STREAM_INIT;
    if (lzma_ret ret = lzma_raw_encoder(&strm, filters); ret != LZMA_OK)
        return make_error("lzma: the encoder refused the settings (" + std::to_string(int(ret)) + ")");

    Bytes out(13);
    // Packs three settings into one byte: lc 3, lp 0 and pb 2 give (2 * 5 + 0) * 9 + 3 = 93.
    out[0] = uint8_t((settings.pb * 5 + settings.lp) * 9 + settings.lc);
    for (int i = 0; i < 4; ++i)
        out[1 + i] = uint8_t(settings.dict_size >> (8 * i));
    // All bits set is the format's sign for an unknown length. Both numbers are stored lowest byte
    // first.
    uint64_t length = settings.unknown_length ? ~uint64_t(0) : uint64_t(plain.size());
    for (int i = 0; i < 8; ++i)
        out[5 + i] = uint8_t(length >> (8 * i));

    out.resize(13 + plain.size() + plain.size() / 3 + 4096);
    strm.next_in = plain.data();
    strm.avail_in = plain.size();
    strm.next_out = out.data() + 13;
    strm.avail_out = out.size() - 13;
    for (;;) {
        lzma_ret ret = lzma_code(&strm, LZMA_FINISH);
        if (ret == LZMA_STREAM_END)
            break;
        if (ret != LZMA_OK) {
            lzma_end(&strm);
            return make_error("lzma: encoding failed (" + std::to_string(int(ret)) + ")");
        }
        // Resizing may move the buffer, so the output pointer is set again from data(), past the
        // bytes already written.
        if (strm.avail_out == 0) {
            size_t used = out.size() - strm.avail_out;
            out.resize(out.size() * 2);
            strm.next_out = out.data() + used;
            strm.avail_out = out.size() - used;
        }
    }
    // total_out counts only the stream, so the header's 13 bytes are added. It must be read before
    // lzma_end.
    out.resize(13 + strm.total_out);
    lzma_end(&strm);
    return out;
}

engine::Result<Bytes> lzma_encode(std::string_view plain, LzmaSettings const& settings)
{
    return lzma_encode(std::span(reinterpret_cast<uint8_t const*>(plain.data()), plain.size()), settings);
}

} // namespace tools
