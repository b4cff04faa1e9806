#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace engine {

void SampleBuffer::prepare(int width, int height, int samples, DepthBuffer depth)
{
    m_samples = samples == 4 ? 4 : 1;
    size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * size_t(m_samples);
    size_t pixels = count / size_t(m_samples);
    if (m_samples > 1) {
        m_colors.resize(count);
        if (m_expanded.size() != pixels)
            m_expanded.assign(pixels, 0);
    } else {
        m_colors = {};
        m_expanded = {};
    }
    if (depth == DepthBuffer::Depth)
        m_depth.resize(count, 1.0f);
    else
        m_depth = {};
}

void SampleBuffer::forget_samples() { std::fill(m_expanded.begin(), m_expanded.end(), uint8_t(0)); }

RasterTarget SampleBuffer::view(Image& pixels)
{
    RasterTarget t;
    t.width = pixels.width();
    t.height = pixels.height();
    t.samples = m_samples;
    t.pixels = pixels.data();
    t.sample_colors = m_samples > 1 ? m_colors.data() : nullptr;
    t.expanded = m_samples > 1 ? m_expanded.data() : nullptr;
    t.depth = m_depth.empty() ? nullptr : m_depth.data();
    return t;
}

RenderTarget::RenderTarget(int width, int height, int samples, DepthBuffer depth)
    : m_texture(Texture::create(width, height)), m_samples(samples == 4 ? 4 : 1), m_depth(depth)
{
    m_buffer.prepare(this->width(), this->height(), m_samples, m_depth);
}

void RenderTarget::set_samples(int samples)
{
    m_samples = samples == 4 ? 4 : 1;
    m_buffer.prepare(width(), height(), m_samples, m_depth);
}

void RenderTarget::resize(int width, int height)
{
    m_texture->image().resize(width, height);
    m_buffer.prepare(this->width(), this->height(), m_samples, m_depth);
}

void RenderTarget::clear(Color32 color)
{
    m_texture->image().fill(color);
    RasterTarget t = raster_target();
    size_t n = m_texture->image().pixel_count() * size_t(t.samples);
    if (t.expanded)
        std::fill_n(t.expanded, m_texture->image().pixel_count(), uint8_t(0));
    if (t.depth)
        std::fill(t.depth, t.depth + n, 1.0f);
}

RasterTarget RenderTarget::raster_target()
{
    m_texture->mark_changed();
    return m_buffer.view(m_texture->image());
}

} // namespace engine
