#pragma once
// Exact queries of a ray or a moving sphere against one triangle. Triangles are two-sided. The
// direction of a cast is a unit vector; distances are along it.

#include "engine/core/Math.h"

namespace engine {

struct TriangleHit {
    float distance = 0; // how far the ray or the sphere's centre travelled
    Vec3 point;         // the contact point on the triangle
    Vec3 normal;        // unit, from the contact toward the caster (the face side it came from)
};

Vec3 closest_point_on_triangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

// Ray against triangle, both faces.
bool ray_triangle(Vec3 origin, Vec3 direction, float max_distance, Vec3 a, Vec3 b, Vec3 c, TriangleHit& hit);

// A sphere of `radius` moved from `origin` along `direction` against the triangle: its face, its
// edges and its corners. A sphere that already touches the triangle hits at distance 0.
bool sweep_sphere_triangle(Vec3 origin, float radius, Vec3 direction, float max_distance, Vec3 a, Vec3 b, Vec3 c,
                           TriangleHit& hit);

} // namespace engine
