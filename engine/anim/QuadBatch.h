#pragma once
// QuadBatch: the quads a skeleton or a particle system draws this frame, four corners each
// (bottom-left, top-left, top-right, bottom-right of the sprite), in the drawer's local space.
// The canvas and scene drawers copy it into their meshes; the vectors are cleared, not freed.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Mesh;
}

namespace engine::ui {
struct UiMesh;
}

namespace engine::anim {

struct QuadBatch {
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;

    void clear()
    {
        positions.clear();
        uvs.clear();
        colors.clear();
    }
    size_t quad_count() const { return positions.size() / 4; }
    void add(Vec3 const corners[4], Rect uv, Color32 color);

    // Appends the quads to a canvas mesh, each position mapped to offset + position x scale.
    void append_to(ui::UiMesh& mesh, float scale = 1, Vec2 offset = {}) const;
    // Replaces the geometry of a scene mesh, positions times `scale`; the index list is rebuilt
    // only when the quad count changed.
    void write_to(Mesh& mesh, float scale = 1) const;
};

} // namespace engine::anim
