#pragma once
// Texture sampling shared by Image and the rasteriser's inner loops. Texture coordinates have
// their origin at the bottom-left of the image; rows are stored top first (see Image.h).

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <cmath>
#include <cstdint>

namespace engine::detail {

// floor() into an int, safe for NaN and for coordinates far outside any image.
inline int floor_to_int(float v)
{
    if (!(v > -1e9f && v < 1e9f))
        return 0;
    return int(std::floor(v));
}

inline int wrap_index(int i, int n, WrapMode wrap)
{
    if (wrap == WrapMode::Repeat) {
        i %= n;
        return i < 0 ? i + n : i;
    }
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

inline Color32 sample_point(Color32 const* pixels, int w, int h, Vec2 uv, WrapMode wrap)
{
    int x = wrap_index(floor_to_int(uv.x * float(w)), w, wrap);
    int j = wrap_index(floor_to_int(uv.y * float(h)), h, wrap); // row counted from the bottom
    return pixels[size_t(h - 1 - j) * size_t(w) + size_t(x)];
}

inline Color32 sample_bilinear(Color32 const* pixels, int w, int h, Vec2 uv, WrapMode wrap)
{
    float tx = uv.x * float(w) - 0.5f;
    float ty = uv.y * float(h) - 0.5f;
    int x0 = floor_to_int(tx);
    int y0 = floor_to_int(ty);
    int fx = int((tx - float(x0)) * 256.0f);
    int fy = int((ty - float(y0)) * 256.0f);
    fx = fx < 0 ? 0 : (fx > 256 ? 256 : fx);
    fy = fy < 0 ? 0 : (fy > 256 ? 256 : fy);
    int x1 = wrap_index(x0 + 1, w, wrap);
    int y1 = wrap_index(y0 + 1, h, wrap);
    x0 = wrap_index(x0, w, wrap);
    y0 = wrap_index(y0, h, wrap);
    Color32 const* r0 = pixels + size_t(h - 1 - y0) * size_t(w);
    Color32 const* r1 = pixels + size_t(h - 1 - y1) * size_t(w);
    uint8_t const* c00 = &r0[x0].r;
    uint8_t const* c10 = &r0[x1].r;
    uint8_t const* c01 = &r1[x0].r;
    uint8_t const* c11 = &r1[x1].r;
    uint8_t out[4];
    for (int c = 0; c < 4; ++c) {
        int lo = c00[c] * (256 - fx) + c10[c] * fx;
        int hi = c01[c] * (256 - fx) + c11[c] * fx;
        out[c] = uint8_t((lo * (256 - fy) + hi * fy + 32768) >> 16);
    }
    return {out[0], out[1], out[2], out[3]};
}

// a * b / 255, rounded, for 8-bit channels.
inline uint8_t mul8(unsigned a, unsigned b)
{
    unsigned t = a * b + 128;
    return uint8_t((t + (t >> 8)) >> 8);
}

inline Color32 mul(Color32 a, Color32 b)
{
    return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b), mul8(a.a, b.a)};
}

} // namespace engine::detail
