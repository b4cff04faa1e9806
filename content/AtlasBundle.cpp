/*
 * Turns the bytes of a sprite-atlas bundle into records and back. Parse walks the input once
 * through Reader, a cursor that refuses to read past the end, and gives up at the first field that
 * does not fit, so a caller gets either the whole list or an error. Write emits the same fields in
 * the same order through the put helpers, so a change of layout has to be made on both sides.
 */
#include "content/AtlasBundle.h"

#include <bit>
#include <cstring>

namespace {

// Holds a view, not a copy: the input bytes must outlive the reader.
class Reader {
public:
    explicit Reader(std::span<uint8_t const> b) : m_b(b) {}
    bool take(size_t n, std::span<uint8_t const>& out)
    {
        // Compared with what is left, because m_pos + n could wrap for a huge n; m_pos never
        // passes the size, so the subtraction cannot.
        if (n > m_b.size() - m_pos)
            return false;
        out = m_b.subspan(m_pos, n);
        m_pos += n;
        return true;
    }
    bool u16(uint32_t& v) { return uint_n(2, v); }
    bool u32(uint32_t& v) { return uint_n(4, v); }
    bool f32(float& v)
    {
        uint32_t u;
        if (!u32(u))
            return false;
        // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0f.
        v = std::bit_cast<float>(u);
        return true;
    }
    bool str16(std::string& s)
    {
        uint32_t n;
        std::span<uint8_t const> bytes;
        // When the length reads but the text is short, the cursor stays behind the length; Parse
        // then drops the reader.
        if (!u16(n) || !take(n, bytes))
            return false;
        s.assign(reinterpret_cast<char const*>(bytes.data()), bytes.size());
        return true;
    }
    bool at_end() const { return m_pos == m_b.size(); }

private:
    bool uint_n(size_t n, uint32_t& v)
    {
        std::span<uint8_t const> bytes;
        if (!take(n, bytes))
            return false;
        v = 0;
        // Lowest byte first, whatever the machine's own order: 34 12 gives 0x1234.
        for (size_t i = 0; i < n; ++i)
            v |= uint32_t(bytes[i]) << (8 * i);
        return true;
    }
    std::span<uint8_t const> m_b;
    size_t m_pos = 0;
};

// Appends the n low bytes of v in the order uint_n reads them: 0x1234 with n = 2 gives 34 12.
void put(std::vector<uint8_t>& out, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void put_f(std::vector<uint8_t>& out, float f) { put(out, std::bit_cast<uint32_t>(f), 4); }
void put_s(std::vector<uint8_t>& out, std::string const& s)
{
    put(out, uint32_t(s.size()), 2);
    out.insert(out.end(), s.begin(), s.end());
}

engine::Error damaged(char const* what) { return engine::make_error(std::string("AtlasBundle: ") + what); }

} // namespace

engine::Result<std::vector<AtlasRecord>> AtlasBundle::Parse(std::span<uint8_t const> bytes)
{
    // The size test comes first, so memcmp never reads beyond a short input.
    if (bytes.size() < kMagic.size() || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        return damaged("not a sprite-atlas bundle");
    Reader r(bytes.subspan(kMagic.size()));
    uint32_t count;
    if (!r.u32(count) || count > 64)
        return damaged("bad atlas count");
    std::vector<AtlasRecord> out;
    for (uint32_t a = 0; a < count; ++a) {
        AtlasRecord atlas;
        uint32_t png_len, sprites;
        std::span<uint8_t const> png;
        // The order of the conditions is the file layout: png_len must be read before take uses
        // it.
        if (!r.str16(atlas.name) || !r.u32(png_len) || !r.take(png_len, png) || !r.u32(sprites) || sprites > 65536)
            return damaged("truncated atlas header");
        // Copied, since png only points into the caller's bytes.
        atlas.png.assign(png.begin(), png.end());
        for (uint32_t s = 0; s < sprites; ++s) {
            AtlasSpriteRecord sp;
            if (!r.str16(sp.name) || !r.f32(sp.rect.x) || !r.f32(sp.rect.y) || !r.f32(sp.rect.width)
                || !r.f32(sp.rect.height) || !r.f32(sp.border.x) || !r.f32(sp.border.y) || !r.f32(sp.border.z)
                || !r.f32(sp.border.w))
                return damaged("truncated sprite record");
            atlas.sprites.push_back(std::move(sp));
        }
        out.push_back(std::move(atlas));
    }
    // Leftover bytes mean the counts do not match the data, so the result is refused.
    if (!r.at_end())
        return damaged("bytes after the last atlas");
    return out;
}

std::vector<uint8_t> AtlasBundle::Write(std::vector<AtlasRecord> const& atlases)
{
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    put(out, uint32_t(atlases.size()), 4);
    for (auto const& a : atlases) {
        put_s(out, a.name);
        put(out, uint32_t(a.png.size()), 4);
        out.insert(out.end(), a.png.begin(), a.png.end());
        put(out, uint32_t(a.sprites.size()), 4);
        for (auto const& s : a.sprites) {
            put_s(out, s.name);
            put_f(out, s.rect.x);
            put_f(out, s.rect.y);
            put_f(out, s.rect.width);
            put_f(out, s.rect.height);
            put_f(out, s.border.x);
            put_f(out, s.border.y);
            put_f(out, s.border.z);
            put_f(out, s.border.w);
        }
    }
    return out;
}
