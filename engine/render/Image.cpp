/*
 * Holds pixels as one flat array of rows and treats a non-positive size as an empty image.
 * Sampling goes through a temporary TexView over the pixels, after the empty case has been
 * answered with transparent black.
 */
#include "engine/render/Image.h"

#include "engine/render/detail/Fill.h"
#include "engine/render/detail/Sample.h"

#include <algorithm>

namespace engine {

Image::Image(int width, int height, Color32 fill)
{
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
    m_pixels.assign(pixel_count(), fill);
}

void Image::resize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        m_width = m_height = 0;
        m_pixels.clear();
        return;
    }
    m_width = width;
    m_height = height;
    // Keeps pixels by array index, not by position: going from 4 to 2 wide moves the pixel at (0,
    // 1) to (0, 2).
    m_pixels.resize(pixel_count());
}

void Image::fill(Color32 color) { detail::fill_pixels(m_pixels.data(), m_pixels.size(), color); }

Color32 Image::sample_point(Vec2 uv, WrapMode wrap) const
{
    if (is_empty())
        return {0, 0, 0, 0};
    return detail::TexView::of(*this, FilterMode::Point, wrap).sample(uv);
}

Color32 Image::sample_bilinear(Vec2 uv, WrapMode wrap) const
{
    if (is_empty())
        return {0, 0, 0, 0};
    return detail::TexView::of(*this, FilterMode::Bilinear, wrap).sample(uv);
}

Image Image::cropped(int x, int y, int width, int height) const
{
    // The rectangle is clipped, so the result may be smaller than asked: on a 10 wide image, x =
    // -2 with width 5 gives columns 0 to 2.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, m_width), y1 = std::min(y + height, m_height);
    if (x1 <= x0 || y1 <= y0)
        return {};
    Image out(x1 - x0, y1 - y0);
    for (int r = y0; r < y1; ++r)
        std::copy_n(row(r) + x0, x1 - x0, out.row(r - y0));
    return out;
}

void Image::flip_vertically()
{
    // With an odd height the middle row stays put, and an empty image swaps nothing.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(row(top), row(top) + m_width, row(bottom));
}

} // namespace engine
