#pragma once
// Painter: draws 2D draw data (DrawList) and simple primitives into an Image or a RenderTarget,
// with a save and restore stack of clip rectangle, transform and group alpha. Coordinates are
// target pixels, origin bottom-left, y up; the transform maps them before the clip applies.
// Every primitive clips first and returns at once when nothing can show.
//
// Blending is source-over with straight (not premultiplied) alpha: vertex colour x texture x
// group alpha over the target; draw commands marked Additive add instead. Work is queued and drawn at flush() or when
// the Painter goes; textures named by queued draws are kept alive until then.

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Image;
class RenderTarget;

class Painter {
public:
    explicit Painter(Image& target);
    explicit Painter(RenderTarget& target);
    ~Painter();
    Painter(Painter const&) = delete;
    Painter& operator=(Painter const&) = delete;

    void save();
    void restore(); // unbalanced restores are ignored

    // Narrows the clip to the bounding box of `rect` under the current transform.
    void clip(Rect rect);
    void translate(Vec2 offset) { concat(Affine2D::translation(offset)); }
    void scale(Vec2 factors) { concat(Affine2D::scaling(factors)); }
    void concat(Affine2D const& transform);
    // Multiplies the group alpha (0..1).
    void multiply_alpha(float alpha);

    Rect clip_rect() const { return m_state.clip; } // target pixels
    Affine2D const& transform() const { return m_state.transform; }
    float group_alpha() const { return m_state.alpha; }

    // The whole target, whatever the clip.
    void clear(Color32 color);
    void fill_rect(Rect rect, Color32 color);
    void draw_texture(std::shared_ptr<Texture> const& texture, Rect rect, Rect uv = {0, 0, 1, 1},
                      Color32 tint = {255, 255, 255, 255});
    void draw(DrawList const& list);

    // Limits every later draw to the region's tiles (null: the whole target); the region must
    // stay alive until the Painter is flushed.
    void limit_to(DamageRegion const* region) { m_region = region; }

    void flush();

private:
    struct State {
        Affine2D transform;
        Rect clip;
        float alpha = 1;
    };
    void start(RasterTarget const& target);
    bool nothing_shows() const;
    RasterState state_for(Texture const* texture, Rect clip, BlendMode blend = BlendMode::Alpha) const;

    RasterTarget m_target;
    State m_state;
    // Painters live for a frame; the first levels of the stack need no allocation.
    static constexpr int kInlineDepth = 32;
    std::array<State, kInlineDepth> m_inline_stack;
    std::vector<State> m_deep_stack;
    int m_depth = 0;
    DamageRegion const* m_region = nullptr;
    Rasterizer::Lease m_rasterizer;
};

} // namespace engine
