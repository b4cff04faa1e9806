#pragma once
// Mesh: a triangle list with per-vertex positions, colours and texture coordinates and 32-bit
// indices. Colours and uvs are optional (missing colours read as white, missing uvs as 0).
// Winding is not significant: both sides are drawn. Meshes are shared through std::shared_ptr;
// the index list can be rewritten in place (a block fill) without touching the vertices.
//
// Change tracking: every change takes a new version(), and renderers redraw what the mesh
// covers when it changes. A run of indices edited through edit_triangles(first, count) is
// tracked by its bounds (the old triangles' and the new ones'), so only that part is redrawn;
// the other setters and the whole-list edit_triangles() count as a change of the whole mesh.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/render/ContentVersion.h"

#include <cstdint>
#include <memory>
#include <optional>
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
    // In-place access to the indices; the count stays. Write the indices before the frame's
    // render; a span kept for later writes is not tracked.
    std::span<uint32_t> edit_triangles();
    // Indices [first, first + count) (clamped to the list) for rewriting in place.
    std::span<uint32_t> edit_triangles(size_t first, size_t count);

    int vertex_count() const { return int(m_positions.size()); }
    size_t index_count() const { return m_indices.size(); }
    Bounds const& bounds() const { return m_bounds; }
    void recalculate_bounds();
    void clear();

    uint64_t version() const { return m_version; }
    // The local bounds of everything that changed after `version` (an empty box when nothing
    // did), or none when that is not known in parts and the whole mesh must count as changed.
    std::optional<Bounds> changes_since(uint64_t version) const;

private:
    struct IndexEdit {
        uint64_t version;
        Bounds before; // of the triangles the run held before the edit
        size_t first;
        size_t count;
    };
    static constexpr size_t kMaxEdits = 64;
    void changed_whole();
    Bounds bounds_of_indices(size_t first, size_t count) const;

    std::string m_name;
    std::vector<Vec3> m_positions;
    std::vector<Color32> m_colors;
    std::vector<Vec2> m_uvs;
    std::vector<uint32_t> m_indices;
    Bounds m_bounds;
    uint64_t m_version = next_content_version();
    // Versions after m_edits_from are all described by m_edits.
    uint64_t m_edits_from = m_version;
    std::vector<IndexEdit> m_edits;
};

} // namespace engine
