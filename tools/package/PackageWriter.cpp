/*
 * Lays the entries out as plain bytes and compresses the result as one block. The name check runs
 * before the layout, so a repeated name costs no further work.
 */
#include "tools/package/PackageWriter.h"

#include "tools/lzma/LzmaEncoder.h"

#include <set>

namespace tools::package {

namespace {
// Shifting an unsigned copy gives low byte first on any host, negatives included: -2 is written as
// FE FF FF FF.
void put_i32(engine::Bytes& out, int32_t v)
{
    auto u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(u >> (8 * i)));
}
} // namespace

engine::Bytes layout_package(int version, std::vector<PackageEntry> const& entries)
{
    engine::Bytes out;
    // Eight bytes for version and count, then eight per entry for its lengths: one entry "a" with
    // text "{}" takes 8 + 8 + 3 = 19.
    size_t total = 8 + entries.size() * 8;
    for (auto const& e : entries)
        total += e.name.size() + e.text.size();
    out.reserve(total);
    put_i32(out, version);
    put_i32(out, int32_t(entries.size()));
    for (auto const& e : entries) {
        put_i32(out, int32_t(e.name.size()));
        put_i32(out, int32_t(e.text.size()));
    }
    // Must walk the entries in the same order as the length pairs, which are the sole guide to
    // where each string begins.
    for (auto const& e : entries) {
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.text.begin(), e.text.end());
    }
    return out;
}

engine::Result<engine::Bytes> write_package(int version, std::vector<PackageEntry> const& entries)
{
    std::set<std::string> names;
    for (auto const& e : entries) {
        if (!names.insert(e.name).second)
            return engine::make_error("PackageWriter: entry name \"" + e.name + "\" repeats");
    }
    auto plain = layout_package(version, entries);
    return tools::lzma_encode(std::span<uint8_t const>(plain));
}

} // namespace tools::package
