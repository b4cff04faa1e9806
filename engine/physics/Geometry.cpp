#include "engine/physics/Geometry.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kParallel = 1e-9f;

Vec3 unit_or(Vec3 v, Vec3 fallback)
{
    float l = v.length();
    return l > 1e-12f ? v / l : fallback;
}

// Entry of a ray into a sphere; false when it misses or starts inside.
bool ray_sphere(Vec3 o, Vec3 d, float r, Vec3 centre, float& t)
{
    Vec3 m = o - centre;
    float b = Vec3::dot(m, d);
    float c = Vec3::dot(m, m) - r * r;
    if (c > 0 && b > 0)
        return false;
    float disc = b * b - c;
    if (disc < 0)
        return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// Entry of a ray into the round side of the capsule around segment p-q; `s` is where along the
// segment (0 to 1) the contact lies. The ends are left to the corner spheres.
bool ray_cylinder(Vec3 o, Vec3 d, float r, Vec3 p, Vec3 q, float& t, float& s)
{
    Vec3 e = q - p;
    Vec3 m = o - p;
    float ee = Vec3::dot(e, e);
    float md = Vec3::dot(m, e);
    float dd = Vec3::dot(d, e);
    float a = ee - dd * dd;
    if (ee <= 0 || a <= kParallel * ee)
        return false;
    float c = ee * (Vec3::dot(m, m) - r * r) - md * md;
    if (c < 0)
        return false; // starts inside the infinite cylinder: an overlap or an end-cap entry
    float b = ee * Vec3::dot(m, d) - md * dd;
    float disc = b * b - a * c;
    if (disc < 0 || b >= 0)
        return false;
    t = (-b - std::sqrt(disc)) / a;
    float along = md + t * dd;
    if (t < 0 || along < 0 || along > ee)
        return false;
    s = along / ee;
    return true;
}

bool inside(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3 n)
{
    // Edge tests scaled by the (unnormalised) normal; a point on an edge counts as inside.
    constexpr float eps = -1e-7f;
    float nn = Vec3::dot(n, n);
    return Vec3::dot(Vec3::cross(b - a, p - a), n) >= eps * nn && Vec3::dot(Vec3::cross(c - b, p - b), n) >= eps * nn
           && Vec3::dot(Vec3::cross(a - c, p - c), n) >= eps * nn;
}

} // namespace

Vec3 closest_point_on_triangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c)
{
    // Voronoi regions of the corners, then the edges, then the face.
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vec3::dot(ab, ap), d2 = Vec3::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    Vec3 bp = p - b;
    float d3 = Vec3::dot(ab, bp), d4 = Vec3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = Vec3::dot(ab, cp), d6 = Vec3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float sum = va + vb + vc;
    if (!(sum != 0))
        return a; // degenerate triangle
    float v = vb / sum, w = vc / sum;
    return a + ab * v + ac * w;
}

bool ray_triangle(Vec3 o, Vec3 d, float max_distance, Vec3 a, Vec3 b, Vec3 c, TriangleHit& hit)
{
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 pv = Vec3::cross(d, e2);
    float det = Vec3::dot(e1, pv);
    float scale = e1.sqr_length() * e2.sqr_length();
    if (det * det <= 1e-14f * scale || scale == 0)
        return false; // parallel or degenerate
    float inv = 1 / det;
    Vec3 tv = o - a;
    float u = Vec3::dot(tv, pv) * inv;
    if (u < 0 || u > 1)
        return false;
    Vec3 qv = Vec3::cross(tv, e1);
    float v = Vec3::dot(d, qv) * inv;
    if (v < 0 || u + v > 1)
        return false;
    float t = Vec3::dot(e2, qv) * inv;
    if (t < 0 || t > max_distance)
        return false;
    Vec3 n = Vec3::cross(e1, e2).normalized();
    hit.distance = t;
    hit.point = o + d * t;
    hit.normal = Vec3::dot(n, d) > 0 ? -n : n;
    return true;
}

bool sweep_sphere_triangle(Vec3 o, float r, Vec3 d, float max_distance, Vec3 a, Vec3 b, Vec3 c, TriangleHit& hit)
{
    Vec3 n = Vec3::cross(b - a, c - a);
    float area2 = n.length();
    bool const flat = area2 <= 1e-12f;
    if (!flat) {
        n = n / area2;
        float s0 = Vec3::dot(n, o - a);
        float dn = Vec3::dot(n, d);
        if (std::abs(s0) <= r) {
            // Within reach of the plane: maybe touching already.
            Vec3 q = closest_point_on_triangle(o, a, b, c);
            Vec3 off = o - q;
            if (off.sqr_length() <= r * r) {
                hit.distance = 0;
                hit.point = q;
                hit.normal = unit_or(off, s0 >= 0 ? n : -n);
                return true;
            }
        } else {
            if (s0 * dn >= 0)
                return false; // moving away from the plane or along it, out of reach
            float side = s0 > 0 ? 1.0f : -1.0f;
            float t = (side * r - s0) / dn;
            if (t > max_distance)
                return false; // every contact comes after the plane is reached
            Vec3 p = o + d * t - n * (side * r);
            if (inside(p, a, b, c, n)) {
                hit.distance = t;
                hit.point = p;
                hit.normal = n * side;
                return true;
            }
        }
    }

    // The first contact is with an edge or a corner.
    bool found = false;
    float best = max_distance;
    Vec3 const corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        Vec3 p = corners[i], q = corners[(i + 1) % 3];
        float t, s;
        if (ray_cylinder(o, d, r, p, q, t, s) && t <= best) {
            best = t;
            hit.point = p + (q - p) * s;
            found = true;
        }
        if (ray_sphere(o, d, r, p, t) && t <= best) {
            best = t;
            hit.point = p;
            found = true;
        }
    }
    if (!found && flat) {
        // A degenerate triangle can still overlap at the start.
        Vec3 q = closest_point_on_triangle(o, a, b, c);
        if ((o - q).sqr_length() <= r * r) {
            hit.distance = 0;
            hit.point = q;
            hit.normal = unit_or(o - q, -d);
            return true;
        }
        return false;
    }
    if (!found)
        return false;
    hit.distance = best;
    hit.normal = unit_or(o + d * best - hit.point, -d);
    return true;
}

} // namespace engine
