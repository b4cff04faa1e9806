#pragma once
// UiMesh: the geometry a canvas element emits in its own local space (canvas units, y up).
// Triangles are lists of three indices; winding is not significant. The canvas renderer moves
// the vertices to window pixels and hands them on as draw data; the vectors are cleared and
// reused, so a rebuild of an unchanged element allocates nothing.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    // Triangles drawn without the texture (regions known to be solid white in it, such as the
    // middle of a rounded card), which the rasteriser fills much faster.
    std::vector<uint32_t> plain_indices;

    void clear()
    {
        vertices.clear();
        indices.clear();
        plain_indices.clear();
    }
    bool empty() const { return indices.empty() && plain_indices.empty(); }
    uint32_t add_vertex(Vec2 position, Vec2 uv, Color32 color)
    {
        vertices.push_back({position, uv, color});
        return uint32_t(vertices.size() - 1);
    }
    void add_triangle(uint32_t a, uint32_t b, uint32_t c)
    {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // An axis-aligned quad from `min` to `max` with uvs from `uv_min` to `uv_max`.
    void add_quad(Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Color32 color)
    {
        uint32_t i = uint32_t(vertices.size());
        vertices.push_back({{min.x, min.y}, {uv_min.x, uv_min.y}, color});
        vertices.push_back({{min.x, max.y}, {uv_min.x, uv_max.y}, color});
        vertices.push_back({{max.x, max.y}, {uv_max.x, uv_max.y}, color});
        vertices.push_back({{max.x, min.y}, {uv_max.x, uv_min.y}, color});
        add_triangle(i, i + 1, i + 2);
        add_triangle(i + 2, i + 3, i);
    }
};

} // namespace engine::ui
