/*
 * Builds textures from pixels, coverage bytes or encoded images, reads them back, and generates
 * the dissolve map. A texture is in alpha mode exactly while its alpha width is above zero, and
 * resize_alpha() is what moves it in and out of that mode. Changes of content end in
 * mark_changed(), whose new version is what renderers compare.
 */
#include "engine/render/Texture.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/detail/Sample.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Texture> Texture::create(int width, int height, Color32 fill)
{
    return std::make_shared<Texture>(Image(width, height, fill));
}

std::shared_ptr<Texture> Texture::from_image(Image image, FilterMode filter, WrapMode wrap)
{
    return std::make_shared<Texture>(std::move(image), filter, wrap);
}

std::shared_ptr<Texture> Texture::from_alpha(int width, int height, std::span<uint8_t const> alpha)
{
    auto texture = std::make_shared<Texture>();
    texture->resize_alpha(width, height);
    // Copies no more than both sides hold: surplus input is dropped, and a short input leaves the
    // remaining pixels at 0.
    std::copy_n(alpha.begin(), std::min(alpha.size(), texture->m_alpha.size()), texture->m_alpha.begin());
    return texture;
}

void Texture::resize_alpha(int width, int height)
{
    // A size without pixels drops the coverage and ends alpha mode, so is_alpha() turns false.
    if (width <= 0 || height <= 0) {
        m_alpha = {};
        m_alpha_width = m_alpha_height = 0;
        mark_changed();
        return;
    }
    std::vector<uint8_t> resized(size_t(width) * size_t(height), 0);
    int rows = std::min(height, m_alpha_height), columns = std::min(width, m_alpha_width);
    // Copied row by row because a new width moves each row's start: going from 4 to 6 wide, row 1
    // moves from offset 4 to 6.
    for (int r = 0; r < rows; ++r)
        std::copy_n(m_alpha.data() + size_t(r) * size_t(m_alpha_width), columns,
                    resized.data() + size_t(r) * size_t(width));
    m_alpha = std::move(resized);
    m_alpha_width = width;
    m_alpha_height = height;
    m_image = {};
    mark_changed();
}

Image Texture::to_image() const
{
    if (!is_alpha())
        return m_image;
    Image image(m_alpha_width, m_alpha_height, {255, 255, 255, 0});
    for (size_t i = 0; i < m_alpha.size(); ++i)
        image.data()[i].a = m_alpha[i];
    return image;
}

Color32 Texture::sample(Vec2 uv) const
{
    if (is_empty())
        return {0, 0, 0, 0};
    return detail::TexView::of(*this).sample(uv);
}

Result<std::shared_ptr<Texture>> Texture::decode(std::span<uint8_t const> bytes)
{
    Image image = TRY(decode_image(bytes));
    return std::make_shared<Texture>(std::move(image));
}

namespace {

float hash01(uint32_t x, uint32_t y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so the same cell and seed give the same value
    // everywhere; the low 16 bits map to 0..1, both ends included.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise on a grid of `cells` per side, periodic so the texture tiles.
float value_noise(float x, float y, int cells, uint32_t seed)
{
    float fx = x * float(cells), fy = y * float(cells);
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - float(ix), ty = fy - float(iy);
    // Smoothstep has zero slope at 0 and 1, so neighbouring cells join without a crease; 0.25
    // becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range: with 8 cells, -1 becomes 7 and 8
        // becomes 0, which closes the seam.
        return hash01(uint32_t((i % cells + cells) % cells), uint32_t((j % cells + cells) % cells), seed);
    };
    float a = lerp(at(ix, iy), at(ix + 1, iy), tx);
    float b = lerp(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
    return lerp(a, b, ty);
}

} // namespace

std::shared_ptr<Texture> make_dissolve_texture(int size, uint32_t seed)
{
    size = std::max(size, 2);
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
            float noise = value_noise(u, v, 8, seed) * 0.6f + value_noise(u, v, 16, seed + 1) * 0.4f;
            // With noise at its mean of 0.5, the centre (d = 0) gives 0.925 and the middle of an
            // edge (d = 1) 0.075. Noise shifts that by up to 0.15 either way, so the clamp is
            // needed before the conversion to a byte.
            float t = clamp01((1.0f - d) * 0.85f + (noise - 0.5f) * 0.3f + 0.075f);
            uint8_t b = uint8_t(std::lround(t * 255.0f));
            image.set_pixel(x, y, {b, b, b, 255});
        }
    }
    return std::make_shared<Texture>(std::move(image), FilterMode::Bilinear, WrapMode::Repeat);
}

} // namespace engine
