#include "app/LZMA4.h"

#include <lzma.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

using engine::Bytes;
using engine::make_error;
using engine::Result;

namespace {

engine::Error decoder_error(lzma_ret ret, uint64_t produced)
{
    switch (ret) {
    case LZMA_OPTIONS_ERROR:
        return make_error("LZMA4: the decoder refused the properties");
    case LZMA_DATA_ERROR:
        return make_error("LZMA4: damaged stream after " + std::to_string(produced) + " bytes");
    case LZMA_BUF_ERROR:
        return make_error("LZMA4: the stream is cut off after " + std::to_string(produced) + " bytes");
    case LZMA_MEM_ERROR:
        return make_error("LZMA4: out of memory");
    default:
        return make_error("LZMA4: decoder error " + std::to_string(int(ret)));
    }
}

uint64_t read_le(uint8_t const* p, int n)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// Large outputs are fresh memory that is touched once from start to end; huge pages spare most of
// the page faults (a hint the kernel may ignore).
void advise_huge_pages(void* data, uint64_t size)
{
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    if (size < 4 * huge)
        return;
    uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

struct Decoder {
    lzma_stream strm = LZMA_STREAM_INIT;
    ~Decoder() { lzma_end(&strm); }
};

} // namespace

Result<Bytes> LZMA4::Decompress(std::span<uint8_t const> src)
{
    if (src.size() < HeaderSize)
        return make_error("Input stream is not valid");

    unsigned props = src[0];
    if (props >= 9 * 5 * 5) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "LZMA4: invalid properties byte 0x%02X", props);
        return make_error(buf);
    }
    lzma_options_lzma options{};
    options.lc = props % 9;
    options.lp = props / 9 % 5;
    options.pb = props / 45;
    if (options.lc + options.lp > LZMA_LCLP_MAX)
        return make_error("LZMA4: lc + lp above " + std::to_string(LZMA_LCLP_MAX) + " is not supported (lc "
                          + std::to_string(options.lc) + ", lp " + std::to_string(options.lp) + ")");
    uint64_t dict_size = read_le(src.data() + 1, 4);
    uint64_t length = read_le(src.data() + 5, 8);
    bool known = length != UnknownLength;
    if (known && length > MaxPlainSize)
        return make_error("LZMA4: declared length " + std::to_string(length) + " is above the limit of "
                          + std::to_string(MaxPlainSize) + " bytes");

    // A dictionary as large as the whole output is enough: no match reaches further back than
    // what was produced. So a header that asks for 4 GiB costs no more than its content.
    uint64_t cap = known ? length : MaxPlainSize;
    options.dict_size = uint32_t(std::clamp<uint64_t>(std::min(dict_size, cap), LZMA_DICT_SIZE_MIN, UINT32_MAX));

    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Decoder decoder;
    lzma_stream& strm = decoder.strm;
    if (lzma_ret ret = lzma_raw_decoder(&strm, filters); ret != LZMA_OK)
        return decoder_error(ret, 0);

    strm.next_in = src.data() + HeaderSize;
    strm.avail_in = src.size() - HeaderSize;

    // The output grows towards L (or the limit, for an unknown length) as the stream proves it
    // holds that much: a few bytes that declare 500 MB cost no 500 MB. The raw decoder is told no
    // size; it stops because the output is full at L bytes, so a length field shorter than the
    // stream gives exactly L bytes.
    uint64_t limit = known ? length : MaxPlainSize;
    Bytes out;
    auto grow = [&](uint64_t size) {
        out.reserve(size);
        advise_huge_pages(out.data(), size);
        out.resize(size);
        strm.next_out = out.data() + strm.total_out;
        strm.avail_out = out.size() - strm.total_out;
    };
    grow(std::min(limit, std::max<uint64_t>(uint64_t(src.size()) * 8, 1 << 20)));
    for (;;) {
        if (strm.avail_out == 0) {
            if (strm.total_out == limit) {
                if (known)
                    return out;
                return make_error("LZMA4: the content is above the limit of " + std::to_string(MaxPlainSize)
                                  + " bytes");
            }
            grow(std::min(limit, uint64_t(out.size()) * 2));
        }
        lzma_ret ret = lzma_code(&strm, LZMA_FINISH);
        if (known && strm.total_out == length)
            return out;
        if (ret == LZMA_STREAM_END) {
            if (known)
                return make_error("LZMA4: the stream ends after " + std::to_string(strm.total_out) + " of "
                                  + std::to_string(length) + " bytes");
            out.resize(strm.total_out);
            return out;
        }
        if (ret != LZMA_OK)
            return decoder_error(ret, strm.total_out);
    }
}

Result<Bytes> LZMA4::Decompress(std::istream& src)
{
    Bytes bytes(HeaderSize);
    src.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(HeaderSize));
    if (size_t(src.gcount()) < HeaderSize)
        return make_error("Input stream is not valid");
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(src), std::istreambuf_iterator<char>());
    return Decompress(std::span<uint8_t const>(bytes));
}
