/*
 * Answers ray and sphere casts against the registered mesh colliders. A cast normalises its input
 * into a Query, gathers the colliders whose world bounds it enters, sorts them by entry distance
 * and runs cast_collider on them. That function moves the cast into the mesh's space, lets the
 * grid sweep propose triangles and keeps the nearest hit. The nearest-hit casts stop at the first
 * collider that begins beyond the best hit, while the others collect one hit per collider.
 * Distances handed back are in world units.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

// [SECTION] Registry
// [SECTION] Transforms and bounds
// [SECTION] One collider
// [SECTION] Casts

namespace {

// [SECTION] Registry

// Colliders add themselves when made and leave when freed, so the list never holds a dead one.
std::vector<MeshCollider*>& registry()
{
    // Built on the first call, so a collider made during static initialisation can already
    // register.
    static std::vector<MeshCollider*> list;
    return list;
}

// [SECTION] Transforms and bounds

struct Affine {
    float m[3][3]; // linear part, row-major
    Vec3 t;

    // Points take the translation; directions, through dir(), do not.
    Vec3 point(Vec3 p) const { return dir(p) + t; }
    Vec3 dir(Vec3 d) const
    {
        return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
    }
    Vec3 column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

Affine affine(Mat4 const& a)
{
    // The bottom row of the matrix is ignored, so it is taken to be affine.
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.at(i, j);
    r.t = {a.at(0, 3), a.at(1, 3), a.at(2, 3)};
    return r;
}

// False for a transform that flattens space (a zero scale): nothing can be hit there.
bool invert(Affine const& a, Affine& out)
{
    auto const& m = a.m;
    float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // Comparing det squared with the squared column lengths makes the test independent of scale: a
    // uniform 0.001 gives about 1e-18 on both sides and passes. The negated comparison also
    // rejects NaN.
    float size = a.column(0).sqr_length() * a.column(1).sqr_length() * a.column(2).sqr_length();
    if (!(det * det > 1e-18f * size) || !std::isfinite(det))
        return false;
    float k = 1 / det;
    out.m[0][0] = c00 * k;
    out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
    out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
    out.m[1][0] = c01 * k;
    out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
    out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
    out.m[2][0] = c02 * k;
    out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
    out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
    // Needs the inverted linear part above: p = R(w - t) = Rw - Rt, with R the inverse.
    out.t = -out.dir(a.t);
    return true;
}

// A rotation with one uniform scale `s` keeps spheres round: the cast can then run in local space.
bool similarity(Affine const& a, float& s)
{
    Vec3 c0 = a.column(0), c1 = a.column(1), c2 = a.column(2);
    float l0 = c0.sqr_length(), l1 = c1.sqr_length(), l2 = c2.sqr_length();
    // The tolerance is relative to the squared length of the first column. Scale (2, 2, 2) passes
    // with s = 2, while (2, 2, 1) fails because 4 and 1 differ. A mirrored transform passes too.
    float tol = 1e-4f * l0;
    if (std::abs(l0 - l1) > tol || std::abs(l0 - l2) > tol || std::abs(Vec3::dot(c0, c1)) > tol
        || std::abs(Vec3::dot(c0, c2)) > tol || std::abs(Vec3::dot(c1, c2)) > tol)
        return false;
    s = std::sqrt((l0 + l1 + l2) / 3);
    return s > 0;
}

Bounds world_bounds(Affine const& a, Bounds const& local)
{
    Vec3 c = (local.min + local.max) * 0.5f;
    Vec3 e = (local.max - local.min) * 0.5f;
    Vec3 wc = a.point(c);
    // Absolute values give the half size of the axis-aligned box around the turned box: half
    // extents (1, 1, 1) turned 45 degrees about z become about (1.41, 1.41, 1).
    Vec3 we{std::abs(a.m[0][0]) * e.x + std::abs(a.m[0][1]) * e.y + std::abs(a.m[0][2]) * e.z,
            std::abs(a.m[1][0]) * e.x + std::abs(a.m[1][1]) * e.y + std::abs(a.m[1][2]) * e.z,
            std::abs(a.m[2][0]) * e.x + std::abs(a.m[2][1]) * e.y + std::abs(a.m[2][2]) * e.z};
    return {wc - we, wc + we};
}

// Entry distance of the ray into the box widened by `pad`; 0 when it starts inside.
bool ray_box(Vec3 o, Vec3 d, float max_distance, Bounds const& b, float pad, float& enter)
{
    float t0 = 0, t1 = max_distance;
    float const os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    float const lo[3] = {b.min.x - pad, b.min.y - pad, b.min.z - pad};
    float const hi[3] = {b.max.x + pad, b.max.y + pad, b.max.z + pad};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of sides never crosses them, so it only has to start between
        // them; this also avoids dividing by zero.
        if (ds[i] == 0) {
            if (os[i] < lo[i] || os[i] > hi[i])
                return false;
            continue;
        }
        float inv = 1 / ds[i];
        float a = (lo[i] - os[i]) * inv, c = (hi[i] - os[i]) * inv;
        if (a > c)
            std::swap(a, c);
        // The ray is inside the box from the latest entry to the earliest exit over the three
        // axes; once these cross, it misses.
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1)
            return false;
    }
    enter = t0;
    return true;
}

// [SECTION] One collider

struct Query {
    Vec3 origin;
    Vec3 direction; // unit
    float radius;   // 0: a ray
};

bool test_triangle(Query const& q, float max_distance, Vec3 a, Vec3 b, Vec3 c, TriangleHit& hit)
{
    return q.radius > 0 ? sweep_sphere_triangle(q.origin, q.radius, q.direction, max_distance, a, b, c, hit)
                        : ray_triangle(q.origin, q.direction, max_distance, a, b, c, hit);
}

// The nearest hit on one collider no farther than `max_distance`.
bool cast_collider(MeshCollider& collider, ColliderMesh const& mesh, Affine const& world, Query const& q,
                   float max_distance, RaycastHit& out)
{
    Affine inv;
    if (!invert(world, inv))
        return false;
    auto const& pos = mesh.positions();
    auto const& idx = mesh.indices();
    Vec3 origin = inv.point(q.origin);
    // Not a unit vector in general, but one unit of t along it is still one world unit, which the
    // uneven branch relies on.
    Vec3 step = inv.dir(q.direction);
    TriangleHit best_hit;
    int best_tri = -1;
    float s;
    if (similarity(world, s)) {
        // Local space: distances shrink by the scale, the sphere stays a sphere.
        Query local{origin, step * s, q.radius / s};
        // With scale 2, a limit of 10 becomes 5 and a radius of 1 becomes 0.5; a hit at local
        // distance 3 is reported as 6.
        float best = max_distance / s;
        // `best` goes in twice: by value as the length of the walk, and by reference so that each
        // hit shortens what is left.
        mesh.sweep(local.origin, local.direction, best, local.radius, best, [&](uint32_t tri) {
            TriangleHit h;
            // The first hit may lie exactly at the limit; after that only a strictly nearer one
            // replaces it, so a tie keeps the triangle tested first.
            if (test_triangle(local, best, pos[idx[tri * 3]], pos[idx[tri * 3 + 1]], pos[idx[tri * 3 + 2]], h)
                && (h.distance < best || best_tri < 0)) {
                best = h.distance;
                best_hit = h;
                best_tri = int(tri);
            }
        });
        if (best_tri < 0)
            return false;
        out.point = world.point(best_hit.point);
        // Under a similarity the linear part keeps right angles, so a normal can be turned like
        // any direction and then rescaled to unit length.
        out.normal = world.dir(best_hit.normal).normalized();
        out.distance = best_hit.distance * s;
    } else {
        // Sheared or unevenly scaled: test in world space; the walk's radius is widened to cover
        // the sphere's longest stretch in local space (the Frobenius norm bounds it).
        float norm = 0;
        // Scale (1, 1, 4) has the inverse (1, 1, 0.25): the sum is 2.0625, so a radius of 0.5
        // widens to about 0.72 where 0.5 was needed. Too wide costs extra tests; too narrow would
        // lose hits.
        for (auto const& row : inv.m)
            for (float v : row)
                norm += v * v;
        float best = max_distance;
        mesh.sweep(origin, step, best, q.radius * std::sqrt(norm), best, [&](uint32_t tri) {
            TriangleHit h;
            // The walk runs in local space but its t is world distance, so `best` from these
            // world-space tests can steer it directly.
            Vec3 a = world.point(pos[idx[tri * 3]]), b = world.point(pos[idx[tri * 3 + 1]]),
                 c = world.point(pos[idx[tri * 3 + 2]]);
            if (test_triangle(q, best, a, b, c, h) && (h.distance < best || best_tri < 0)) {
                best = h.distance;
                best_hit = h;
                best_tri = int(tri);
            }
        });
        if (best_tri < 0)
            return false;
        out.point = best_hit.point;
        out.normal = best_hit.normal;
        out.distance = best_hit.distance;
    }
    // `out` is written only when there is a hit.
    out.collider = Handle<MeshCollider>(&collider);
    out.triangle_index = best_tri;
    return true;
}

// [SECTION] Casts

struct Candidate {
    float enter;
    MeshCollider* collider;
    // Kept so that the cast need not work out the matrix again after the bounds test.
    Affine world;
};

bool usable(MeshCollider const* c, uint32_t layer_mask)
{
    GameObject const* go = c->game_object();
    // Empty meshes must be dropped here: their bounds are inverted infinities, whose centre would
    // be NaN.
    if (!go || !c->shared_mesh() || c->shared_mesh()->triangle_count() == 0)
        return false;
    if (c->is_destroying() || go->is_destroying() || !c->is_active_and_enabled())
        return false;
    // Bit n of the mask admits layer n, so mask 5 admits layers 0 and 2. The shift needs a layer
    // from 0 to 31.
    return (layer_mask >> go->layer()) & 1u;
}

// Colliders whose widened world bounds the cast enters, nearest entry first.
void gather(Query const& q, float max_distance, uint32_t layer_mask, std::vector<Candidate>& out)
{
    out.clear();
    GameObject const* last_parent = nullptr;
    Mat4 parent_world;
    for (MeshCollider* c : registry()) {
        if (!usable(c, layer_mask))
            continue;
        // Siblings share their parent's matrix; pieces of one layer sit together in the list.
        GameObject const* parent = c->game_object()->parent();
        // `!parent` matters when the first collider has no parent: last_parent is null as well,
        // and parent_world would never be set to identity.
        if (parent != last_parent || !parent) {
            parent_world = parent ? parent->transform().local_to_world() : Mat4::identity();
            last_parent = parent;
        }
        Affine world = affine(parent_world * c->transform().local_matrix());
        float enter;
        if (ray_box(q.origin, q.direction, max_distance, world_bounds(world, c->shared_mesh()->bounds()), q.radius,
                    enter))
            out.push_back({enter, c, world});
    }
    // cast_nearest relies on this order for its early exit. Colliders with equal entry distances
    // come in no particular order.
    std::sort(out.begin(), out.end(), [](Candidate const& a, Candidate const& b) { return a.enter < b.enter; });
}

bool make_query(Vec3 origin, float radius, Vec3 direction, float& max_distance, Query& q)
{
    float len = direction.length();
    // Written as a negation so that a NaN length is refused as well.
    if (!(len > 1e-12f) || !std::isfinite(len)) {
        Log::error("physics: cast with a zero or invalid direction");
        return false;
    }
    // Refuses negative and NaN distances without a log entry; infinity passes. The limit is in
    // world units whatever the length of `direction`: (0, 0, 5) with a limit of 10 reaches 10
    // units, not 50.
    if (!(max_distance >= 0))
        return false;
    // A negative or non-finite radius turns the cast into a ray.
    q = {origin, direction / len, std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f};
    return true;
}

std::optional<RaycastHit> cast_nearest(Vec3 origin, float radius, Vec3 direction, float max_distance,
                                       uint32_t layer_mask)
{
    Query q;
    if (!make_query(origin, radius, direction, max_distance, q))
        return std::nullopt;
    // Static to reuse its storage, so two runs of this function must not overlap.
    static std::vector<Candidate> candidates;
    gather(q, max_distance, layer_mask, candidates);
    std::optional<RaycastHit> result;
    float best = max_distance;
    for (auto const& c : candidates) {
        // Entering a box is no hit, so boxes that begin before `best` must still be tried. With
        // entries 2, 3 and 5 and a hit at 4, the collider at 3 is tested and the one at 5 ends the
        // loop.
        if (c.enter > best)
            break; // every later collider starts farther than the hit in hand
        RaycastHit h;
        if (cast_collider(*c.collider, *c.collider->shared_mesh(), c.world, q, best, h)
            && (!result || h.distance < best)) {
            best = h.distance;
            result = h;
        }
    }
    return result;
}

// Gives at most one hit per collider, its nearest. Every collider is tested over the full
// distance, since a hit on one does not hide the others.
std::vector<RaycastHit> cast_all(Vec3 origin, float radius, Vec3 direction, float max_distance, uint32_t layer_mask)
{
    std::vector<RaycastHit> hits;
    Query q;
    if (!make_query(origin, radius, direction, max_distance, q))
        return hits;
    std::vector<Candidate> candidates;
    gather(q, max_distance, layer_mask, candidates);
    for (auto const& c : candidates) {
        RaycastHit h;
        if (cast_collider(*c.collider, *c.collider->shared_mesh(), c.world, q, max_distance, h))
            hits.push_back(h);
    }
    // Entry order is not hit order, so the hits are sorted again; equal distances keep their order
    // from gather.
    std::stable_sort(hits.begin(), hits.end(),
                     [](RaycastHit const& a, RaycastHit const& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask)
{
    return cast_nearest(origin, 0, direction, max_distance, layer_mask);
}

std::optional<RaycastHit> Physics::sphere_cast(Vec3 origin, float radius, Vec3 direction, float max_distance,
                                               uint32_t layer_mask)
{
    return cast_nearest(origin, radius, direction, max_distance, layer_mask);
}

std::vector<RaycastHit> Physics::sphere_cast_all(Vec3 origin, float radius, Vec3 direction, float max_distance,
                                                 uint32_t layer_mask)
{
    return cast_all(origin, radius, direction, max_distance, layer_mask);
}

std::vector<RaycastHit> Physics::raycast_all(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask)
{
    return cast_all(origin, 0, direction, max_distance, layer_mask);
}

void Physics::register_collider(MeshCollider* collider)
{
    auto& list = registry();
    // Remembering the slot lets unregister_collider remove the entry without a search.
    collider->m_registry_index = list.size();
    list.push_back(collider);
}

void Physics::unregister_collider(MeshCollider* collider)
{
    auto& list = registry();
    size_t i = collider->m_registry_index;
    if (i >= list.size() || list[i] != collider)
        return;
    // The last entry fills the gap and must learn its new slot before the pop: removing A from [A,
    // B, C] leaves [C, B] with C at 0. Removing the last entry just assigns it to itself. The
    // order of the list is not kept.
    list[i] = list.back();
    list[i]->m_registry_index = i;
    list.pop_back();
}

// Includes disabled colliders and those without a mesh.
size_t Physics::collider_count() { return registry().size(); }

} // namespace engine
