/*
 * Sorts a mesh's triangles into a uniform grid and steps a moving sphere through it. The
 * constructor filters the indices, measures the bounds, picks cell sizes and packs the triangle
 * numbers of all cells into one array. A sweep then calls begin_walk once and alternates
 * visit_cells, which gathers unseen triangles into m_pending, with next_cells, which moves one
 * cell onward. The marks and the pending list belong to the mesh, so a test callback must not
 * start another sweep on it.
 */
#include "engine/physics/ColliderMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr int kMaxCellsPerAxis = 256;
// Limits the target that cell size is derived from; rounding per axis can take the real count
// somewhat above it.
constexpr int kMaxCells = 1 << 18;

float axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
} // namespace

ColliderMesh::ColliderMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices)
    : m_positions(std::move(positions)), m_indices(std::move(indices))
{
    // One or two indices left over at the end are cut: 8 become 6.
    m_indices.resize(m_indices.size() / 3 * 3);
    // Triangles that name a missing vertex are dropped rather than read out of bounds.
    size_t keep = 0;
    for (size_t i = 0; i < m_indices.size(); i += 3) {
        if (m_indices[i] < m_positions.size() && m_indices[i + 1] < m_positions.size()
            && m_indices[i + 2] < m_positions.size()) {
            // `keep` never passes `i`, so only slots already read are overwritten. Triangle
            // numbers from here on refer to the filtered list.
            std::copy_n(&m_indices[i], 3, &m_indices[keep]);
            keep += 3;
        }
    }
    m_indices.resize(keep);

    float inf = std::numeric_limits<float>::infinity();
    // Inverted bounds let the first vertex set both ends; they stay inverted when no triangle is
    // left.
    m_bounds = {{inf, inf, inf}, {-inf, -inf, -inf}};
    for (uint32_t i : m_indices) {
        Vec3 p = m_positions[i];
        m_bounds.min = {std::min(m_bounds.min.x, p.x), std::min(m_bounds.min.y, p.y), std::min(m_bounds.min.z, p.z)};
        m_bounds.max = {std::max(m_bounds.max.x, p.x), std::max(m_bounds.max.y, p.y), std::max(m_bounds.max.z, p.z)};
    }
    int const tris = triangle_count();
    if (tris == 0)
        return;

    // About one cell per triangle, spread over the axes that have extent.
    Vec3 ext = m_bounds.max - m_bounds.min;
    float longest = std::max({ext.x, ext.y, ext.z});
    float volume = 1;
    int dims = 0;
    for (int i = 0; i < 3; ++i) {
        if (axis(ext, i) > longest * 1e-4f) {
            volume *= axis(ext, i);
            ++dims;
        }
    }
    float target = float(std::min(tris, kMaxCells));
    // Example: extents 2 x 3 x 0 with 600 triangles give volume 6 over two dims, so h = sqrt(6 /
    // 600) = 0.1 and the grid is 20 x 30 x 1.
    float h = dims ? std::pow(volume / target, 1.0f / float(dims)) : 1.0f;
    for (int i = 0; i < 3; ++i) {
        float e = axis(ext, i);
        if (dims && e > longest * 1e-4f && h > 0) {
            m_n[i] = std::clamp(int(std::lround(e / h)), 1, kMaxCellsPerAxis);
            m_cell[i] = e / float(m_n[i]);
        } else {
            m_n[i] = 1;
            // A flat axis gets one thick cell; its size must not be zero because positions are
            // divided by it.
            m_cell[i] = std::max(e, longest > 0 ? longest : 1.0f);
        }
    }
    m_origin = m_bounds.min;

    // Two passes: count per cell, then fill.
    size_t cells = size_t(m_n[0]) * m_n[1] * m_n[2];
    m_cell_start.assign(cells + 1, 0);
    auto cell_range = [&](int tri, int lo[3], int hi[3]) {
        Vec3 a = m_positions[m_indices[tri * 3]], b = m_positions[m_indices[tri * 3 + 1]],
             c = m_positions[m_indices[tri * 3 + 2]];
        for (int i = 0; i < 3; ++i) {
            float mn = std::min({axis(a, i), axis(b, i), axis(c, i)});
            float mx = std::max({axis(a, i), axis(b, i), axis(c, i)});
            float pad = m_cell[i] * 1e-4f; // a triangle on a cell wall goes into both cells
            // A vertex on the upper bound would fall in cell m_n, so it is clamped into the last
            // one.
            lo[i] = std::clamp(int(std::floor((mn - pad - axis(m_origin, i)) / m_cell[i])), 0, m_n[i] - 1);
            hi[i] = std::clamp(int(std::floor((mx + pad - axis(m_origin, i)) / m_cell[i])), 0, m_n[i] - 1);
        }
    };
    // Covers the triangle's bounding box, so it may list cells the triangle misses, and both
    // passes must use it to agree. x runs fastest, as in visit_cells.
    auto for_cells = [&](int tri, auto const& fn) {
        int lo[3], hi[3];
        cell_range(tri, lo, hi);
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x)
                    fn((size_t(z) * m_n[1] + y) * m_n[0] + x);
    };
    for (int t = 0; t < tris; ++t)
        for_cells(t, [&](size_t cell) { ++m_cell_start[cell + 1]; });
    // Counts sit one slot late, so the running sum yields starts: counts 2, 0, 3 become 0, 2, 2,
    // 5.
    for (size_t i = 0; i < cells; ++i)
        m_cell_start[i + 1] += m_cell_start[i];
    m_items.resize(m_cell_start[cells]);
    // A copy of the starts moves forward as cells fill, leaving m_cell_start intact.
    std::vector<uint32_t> fill(m_cell_start.begin(), m_cell_start.end() - 1);
    for (int t = 0; t < tris; ++t)
        for_cells(t, [&](size_t cell) { m_items[fill[cell]++] = uint32_t(t); });
}

