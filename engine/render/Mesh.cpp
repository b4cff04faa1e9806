/*
 * Holds the mesh data and records which parts changed, so that a caller with an older version can
 * ask for just the box to redraw. Whole-list changes go through changed_whole(), which drops the
 * recorded edits. A run edit records the bounds its triangles had before the rewrite, so the run
 * must be requested before its indices are written. changes_since() joins those boxes with the
 * bounds of the same runs as they are now.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

// Raising m_edits_from to the new version makes changes_since() return nullopt for every older
// version, so the cleared edits are not missed.
void Mesh::changed_whole()
{
    m_version = next_content_version();
    m_edits_from = m_version;
    m_edits.clear();
}

void Mesh::set_vertices(std::vector<Vec3> positions)
{
    m_positions = std::move(positions);
    recalculate_bounds();
    changed_whole();
}

void Mesh::set_colors(std::vector<Color32> colors)
{
    m_colors = std::move(colors);
    changed_whole();
}

void Mesh::set_colors(std::vector<Color> const& colors)
{
    m_colors.resize(colors.size());
    std::transform(colors.begin(), colors.end(), m_colors.begin(), [](Color c) { return Color32::from(c); });
    changed_whole();
}

void Mesh::set_uv(std::vector<Vec2> uvs)
{
    m_uvs = std::move(uvs);
    changed_whole();
}

void Mesh::set_triangles(std::vector<uint32_t> indices)
{
    m_indices = std::move(indices);
    changed_whole();
}

std::span<uint32_t> Mesh::edit_triangles()
{
    changed_whole();
    return m_indices;
}

Bounds Mesh::bounds_of_indices(size_t first, size_t count) const
{
    Bounds b{{1, 1, 1}, {-1, -1, -1}};
    // With first 4 and count 3 in a list of 9, end is 7, t0 is 3 and t1 is 9, so both triangles
    // the run cuts into are read whole.
    size_t end = std::min(m_indices.size(), first + count);
    // Whole triangles only: a run may start or end inside one.
    size_t t0 = first / 3 * 3, t1 = std::min(m_indices.size() / 3 * 3, (end + 2) / 3 * 3);
    for (size_t t = t0; t < t1; t += 3) {
        uint32_t i0 = m_indices[t], i1 = m_indices[t + 1], i2 = m_indices[t + 2];
        if (i0 == i1 && i1 == i2)
            continue; // a zeroed triangle draws nothing
        for (uint32_t i : {i0, i1, i2}) {
            if (i >= m_positions.size())
                continue;
            Vec3 p = m_positions[i];
            if (b.empty()) {
                b = {p, p};
            } else {
                b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
                b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
            }
        }
    }
    return b;
}

std::span<uint32_t> Mesh::edit_triangles(size_t first, size_t count)
{
    first = std::min(first, m_indices.size());
    // first is clamped before this, so the subtraction cannot wrap.
    count = std::min(count, m_indices.size() - first);
    m_version = next_content_version();
    if (m_edits.size() >= kMaxEdits) {
        // The oldest edit is forgotten: a renderer that has not seen it redraws the whole mesh.
        m_edits_from = m_edits.front().version;
        // A reader already at the dropped version has seen that edit, and the remaining ones cover
        // what it missed.
        m_edits.erase(m_edits.begin());
    }
    m_edits.push_back({m_version, bounds_of_indices(first, count), first, count});
    return std::span<uint32_t>(m_indices).subspan(first, count);
}

std::optional<Bounds> Mesh::changes_since(uint64_t version) const
{
    if (version >= m_version)
        return Bounds{{1, 1, 1}, {-1, -1, -1}};
    if (version < m_edits_from)
        return std::nullopt;
    Bounds all{{1, 1, 1}, {-1, -1, -1}};
    auto add = [&](Bounds const& b) {
        if (b.empty())
            return;
        if (all.empty()) {
            all = b;
            return;
        }
        all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y), std::min(all.min.z, b.min.z)};
        all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y), std::max(all.max.z, b.max.z)};
    };
    for (IndexEdit const& e : m_edits) {
        if (e.version <= version)
            continue;
        add(e.before);
        // Computed now rather than stored, since the caller writes the indices after the edit is
        // recorded.
        add(bounds_of_indices(e.first, e.count));
    }
    return all;
}

void Mesh::recalculate_bounds()
{
    if (m_positions.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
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
    changed_whole();
}

} // namespace engine
