/*
 * Collects sprite quads as parallel per-corner arrays and expands them into indexed triangles for
 * two kinds of mesh. add() grows all three arrays by four entries together, and both exporters
 * rely on that when they index them with one counter.
 */
#include "engine/anim/QuadBatch.h"

#include "engine/render/Mesh.h"
#include "engine/ui/UiMesh.h"

namespace engine::anim {

void QuadBatch::add(Vec3 const corners[4], Rect uv, Color32 color)
{
    Vec2 const uv_corners[4] = {uv.min(), {uv.x, uv.y_max()}, uv.max(), {uv.x_max(), uv.y}};
    for (int i = 0; i < 4; ++i) {
        positions.push_back(corners[i]);
        uvs.push_back(uv_corners[i]);
        colors.push_back(color);
    }
}

void QuadBatch::append_to(ui::UiMesh& mesh, float scale, Vec2 offset) const
{
    mesh.vertices.reserve(mesh.vertices.size() + positions.size());
    mesh.indices.reserve(mesh.indices.size() + quad_count() * 6);
    for (size_t q = 0; q < quad_count(); ++q) {
        // Taken before the four pushes because the canvas mesh may already hold vertices: with 10
        // there, the first quad uses indices 10 to 13.
        uint32_t base = uint32_t(mesh.vertices.size());
        for (size_t k = q * 4; k < q * 4 + 4; ++k)
            mesh.vertices.push_back({offset + positions[k].xy() * scale, uvs[k], colors[k]});
        mesh.add_triangle(base, base + 1, base + 2);
        mesh.add_triangle(base + 2, base + 3, base);
    }
}

void QuadBatch::write_to(Mesh& mesh, float scale) const
{
    std::vector<Vec3> scaled(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        scaled[i] = positions[i] * scale;
    // Quad lists of equal length yield identical indices, so an equal count lets the old list
    // stay. Otherwise it is emptied before the vertices change, as its indices could point past a
    // shorter vertex array.
    bool same_topology = mesh.index_count() == quad_count() * 6;
    if (!same_topology)
        mesh.set_triangles({});
    mesh.set_vertices(std::move(scaled));
    mesh.set_uv(uvs);
    mesh.set_colors(colors);
    if (!same_topology) {
        std::vector<uint32_t> indices;
        indices.reserve(quad_count() * 6);
        for (uint32_t base = 0; base < uint32_t(positions.size()); base += 4)
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        mesh.set_triangles(std::move(indices));
    }
}

} // namespace engine::anim
