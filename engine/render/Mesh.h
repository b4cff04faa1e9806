#pragma once
// Mesh: a triangle list with per-vertex positions, colours and texture coordinates and 32-bit
// indices. Colours and uvs are optional (missing colours read as white, missing uvs as 0).
// Winding is not significant: both sides are drawn. Meshes are shared through std::shared_ptr;
// the index list can be rewritten in place (a block fill) without touching the vertices.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Axis-aligned box.

class Mesh {
public:
    Mesh() = default;
    static std::shared_ptr<Mesh> create() { return std::make_shared<Mesh>(); }

    std::string const& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }

    // Setting the positions recomputes the bounds.
    void set_vertices(std::vector<Vec3> positions);
    void set_colors(std::vector<Color32> colors);
    void set_colors(std::vector<Color> const& colors);
    void set_uv(std::vector<Vec2> uvs);
    // Indices at or beyond the vertex count make their triangle invisible (and log once).
    void set_triangles(std::vector<uint32_t> indices);

    std::vector<Vec3> const& vertices() const { return m_positions; }
    std::vector<Color32> const& colors() const { return m_colors; }
    std::vector<Vec2> const& uv() const { return m_uvs; }
    std::vector<uint32_t> const& triangles() const { return m_indices; }
    // In-place access to the indices; the count stays.
    std::span<uint32_t> edit_triangles() { return m_indices; }

    int vertex_count() const { return int(m_positions.size()); }
    size_t index_count() const { return m_indices.size(); }
    Bounds const& bounds() const { return m_bounds; }
    void recalculate_bounds();
    void clear();

private:
    std::string m_name;
    std::vector<Vec3> m_positions;
    std::vector<Color32> m_colors;
    std::vector<Vec2> m_uvs;
    std::vector<uint32_t> m_indices;
    Bounds m_bounds;
};

} // namespace engine
