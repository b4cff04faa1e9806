#pragma once
// Triangles of a mesh collider in the collider's own space, with a uniform grid over their
// bounds that a cast walks cell by cell. Immutable once made, so colliders may share one.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class ColliderMesh {
public:
    ColliderMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices);

    std::vector<Vec3> const& positions() const { return m_positions; }
    std::vector<uint32_t> const& indices() const { return m_indices; }
    int triangle_count() const { return int(m_indices.size() / 3); }
    Bounds const& bounds() const { return m_bounds; }
    int grid_cell_count() const { return m_n[0] * m_n[1] * m_n[2]; }

    // Calls `test(triangle)` for each triangle that a sphere of `radius` moving from `origin` by
    // `step` per unit of t, for t in [0, max_t], may touch; each triangle at most once, roughly
    // in the order the sphere reaches them. It stops once the cells ahead begin beyond `best`,
    // which the test lowers as it finds hits. All in this mesh's space.
    template<typename Test>
    void sweep(Vec3 origin, Vec3 step, float max_t, float radius, float const& best, Test&& test) const;

private:
    struct Walk;
    bool begin_walk(Walk& w, Vec3 origin, Vec3 step, float max_t, float radius) const;
    bool next_cells(Walk& w, float best) const;
    void visit_cells(Walk const& w) const;

    std::vector<Vec3> m_positions;
    std::vector<uint32_t> m_indices;
    Bounds m_bounds;

    // Grid: m_n cells per axis of size m_cell from m_origin; the triangles of cell i are
    // m_items[m_cell_start[i] .. m_cell_start[i + 1]).
    Vec3 m_origin;
    float m_cell[3] = {1, 1, 1};
    int m_n[3] = {1, 1, 1};
    std::vector<uint32_t> m_cell_start;
    std::vector<uint32_t> m_items;

    // Per-query marks so a triangle in several cells is tested once (main thread only).
    mutable std::vector<uint32_t> m_mark;
    mutable uint32_t m_query = 0;
    mutable std::vector<uint32_t> m_pending;
};

struct ColliderMesh::Walk {
    int cell[3];
    int step[3];
    float t_max[3];
    float t_delta[3];
    int reach[3]; // neighbouring cells on each side within the sphere's radius
    float t_end;
    int guard;
};

template<typename Test>
void ColliderMesh::sweep(Vec3 origin, Vec3 step, float max_t, float radius, float const& best, Test&& test) const
{
    Walk w;
    if (m_indices.empty() || !begin_walk(w, origin, step, max_t, radius))
        return;
    if (m_mark.size() != size_t(triangle_count()))
        m_mark.assign(size_t(triangle_count()), 0);
    if (++m_query == 0) {
        std::fill(m_mark.begin(), m_mark.end(), 0);
        m_query = 1;
    }
    do {
        visit_cells(w);
        for (uint32_t tri : m_pending)
            test(tri);
    } while (next_cells(w, best));
}

} // namespace engine
