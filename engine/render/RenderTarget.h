#pragma once
// RenderTarget: an off-screen target that cameras and painters draw into, with 1 or 4 samples
// per pixel and an optional depth buffer. Its resolved colour is a Texture that raw images and
// materials can show directly; read_pixels() copies it out. Writing pixels straight into the
// texture is fine on a 1-sample target; on a 4-sample one, draw with a Painter instead (edge
// pixels keep their samples, and the next flush resolves over such writes).

#include "engine/render/DrawRecord.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/Texture.h"

#include <memory>
#include <utility>

namespace engine {

class RenderTarget {
public:
    // Samples other than 4 mean 1.
    RenderTarget(int width, int height, int samples = 1, DepthBuffer depth = DepthBuffer::None);
    static std::shared_ptr<RenderTarget> create(int width, int height, int samples = 1,
                                                DepthBuffer depth = DepthBuffer::None)
    {
        return std::make_shared<RenderTarget>(width, height, samples, depth);
    }

    int width() const { return m_texture->width(); }
    int height() const { return m_texture->height(); }
    int samples() const { return m_samples; }
    bool has_depth() const { return m_depth == DepthBuffer::Depth; }
    void set_samples(int samples);
    void resize(int width, int height);

    // The resolved colour; the same texture object for the target's whole life.
    std::shared_ptr<Texture> const& texture() const { return m_texture; }
    Image const& image() const { return std::as_const(*m_texture).image(); }
    Image read_pixels() const { return image(); }

    // Clears every sample (and depth) at once.
    void clear(Color32 color);

    // For drawing: counts as a change of the texture.
    RasterTarget raster_target();

    // What the last camera render left here (see SceneRenderer::render_tracked).
    CameraRecord& render_record() { return m_record; }

private:
    std::shared_ptr<Texture> m_texture;
    SampleBuffer m_buffer;
    int m_samples = 1;
    DepthBuffer m_depth = DepthBuffer::None;
    CameraRecord m_record;
};

} // namespace engine
