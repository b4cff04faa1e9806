/*
 * Batches 2D triangles into shared vertex and index arrays, extending the last command while its
 * state matches and opening a new one otherwise. Quads take the same path as free triangles. The
 * affine functions are separate maths for placing points and rectangles.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2D Affine2D::rotation(float degrees)
{
    float s = std::sin(degrees * kDeg2Rad), c = std::cos(degrees * kDeg2Rad);
    return {c, s, -s, c, 0, 0};
}

Rect Affine2D::map_rect(Rect r) const
{
    // All four corners count, since a rotation can make any of them the extreme: {0, 0, 2, 1}
    // turned by 90 degrees becomes {-1, 0, 1, 2}.
    Vec2 p[4] = {apply(r.min()), apply({r.x_max(), r.y}), apply({r.x, r.y_max()}), apply(r.max())};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

DrawCommand& DrawList::command_for(std::shared_ptr<Texture> const& texture, Rect clip, BlendMode blend)
{
    if (!commands.empty()) {
        DrawCommand& last = commands.back();
        // Looks at the last command alone, because joining an earlier one would change the drawing
        // order. Its range must also end where the index array ends, or the appended indices would
        // fall outside it.
        if (last.texture == texture && last.clip_rect == clip && last.blend == blend
            && last.first_index + last.index_count == indices.size())
            return last;
    }
    DrawCommand& c = commands.emplace_back();
    c.texture = texture;
    c.clip_rect = clip;
    c.blend = blend;
    c.first_index = uint32_t(indices.size());
    return c;
}

void DrawList::add_triangles(std::shared_ptr<Texture> const& texture, std::span<DrawVertex const> verts,
                             std::span<uint32_t const> local_indices, Rect clip, BlendMode blend)
{
    if (local_indices.empty())
        return;
    // Must come before the append, as command_for works from the current index count. With 4
    // vertices present, local index 2 is stored as 6.
    DrawCommand& command = command_for(texture, clip, blend);
    uint32_t base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (uint32_t i : local_indices)
        indices.push_back(base + i);
    command.index_count += uint32_t(local_indices.size());
}

void DrawList::add_quad(std::shared_ptr<Texture> const& texture, Rect rect, Rect uv, Color32 color, Rect clip)
{
    DrawVertex v[4] = {
        {{rect.x, rect.y}, {uv.x, uv.y}, color},
        {{rect.x_max(), rect.y}, {uv.x_max(), uv.y}, color},
        {{rect.x_max(), rect.y_max()}, {uv.x_max(), uv.y_max()}, color},
        {{rect.x, rect.y_max()}, {uv.x, uv.y_max()}, color},
    };
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    add_triangles(texture, v, kQuad, clip);
}

} // namespace engine
