#pragma once
// The colliders of the tappable block pieces and the casts against them. Kept apart from the
// mesh code: the physics and render headers cannot be included into one file.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class MeshCollider;
}

class PieceCollider {
public:
    struct Hit {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::MeshCollider> collider;
        engine::Vec3 point;
    };

    // Adds a collider with these triangles (in the piece's own space) to the piece.
    static engine::Handle<engine::MeshCollider> Add(engine::GameObject* piece, std::vector<engine::Vec3> positions,
                                                    std::vector<uint32_t> indices);
    static void SetEnabled(engine::Handle<engine::MeshCollider> const& collider, bool enabled);
    // The first piece a sphere of `radius` meets along the ray, on the layers of `mask`.
    static std::optional<Hit> Cast(engine::Vec3 origin, engine::Vec3 direction, float radius, float distance,
                                   uint32_t mask);
};
