#pragma once
// Casts against the mesh colliders of the scene: a ray, or a sphere swept along a ray, by layer
// mask (bit n is layer n). Each collider is first culled by its world bounds, then walked through
// its grid, and every candidate triangle is tested exactly (face, edges and corners for a
// sphere). Triangles are hit from both sides. Main thread only.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

class MeshCollider;

struct RaycastHit {
    Handle<MeshCollider> collider;
    Vec3 point;         // world contact point on the collider
    Vec3 normal;        // world unit normal at the contact, toward the caster
    float distance = 0; // how far the ray (the sphere's centre) travelled; 0 when it started touching
    int triangle_index = -1;
};

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class Physics {
public:
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance = kInfiniteDistance,
                                             uint32_t layer_mask = kAllLayers);
    static std::optional<RaycastHit> sphere_cast(Vec3 origin, float radius, Vec3 direction,
                                                 float max_distance = kInfiniteDistance,
                                                 uint32_t layer_mask = kAllLayers);
    // The nearest hit on every collider the sphere meets, nearest first.
    static std::vector<RaycastHit> sphere_cast_all(Vec3 origin, float radius, Vec3 direction,
                                                   float max_distance = kInfiniteDistance,
                                                   uint32_t layer_mask = kAllLayers);
    static std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance = kInfiniteDistance,
                                               uint32_t layer_mask = kAllLayers);

    // Collider side.
    static void register_collider(MeshCollider* collider);
    static void unregister_collider(MeshCollider* collider);
    static size_t collider_count();
};

} // namespace engine
