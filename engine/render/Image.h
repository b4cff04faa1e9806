#pragma once
// Image: an RGBA8 bitmap with straight (not premultiplied) alpha, rows stored top row first as
// image files store them, so pixel(x, 0) is the top-left corner.
//
// Texture coordinates (uv) follow the engine's screen convention instead: (0, 0) is the
// bottom-left corner of the image and v grows upwards; (1, 1) is the top-right corner. Texel
// centres sit at ((i + 0.5) / width, (j + 0.5) / height).

#include "engine/core/Math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

enum class WrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Image {
public:
    Image() = default;
    // A width x height image filled with `fill`; negative sizes give an empty image.
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool is_empty() const { return m_width <= 0 || m_height <= 0; }
    size_t pixel_count() const { return size_t(m_width) * size_t(m_height); }

    // Keeps the allocation when the size shrinks or stays; contents are unspecified afterwards.
    void resize(int width, int height);
    void fill(Color32 color);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Out of range reads return transparent black; out of range writes are ignored.
    Color32 pixel(int x, int y) const { return contains(x, y) ? m_pixels[index(x, y)] : Color32{0, 0, 0, 0}; }
    void set_pixel(int x, int y, Color32 color)
    {
        if (contains(x, y))
            m_pixels[index(x, y)] = color;
    }

    Color32* data() { return m_pixels.data(); }
    Color32 const* data() const { return m_pixels.data(); }
    Color32* row(int y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    Color32 const* row(int y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }
    std::vector<Color32> const& pixels() const { return m_pixels; }
    // Raw bytes R, G, B, A per pixel, rows top first.
    uint8_t const* bytes() const { return reinterpret_cast<uint8_t const*>(m_pixels.data()); }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(m_pixels.data()); }
    size_t byte_size() const { return m_pixels.size() * sizeof(Color32); }

    // Sampling by texture coordinate (origin bottom-left). An empty image samples transparent.
    Color32 sample_point(Vec2 uv, WrapMode wrap) const;
    Color32 sample_bilinear(Vec2 uv, WrapMode wrap) const;
    Color32 sample(Vec2 uv, FilterMode filter, WrapMode wrap) const
    {
        return filter == FilterMode::Point ? sample_point(uv, wrap) : sample_bilinear(uv, wrap);
    }

    // A copy of the rectangle (clipped to the image), rows top first.
    Image cropped(int x, int y, int width, int height) const;
    // The same image upside down (for callers that hold rows bottom first).
    void flip_vertically();

    bool operator==(Image const& other) const = default;

private:
    size_t index(int x, int y) const { return size_t(y) * size_t(m_width) + size_t(x); }

    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
};

static_assert(sizeof(Color32) == 4, "Image rows are packed RGBA8");

} // namespace engine
