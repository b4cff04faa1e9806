#pragma once
// Texture sampling shared by Image and the rasteriser's inner loops. Texture coordinates have
// their origin at the bottom-left of the image; rows are stored top first (see Image.h).

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::detail {

// floor() into an int, safe for NaN and for coordinates far outside any image.
inline int floor_to_int(float v)
{
    if (!(v > -1e9f && v < 1e9f))
        return 0;
    int i = int(v);
    return float(i) > v ? i - 1 : i;
}

// An image prepared for sampling in an inner loop.
struct TexView {
    uint32_t const* pixels = nullptr; // rows top first
    uint8_t const* alpha = nullptr;   // instead, for alpha textures: white with this coverage
    int w = 0, h = 0;
    float fw = 0, fh = 0;
    bool repeat = false;
    bool bilinear = false;

    static TexView of(Image const& image, FilterMode filter, WrapMode wrap)
    {
        TexView t;
        t.pixels = reinterpret_cast<uint32_t const*>(image.data());
        t.w = image.width();
        t.h = image.height();
        t.fw = float(t.w);
        t.fh = float(t.h);
        t.repeat = wrap == WrapMode::Repeat;
        t.bilinear = filter == FilterMode::Bilinear;
        return t;
    }

    static TexView of(Texture const& texture)
    {
        if (!texture.is_alpha())
            return of(texture.image(), texture.filter(), texture.wrap());
        TexView t;
        t.alpha = texture.alpha();
        t.w = texture.width();
        t.h = texture.height();
        t.fw = float(t.w);
        t.fh = float(t.h);
        t.repeat = texture.wrap() == WrapMode::Repeat;
        t.bilinear = texture.filter() == FilterMode::Bilinear;
        return t;
    }

    [[gnu::always_inline]] uint32_t at(size_t i) const
    {
        return alpha ? (uint32_t(alpha[i]) << 24) | 0x00ffffffu : pixels[i];
    }

    [[gnu::always_inline]] int wrap(int i, int n) const
    {
        if (repeat) {
            if (unsigned(i) < unsigned(n))
                return i;
            i %= n;
            return i < 0 ? i + n : i;
        }
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    }

    // Texel (x, j) with j counted from the bottom row.
    [[gnu::always_inline]] uint32_t texel(int x, int j) const { return at(size_t(h - 1 - j) * size_t(w) + size_t(x)); }

    [[gnu::always_inline]] uint32_t sample_bits(Vec2 uv) const
    {
        if (!bilinear)
            return texel(wrap(floor_to_int(uv.x * fw), w), wrap(floor_to_int(uv.y * fh), h));
        float tx = uv.x * fw - 0.5f;
        float ty = uv.y * fh - 0.5f;
        // Two channels per 32-bit word (red and blue, green and alpha), 16 bits each, so that
        // one multiply weighs two channels; each stage rounds to 8 bits.
        auto mix = [](uint32_t p, uint32_t q, uint32_t t) {
            uint32_t rb = ((p & 0x00ff00ffu) * (256 - t) + (q & 0x00ff00ffu) * t + 0x00800080u) >> 8;
            uint32_t ga = (((p >> 8) & 0x00ff00ffu) * (256 - t) + ((q >> 8) & 0x00ff00ffu) * t + 0x00800080u) >> 8;
            return (rb & 0x00ff00ffu) | ((ga & 0x00ff00ffu) << 8);
        };
        // Inside the image no texel needs wrapping: the common case, taken without calls.
        if (tx >= 0 && ty >= 0) {
            int x0 = int(tx), y0 = int(ty);
            if (x0 < w - 1 && y0 < h - 1) {
                uint32_t fx = uint32_t((tx - float(x0)) * 256.0f), fy = uint32_t((ty - float(y0)) * 256.0f);
                fx = fx > 255 ? 255 : fx;
                fy = fy > 255 ? 255 : fy;
                size_t lower = size_t(h - 1 - y0) * size_t(w) + size_t(x0);
                size_t upper = lower - size_t(w);
                return mix(mix(at(lower), at(lower + 1), fx), mix(at(upper), at(upper + 1), fx), fy);
            }
        }
        int x0 = floor_to_int(tx);
        int y0 = floor_to_int(ty);
        int fx = int((tx - float(x0)) * 256.0f);
        int fy = int((ty - float(y0)) * 256.0f);
        fx = fx < 0 ? 0 : (fx > 255 ? 255 : fx);
        fy = fy < 0 ? 0 : (fy > 255 ? 255 : fy);
        int x1 = wrap(x0 + 1, w), y1 = wrap(y0 + 1, h);
        x0 = wrap(x0, w);
        y0 = wrap(y0, h);
        uint32_t lo = mix(texel(x0, y0), texel(x1, y0), uint32_t(fx));
        uint32_t hi = mix(texel(x0, y1), texel(x1, y1), uint32_t(fx));
        return mix(lo, hi, uint32_t(fy));
    }

    [[gnu::always_inline]] Color32 sample(Vec2 uv) const { return std::bit_cast<Color32>(sample_bits(uv)); }
};

// a * b / 255, rounded, for 8-bit channels.
inline uint8_t mul8(unsigned a, unsigned b)
{
    unsigned t = a * b + 128;
    return uint8_t((t + (t >> 8)) >> 8);
}

inline Color32 mul(Color32 a, Color32 b) { return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b), mul8(a.a, b.a)}; }

} // namespace engine::detail
