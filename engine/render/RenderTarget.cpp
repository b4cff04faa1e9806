/*
 * Owns the memory behind a drawing target and hands it out as a RasterTarget of raw pointers.
 * SampleBuffer holds the per-sample colours, the per-pixel flags and the depth; RenderTarget pairs
 * one with a Texture that receives the resolved colour. Each change of size or sample count goes
 * through prepare(), which may free old buffers, so views taken earlier must not be used after it.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

void SampleBuffer::Free::operator()(void* p) const { std::free(p); }

void SampleBuffer::prepare(int width, int height, int samples, DepthBuffer depth)
{
    m_samples = samples == 4 ? 4 : 1;
    size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    size_t count = pixels * size_t(m_samples);
    if (m_samples > 1 && pixels > 0) {
        // Samples are read only where a pixel's flag is set, and setting it writes them: they need
        // no first value. The flags start at zero from calloc, which leaves fresh pages untouched.
        if (m_sample_count != count) {
            m_colors.reset(static_cast<Color32*>(std::malloc(count * sizeof(Color32))));
            m_sample_count = m_colors ? count : 0;
        }
        // Buffers are kept while their counts match, so a repeated prepare() leaves the flags as
        // they were; forget_samples() zeroes them.
        if (m_pixel_count != pixels) {
            m_expanded.reset(static_cast<uint8_t*>(std::calloc(pixels, 1)));
            m_pixel_count = m_expanded ? pixels : 0;
        }
        if (!m_colors || !m_expanded) {
            Log::error("render: no memory for a " + std::to_string(width) + "x" + std::to_string(height)
                       + " sample buffer; drawn with one sample");
            // Falling back to one sample before the depth is sized keeps depth and view()
            // consistent with the colours.
            release();
            m_samples = 1;
        }
    } else {
        release();
    }
    // Only entries added by the resize get 1.0; kept ones hold their old depth until a clear.
    if (depth == DepthBuffer::Depth)
        m_depth.resize(pixels * size_t(m_samples), 1.0f);
    else
        m_depth = {};
}

void SampleBuffer::release()
{
    m_colors.reset();
    m_expanded.reset();
    m_sample_count = m_pixel_count = 0;
}

void SampleBuffer::forget_samples()
{
    if (m_expanded)
        std::memset(m_expanded.get(), 0, m_pixel_count);
}

RasterTarget SampleBuffer::view(Image& pixels)
{
    RasterTarget t;
    t.width = pixels.width();
    t.height = pixels.height();
    t.samples = m_samples;
    t.pixels = pixels.data();
    t.sample_colors = m_samples > 1 ? m_colors.get() : nullptr;
    t.expanded = m_samples > 1 ? m_expanded.get() : nullptr;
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
    // Counts by the view's samples, not m_samples, which stays 4 after the fallback to one and
    // would overrun the depth. Zeroed flags make the old sample colours unread, so those need no
    // fill.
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
