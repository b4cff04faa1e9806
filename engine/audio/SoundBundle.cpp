/*
 * Reads and writes a file of named sounds and decodes them into clips. parse() first reads the
 * whole index, then checks the byte ranges against each other, and copies data only when all of
 * them hold. write() lays out the same format, and clips() passes each entry to the WAV decoder
 * under a limit on the total size.
 */
#include "engine/audio/SoundBundle.h"

#include "engine/storage/Storage.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace engine {

namespace {

constexpr uint32_t kMaxEntries = 4096;

struct Reader {
    std::span<uint8_t const> bytes;
    size_t pos = 0;

    // u32() and u16() do not check the range themselves, so callers ask here first. The
    // subtraction cannot wrap as long as `pos` stays within the bytes.
    bool has(size_t n) const { return n <= bytes.size() - pos; }
    uint32_t u32()
    {
        uint8_t const* p = bytes.data() + pos;
        pos += 4;
        // Put together byte by byte, so the host's byte order does not matter: 01 02 00 00 reads
        // as 513.
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    uint16_t u16()
    {
        uint8_t const* p = bytes.data() + pos;
        pos += 2;
        return uint16_t(p[0] | p[1] << 8);
    }
};

void put_u32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

Result<SoundBundle> SoundBundle::parse(std::span<uint8_t const> bytes)
{
    // The extra 4 bytes cover the count that is read next.
    if (bytes.size() < kMagic.size() + 4 || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        return make_error("SoundBundle: not a sound bundle");
    Reader r{bytes, kMagic.size()};
    uint32_t count = r.u32();
    if (count > kMaxEntries)
        return make_error("SoundBundle: too many entries (" + std::to_string(count) + ")");
    SoundBundle bundle;
    std::set<std::string> names;
    struct Span {
        uint32_t offset, size;
        size_t entry;
    };
    std::vector<Span> spans;
    for (uint32_t i = 0; i < count; ++i) {
        if (!r.has(2))
            return make_error("SoundBundle: the index is cut off");
        uint16_t length = r.u16();
        // The 8 bytes are the offset and size after the name, so this one test covers the next
        // three reads.
        if (length == 0 || !r.has(size_t(length) + 8))
            return make_error("SoundBundle: the index is cut off or names an empty entry");
        std::string name(reinterpret_cast<char const*>(bytes.data() + r.pos), length);
        r.pos += length;
        uint32_t offset = r.u32();
        uint32_t size = r.u32();
        // Adding offset and size in 32 bits could wrap round to a small number; the first test
        // keeps the subtraction from going below zero.
        if (offset > bytes.size() || size > bytes.size() - offset)
            return make_error("SoundBundle: entry " + name + " lies past the end of the file");
        if (!names.insert(name).second)
            return make_error("SoundBundle: entry " + name + " is there twice");
        // Remembers the entry's index, because sorting the spans must not change the order of the
        // entries.
        spans.push_back({offset, size, bundle.m_entries.size()});
        bundle.m_entries.push_back({std::move(name), {}});
    }
    // Entries that share bytes would let a small file stand for many copies of itself.
    std::sort(spans.begin(), spans.end(), [](Span const& a, Span const& b) {
        // Among equal offsets the smaller size comes first, so an empty entry at 100 passes before
        // a 50-byte one at 100; after it, it would lie below the end at 150.
        return a.offset != b.offset ? a.offset < b.offset : a.size < b.size;
    });
    // Starts at the end of the index. After an entry at 100 of 50 bytes, one at 120 is refused and
    // one at 150 or later passes, so gaps are allowed.
    size_t end = r.pos;
    for (Span const& s : spans) {
        if (s.offset < end)
            return make_error("SoundBundle: entry " + bundle.m_entries[s.entry].name
                              + " overlaps the index or another entry");
        end = size_t(s.offset) + s.size;
    }
    // As no ranges overlap, the copies together are no larger than the file.
    for (Span const& s : spans)
        bundle.m_entries[s.entry].data.assign(bytes.begin() + s.offset, bytes.begin() + s.offset + s.size);
    return bundle;
}

Result<SoundBundle> SoundBundle::load(std::filesystem::path const& path)
{
    auto bytes = read_file(path);
    if (bytes.is_error())
        return make_error("SoundBundle: cannot read " + path.string());
    return parse(bytes.value());
}

std::vector<uint8_t> SoundBundle::write(std::vector<SoundBundleEntry> const& entries)
{
    // The data starts after the index, so its size is needed before the first offset is written.
    // One entry named "a.wav" gives 12 + 2 + 5 + 8 = 27.
    size_t index = kMagic.size() + 4;
    for (auto const& e : entries)
        index += 2 + e.name.size() + 8;
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    put_u32(out, uint32_t(entries.size()));
    size_t offset = index;
    for (auto const& e : entries) {
        out.push_back(uint8_t(e.name.size()));
        out.push_back(uint8_t(e.name.size() >> 8));
        out.insert(out.end(), e.name.begin(), e.name.end());
        put_u32(out, uint32_t(offset));
        put_u32(out, uint32_t(e.data.size()));
        offset += e.data.size();
    }
    // Same order as above, which is what makes the written offsets right.
    for (auto const& e : entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

std::string SoundBundle::asset_key(std::string_view name)
{
    auto slash = name.find_last_of('/');
    // The folder is cut off first, so a dot in a folder name does not count: "a.b/c" gives "c",
    // and "x.y.wav" gives "x.y".
    std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    auto dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

// Compares the full asset name, not the key. The pointer is into the bundle's own entries and must
// not outlive them.
SoundBundleEntry const* SoundBundle::find(std::string_view name) const
{
    for (auto const& e : m_entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

Result<std::vector<std::shared_ptr<AudioClip>>> SoundBundle::clips() const
{
    std::vector<std::shared_ptr<AudioClip>> out;
    size_t decoded = 0;
    for (auto const& e : m_entries) {
        // 8-bit samples decode to twice their bytes, 16-bit ones to as many.
        decoded += e.data.size() * 2;
        if (decoded > kMaxDecodedBytes)
            return make_error("SoundBundle: the clips decode to more than " + std::to_string(kMaxDecodedBytes >> 20)
                              + " MB");
        auto clip = decode_wav(e.data, asset_key(e.name));
        if (clip.is_error())
            return clip.release_error();
        out.push_back(clip.release_value());
    }
    return out;
}

} // namespace engine
