/*
 * Turns the flat package bytes into names and texts in one forward pass. The length table is
 * checked and then read beside the records, with pos marking the start of the next record; the
 * first broken rule ends the decoding with an error and no partial result.
 */
#include "content/JsonPackage.h"

#include <string_view>

namespace Pelmar {

namespace {

int32_t read_i32(std::span<uint8_t const> b, size_t at)
{
    // Widened to unsigned first, so a high byte of 0x80 or more is not shifted into a sign bit.
    // The bytes 01 02 00 00 give 513.
    uint32_t v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    return int32_t(v);
}

engine::Error fail(std::string what) { return engine::make_error("JsonPackage: " + what); }

} // namespace

engine::Result<PkgInfo> JsonPackage::GetJsonFromPkg(std::span<uint8_t const> bytes)
{
    if (bytes.size() < 8)
        return fail("package shorter than its 8-byte header");
    PkgInfo info;
    info.pkgver = read_i32(bytes, 0);
    int32_t count = read_i32(bytes, 4);
    if (count < 0)
        return fail("negative entry count " + std::to_string(count));
    // Each entry needs its 8-byte length pair, so the count alone can be checked first.
    uint64_t table_end = 8 + uint64_t(count) * 8;
    if (table_end > bytes.size())
        return fail("entry count " + std::to_string(count) + " runs past the end of the package");
    info.size = count;

    uint64_t pos = table_end;
    for (int32_t k = 0; k < count; ++k) {
        int32_t name_len = read_i32(bytes, 8 + size_t(k) * 8);
        int32_t text_len = read_i32(bytes, 12 + size_t(k) * 8);
        if (name_len < 0 || text_len < 0)
            return fail("negative length in entry " + std::to_string(k));
        // Summed in 64 bits: two lengths near 2^31 cannot wrap round and slip past the check.
        uint64_t end = pos + uint64_t(name_len) + uint64_t(text_len);
        if (end > bytes.size())
            return fail("entry " + std::to_string(k) + " runs past the end of the package");
        auto const* base = reinterpret_cast<char const*>(bytes.data());
        std::string name(base + pos, size_t(name_len));
        std::string text;
        // Reserved before the assign, so that the text is copied once and keeps its spare
        // capacity.
        text.reserve(size_t(text_len) + kTextPadding);
        text.assign(base + pos + size_t(name_len), size_t(text_len));
        pos = end;
        if (info.data.count(name))
            return fail("entry name \"" + name + "\" repeats");
        // The list takes a copy first, because the next line moves the name away.
        info.list.push_back(name);
        info.data.emplace(std::move(name), std::move(text));
    }
    if (pos != bytes.size())
        return fail(std::to_string(bytes.size() - pos) + " bytes after the last entry");
    return info;
}

} // namespace Pelmar