bool ColliderMesh::begin_walk(Walk& w, Vec3 origin, Vec3 step, float max_t, float radius) const
{
    // The walk runs over the grid widened by `reach` cells on every side, so the whole segment
    // clipped to the widened bounds lies in it; the cells outside the real grid are empty.
    float t0 = 0, t1 = max_t;
    for (int i = 0; i < 3; ++i) {
        // Radius 0 still gives a reach of 1, so a ray also looks at the neighbouring cells.
        w.reach[i] = int(std::ceil(radius / m_cell[i] + 1e-4f));
        float lo = axis(m_bounds.min, i) - radius, hi = axis(m_bounds.max, i) + radius;
        float o = axis(origin, i), d = axis(step, i);
        if (std::abs(d) < 1e-20f) {
            if (o < lo || o > hi)
                return false;
            continue;
        }
        float a = (lo - o) / d, b = (hi - o) / d;
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    w.t_end = t1;
    // Bounds the number of steps, so rounding cannot keep the walk going forever.
    w.guard = 3;
    for (int i = 0; i < 3; ++i) {
        float o = axis(origin, i), d = axis(step, i);
        float rel = (o + d * t0 - axis(m_origin, i)) / m_cell[i];
        // Cell numbers may be negative here, down to -reach; the clamp catches an entry point
        // rounded out of the widened grid.
        w.cell[i] = std::clamp(int(std::floor(rel)), -w.reach[i], m_n[i] + w.reach[i] - 1);
        w.guard += m_n[i] + 2 * w.reach[i];
        if (d > 0) {
            w.step[i] = 1;
            w.t_delta[i] = m_cell[i] / d;
            // Measured from the origin, not from the entry point, so it compares directly with
            // t_end and `best`. With origin 0, cell size 1 and d = 2, the walls come at t = 0.5,
            // 1, 1.5.
            w.t_max[i] = (axis(m_origin, i) + float(w.cell[i] + 1) * m_cell[i] - o) / d;
        } else if (d < 0) {
            w.step[i] = -1;
            w.t_delta[i] = -m_cell[i] / d;
            w.t_max[i] = (axis(m_origin, i) + float(w.cell[i]) * m_cell[i] - o) / d;
        } else {
            w.step[i] = 0;
            w.t_delta[i] = std::numeric_limits<float>::infinity();
            w.t_max[i] = std::numeric_limits<float>::infinity();
        }
    }
    return true;
}

bool ColliderMesh::next_cells(Walk& w, float best) const
{
    // Picks the axis whose wall is crossed first; a motionless axis holds infinity and loses to a
    // moving one.
    int i = w.t_max[0] < w.t_max[1] ? (w.t_max[0] < w.t_max[2] ? 0 : 2) : (w.t_max[1] < w.t_max[2] ? 1 : 2);
    float enter = w.t_max[i];
    // A hit before `enter` was found in the cells already seen: later cells cannot beat it.
    if (enter > w.t_end || enter > best || --w.guard <= 0)
        return false;
    w.cell[i] += w.step[i];
    w.t_max[i] += w.t_delta[i];
    return w.cell[i] >= -w.reach[i] && w.cell[i] < m_n[i] + w.reach[i];
}

void ColliderMesh::visit_cells(Walk const& w) const
{
    // Cleared before the early return, or sweep would test the previous cell's triangles again.
    m_pending.clear();
    int lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = std::max(w.cell[i] - w.reach[i], 0);
        hi[i] = std::min(w.cell[i] + w.reach[i], m_n[i] - 1);
        if (lo[i] > hi[i])
            return;
    }
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                size_t cell = (size_t(z) * m_n[1] + y) * m_n[0] + x;
                for (uint32_t k = m_cell_start[cell]; k < m_cell_start[cell + 1]; ++k) {
                    uint32_t tri = m_items[k];
                    // Blocks of successive steps overlap. sweep must have sized m_mark and raised
                    // m_query before this runs.
                    if (m_mark[tri] != m_query) {
                        m_mark[tri] = m_query;
                        m_pending.push_back(tri);
                    }
                }
            }
}

} // namespace engine
