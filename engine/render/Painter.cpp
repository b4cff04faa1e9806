/*
 * Turns 2D drawing calls into work queued on a leased rasteriser. Both constructors reduce their
 * target to a RasterTarget and pass it to start(), which opens the clip to the whole target and
 * begins the rasteriser. The clip, transform and alpha calls change the current state; drawing
 * calls read it, convert it with state_for() and queue triangles, so changing the state later
 * leaves queued draws as they were. Triangles reach the target at the latest when flush() hands
 * over the region and runs the rasteriser, which the destructor also does.
 */
#include "engine/render/Painter.h"

#include "engine/core/Check.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Rect intersect(Rect a, Rect b)
{
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x_max(), b.x_max()), y1 = std::min(a.y_max(), b.y_max());
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// First pixel whose centre is at or past v: 2.5 gives 2 and 2.6 gives 3. Used for both ends, it
// makes spans half-open, so abutting clips share no pixel. The clamp keeps the conversion to int
// in range.
int pixel_edge(float v) { return int(std::clamp(std::ceil(v - 0.5f), -1e9f, 1e9f)); }

} // namespace

Painter::Painter(Image& target)
{
    RasterTarget t;
    t.width = target.width();
    t.height = target.height();
    t.pixels = target.data();
    start(t);
}

Painter::Painter(RenderTarget& target) { start(target.raster_target()); }

void Painter::start(RasterTarget const& target)
{
    m_target = target;
    m_state.clip = {0, 0, float(target.width), float(target.height)};
    m_rasterizer->begin(target);
}

Painter::~Painter() { flush(); }

void Painter::save()
{
    if (m_depth < kInlineDepth)
        m_inline_stack[size_t(m_depth)] = m_state;
    else
        m_deep_stack.push_back(m_state);
    ++m_depth;
}

void Painter::restore()
{
    if (m_depth == 0)
        return;
    --m_depth;
    // The lowered depth is the index save() stored at, so the same comparison finds the same
    // stack. A save at depth 32 goes to the deep stack, and the restore from 33 takes it back.
    if (m_depth < kInlineDepth) {
        m_state = m_inline_stack[size_t(m_depth)];
    } else {
        m_state = m_deep_stack.back();
        m_deep_stack.pop_back();
    }
}

void Painter::clip(Rect rect) { m_state.clip = intersect(m_state.clip, m_state.transform.map_rect(rect)); }

void Painter::concat(Affine2D const& transform) { m_state.transform = m_state.transform * transform; }

void Painter::multiply_alpha(float alpha) { m_state.alpha *= clamp01(alpha); }

bool Painter::nothing_shows() const
{
    return m_state.clip.width <= 0 || m_state.clip.height <= 0 || m_state.alpha <= 0 || !m_target.is_valid();
}

RasterState Painter::state_for(Texture const* texture, Rect clip, BlendMode blend) const
{
    RasterState s;
    s.blend = blend;
    if (texture && !texture->is_empty()) {
        s.program = RasterProgram::Texture;
        s.texture = texture;
    }
    s.tint = {255, 255, 255, uint8_t(std::lround(m_state.alpha * 255.0f))};
    // Pixels whose centres lie inside the clip; rows count from the top.
    int x0 = pixel_edge(clip.x), x1 = pixel_edge(clip.x_max());
    int j0 = pixel_edge(clip.y), j1 = pixel_edge(clip.y_max());
    // The vertical edges swap roles in the flip: at height 100, a clip from y 10 to 30 becomes
    // rows 70 to 90.
    s.scissor = {x0, m_target.height - j1, x1, m_target.height - j0};
    return s;
}

void Painter::clear(Color32 color) { m_rasterizer->clear(color); }

void Painter::fill_rect(Rect rect, Color32 color) { draw_texture(nullptr, rect, {0, 0, 1, 1}, color); }

void Painter::draw_texture(std::shared_ptr<Texture> const& texture, Rect rect, Rect uv, Color32 tint)
{
    if (nothing_shows() || rect.width <= 0 || rect.height <= 0)
        return;
    // This box serves the early exit alone. The draw below uses the plain clip, since a rotated
    // rectangle does not fill its bounding box.
    Rect clip = intersect(m_state.clip, m_state.transform.map_rect(rect));
    if (clip.width <= 0 || clip.height <= 0)
        return;
    DrawVertex v[4] = {
        {{rect.x, rect.y}, {uv.x, uv.y}, tint},
        {{rect.x_max(), rect.y}, {uv.x_max(), uv.y}, tint},
        {{rect.x_max(), rect.y_max()}, {uv.x_max(), uv.y_max()}, tint},
        {{rect.x, rect.y_max()}, {uv.x, uv.y_max()}, tint},
    };
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    if (texture)
        m_rasterizer->retain(texture);
    m_rasterizer->draw_triangles(v, kQuad, m_state.transform, state_for(texture.get(), m_state.clip));
}

void Painter::draw(DrawList const& list)
{
    if (nothing_shows() || list.commands.empty() || list.vertices.empty())
        return;
    uint32_t first = 0;
    bool vertices_added = false;
    for (DrawCommand const& command : list.commands) {
        if (command.index_count < 3)
            continue;
        if (size_t(command.first_index) + command.index_count > list.indices.size()) {
            check_failed("draw command beyond its index list");
            continue;
        }
        Rect clip = m_state.clip;
        if (!(command.clip_rect == DrawCommand::kNoClip))
            clip = intersect(clip, m_state.transform.map_rect(command.clip_rect));
        if (clip.width <= 0 || clip.height <= 0)
            continue;
        // Vertices are transformed once, when the first visible command needs them, and later
        // commands share that base.
        if (!vertices_added) {
            first = m_rasterizer->add_vertices(list.vertices, m_state.transform);
            vertices_added = true;
        }
        if (command.texture)
            m_rasterizer->retain(command.texture);
        std::span<uint32_t const> indices(list.indices.data() + command.first_index, command.index_count);
        m_rasterizer->draw_indexed(first, uint32_t(list.vertices.size()), indices,
                                   state_for(command.texture.get(), clip, command.blend));
    }
}

void Painter::flush()
{
    // The rasteriser forgets its region at each flush, so it is handed over again every time.
    m_rasterizer->set_region(m_region);
    m_rasterizer->flush();
}

} // namespace engine
