#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

void Mesh::set_vertices(std::vector<Vec3> positions)
{
    m_positions = std::move(positions);
    recalculate_bounds();
}

void Mesh::set_colors(std::vector<Color32> colors) { m_colors = std::move(colors); }

void Mesh::set_colors(std::vector<Color> const& colors)
{
    m_colors.resize(colors.size());
    std::transform(colors.begin(), colors.end(), m_colors.begin(), [](Color c) { return Color32::from(c); });
}

void Mesh::set_uv(std::vector<Vec2> uvs) { m_uvs = std::move(uvs); }

void Mesh::set_triangles(std::vector<uint32_t> indices) { m_indices = std::move(indices); }

void Mesh::recalculate_bounds()
{
    if (m_positions.empty()) {
        m_bounds = {};
        return;
    }
    Vec3 lo = m_positions[0], hi = m_positions[0];
    for (Vec3 p : m_positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    m_bounds = {lo, hi};
}

void Mesh::clear()
{
    m_positions.clear();
    m_colors.clear();
    m_uvs.clear();
    m_indices.clear();
    m_bounds = {};
}

} // namespace engine
