/*
 * Checks ray and sphere casts at two levels: the bare sweep of a sphere against one triangle, with
 * distances worked out by hand, and queries over the colliders in a scene. The scene tests build
 * mesh colliders, move them through their transforms and query at once, without stepping a frame
 * in between. The last test ties the levels together by using the bare triangle functions as the
 * reference for the scene query.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace engine;

namespace {

void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A unit-size quad in the z = 0 plane from (0, 0) to (size, size).
MeshCollider* quad(std::string name, float size = 1, GameObject* parent = nullptr, int layer = 0)
{
    auto* go = GameObject::create(std::move(name), parent);
    go->set_layer(layer);
    auto* c = go->add_component<MeshCollider>();
    // The quad is split along the diagonal from (0, 0) to (size, size): triangle 0 has the points
    // with x > y, triangle 1 those with y > x.
    c->set_mesh({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}}, {0, 1, 2, 0, 2, 3});
    return c;
}

class PhysicsTest : public cbn_test::EngineFixture {};

} // namespace

TEST(SphereTriangleTest, HitsFaceEdgeAndCornerExactlyAndMissesJustOutside)
{
    // A right triangle in the z = 0 plane with legs of 2, so its long side is the line x + y = 2.
    Vec3 const a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0};
    Vec3 const fwd{0, 0, 1};
    float const r = 0.5f;
    // In the edge case the centre passes 0.3 below the edge y = 0, so the sphere touches when the
    // centre is sqrt(0.25 - 0.09) = 0.4 short of the plane: distance 5 - 0.4 = 4.6. The corner
    // miss passes at 0.36 * sqrt(2) = 0.509, just over the radius.
    struct Case {
        char const* name;
        Vec3 origin, direction;
        bool hit;
        // How far the centre travels before first contact, not the distance to the contact point.
        float distance;
        Vec3 point;
    } const cases[] = {
        {"face", {0.5f, 0.5f, -5}, fwd, true, 4.5f, {0.5f, 0.5f, 0}},
        {"face from behind", {0.5f, 0.5f, 5}, {0, 0, -1}, true, 4.5f, {0.5f, 0.5f, 0}},
        {"edge", {1, -0.3f, -5}, fwd, true, 5 - std::sqrt(0.25f - 0.09f), {1, 0, 0}},
        {"corner", {-0.3f, -0.3f, -5}, fwd, true, 5 - std::sqrt(0.25f - 0.18f), {0, 0, 0}},
        {"hypotenuse", {1.2f, 1.2f, -5}, fwd, true, 5 - std::sqrt(0.25f - 0.08f), {1, 1, 0}},
        {"sliding into an edge", {-2, 1, 0.3f}, {1, 0, 0}, true, 1.6f, {0, 1, 0}},
        {"just outside an edge", {1, -0.51f, -5}, fwd, false, 0, {}},
        {"just outside a corner", {-0.36f, -0.36f, -5}, fwd, false, 0, {}},
        {"moving away", {0.5f, 0.5f, -5}, {0, 0, -1}, false, 0, {}},
        {"touching at the start", {0.5f, 0.5f, 0.2f}, fwd, true, 0, {0.5f, 0.5f, 0}},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.name);
        TriangleHit h;
        bool hit = sweep_sphere_triangle(k.origin, r, k.direction, 100, a, b, c, h);
        ASSERT_EQ(hit, k.hit);
        if (!hit)
            continue;
        // A sphere that overlaps at the start reports 0. The normal is not checked then, since the
        // centre may be nearer than r and the division below would not give a unit vector: here
        // 0.2 / 0.5 = 0.4.
        EXPECT_NEAR(h.distance, k.distance, 1e-4f);
        expect_near(h.point, k.point);
        // The normal points from the contact to the sphere's centre at contact.
        if (h.distance > 0)
            expect_near(h.normal, ((k.origin + k.direction * h.distance) - h.point) / r, 1e-3f);
    }
    // The face is reached at 4.5, so a limit of 4.4 ends the sweep just short of it.
    TriangleHit h;
    EXPECT_FALSE(sweep_sphere_triangle({0.5f, 0.5f, -5}, r, fwd, 4.4f, a, b, c, h)); // beyond max distance
}

TEST_F(PhysicsTest, LayerMaskPicksTheCollider)
{
    // Both quads lie in exactly the same place, so only the mask bit, 1 shifted by the layer, can
    // decide which is hit.
    auto* block = quad("block", 1, nullptr, 13);
    auto* other = quad("other", 1, nullptr, 14);
    auto hit = Physics::sphere_cast({0.5f, 0.5f, -10}, 0.1f, {0, 0, 1}, 100, 1u << 14);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), other);
    hit = Physics::sphere_cast({0.5f, 0.5f, -10}, 0.1f, {0, 0, 1}, 100, 1u << 13);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), block);
    EXPECT_FALSE(Physics::sphere_cast({0.5f, 0.5f, -10}, 0.1f, {0, 0, 1}, 100, 1u << 3));
}

TEST_F(PhysicsTest, NearestOfOverlappingCollidersAndAllHitsInOrder)
{
    // The far quad is created first, so a query that returned colliders in creation order would
    // fail here.
    auto* far = quad("far");
    far->transform().set_local_position({0, 0, 2});
    auto* near = quad("near");
    auto* side = quad("side");
    side->transform().set_local_position({5, 0, 0});
    auto hit = Physics::sphere_cast({0.5f, 0.5f, -10}, 0.1f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), near);
    // The plane is 10 away and the sphere touches it 0.1 earlier.
    EXPECT_NEAR(hit->distance, 9.9f, 1e-4f);
    // The corner order gives the quad a +z face normal, yet the reported normal points back
    // towards the caster.
    expect_near(hit->normal, {0, 0, -1});

    auto all = Physics::sphere_cast_all({0.5f, 0.5f, -10}, 0.1f, {0, 0, 1});
    // The cast meets the shared diagonal of each quad, touching both triangles, but each collider
    // is listed once. The side quad starts at x = 5 and is missed.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.get(), near);
    EXPECT_EQ(all[1].collider.get(), far);
    EXPECT_NEAR(all[1].distance, 11.9f, 1e-4f);

    // Here y > x, so the ray lands in the second triangle, index 1.
    auto ray = Physics::raycast({0.25f, 0.75f, -10}, {0, 0, 1});
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->triangle_index, 1);
    EXPECT_NEAR(ray->distance, 10, 1e-4f);
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotHit)
{
    auto* c = quad("q");
    Vec3 const o{0.5f, 0.5f, -1}, d{0, 0, 1};
    c->set_enabled(false);
    EXPECT_FALSE(Physics::sphere_cast(o, 0.1f, d));
    c->set_enabled(true);
    c->game_object()->set_active(false);
    EXPECT_FALSE(Physics::sphere_cast(o, 0.1f, d));
    c->game_object()->set_active(true);
    // The hit coming back shows that the misses above were due to the switches, not to a badly
    // aimed cast.
    EXPECT_TRUE(Physics::sphere_cast(o, 0.1f, d));
    size_t before = Physics::collider_count();
    destroy(c->game_object());
    // A destroyed collider must stop being hit at once, before any frame has run; the count is
    // compared only after a frame.
    EXPECT_FALSE(Physics::sphere_cast(o, 0.1f, d));
    frames(1);
    EXPECT_EQ(Physics::collider_count(), before - 1);
}

TEST_F(PhysicsTest, AColliderIsWhereItsTransformPutsIt)
{
    // Uniform scale and rotation: the cast runs in the collider's space.
    auto* root = GameObject::create("root");
    root->transform().set_local_position({10, 0, 0});
    root->transform().set_local_scale({2, 2, 2});
    auto* c = quad("piece", 1, root);
    c->transform().set_local_position({0, 0, -0.5f});
    // The doubled scale makes the quad cover x 10 to 12 and y 0 to 2, and puts it at z = -0.5 * 2
    // = -1. The sphere travels 9 - 0.1 = 8.9, in world units rather than the collider's own.
    auto hit = Physics::sphere_cast({11, 1, -10}, 0.1f, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.9f, 1e-3f);
    expect_near(hit->point, {11, 1, -1}, 1e-3f);
    // Nothing may remain where the quad would be without its parent's transform.
    EXPECT_FALSE(Physics::sphere_cast({0.5f, 0.5f, -10}, 0.1f, {0, 0, 1}, 100));

    // Uneven scale under a rotation: the sphere must stay round in world space.
    root->transform().set_local_position({0, 0, 0});
    root->transform().set_local_scale({4, 1, 1});
    root->transform().set_local_euler_angles({0, 0, 30});
    c->transform().set_local_position({0, 0, 0});
    Vec3 corner = c->transform().transform_point({1, 1, 0});
    Vec3 outward = (corner - c->transform().transform_point({0.5f, 0.5f, 0})).normalized();
    // The centre passes 0.08 outside the corner, so contact comes sqrt(0.01 - 0.0064) = 0.06
    // before the plane, at 4.94. At 0.11 outside, the 0.1 sphere must miss.
    Vec3 start = corner + outward * 0.08f + Vec3{0, 0, -5};
    hit = Physics::sphere_cast(start, 0.1f, {0, 0, 1});
    ASSERT_TRUE(hit);
    expect_near(hit->point, corner, 1e-3f);
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(0.01f - 0.0064f), 1e-3f);
    EXPECT_FALSE(Physics::sphere_cast(corner + outward * 0.11f + Vec3{0, 0, -5}, 0.1f, {0, 0, 1}));
}

TEST_F(PhysicsTest, GridWalkAgreesWithTestingEveryTriangle)
{
    // A bumpy 30 x 30 height field under two transforms, cast from many directions.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Vec3> pos;
    std::vector<uint32_t> idx;
    int const n = 30;
    // Inclusive bounds give 31 x 31 vertices for 30 x 30 cells, spanning 0 to 7.5 each way.
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            pos.push_back({x * 0.25f, y * 0.25f, 0.2f * u(rng)});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 = 31 vertices, so cell 0 becomes triangles 0, 1, 32 and 0, 32, 31.
            uint32_t i = uint32_t(y * (n + 1) + x);
            idx.insert(idx.end(), {i, i + 1, i + uint32_t(n) + 2, i, i + uint32_t(n) + 2, i + uint32_t(n) + 1});
        }
    auto* go = GameObject::create("field");
    auto* c = go->add_component<MeshCollider>();
    c->set_mesh(pos, idx);
    // With too few cells the comparison would hardly exercise the walk from cell to cell.
    ASSERT_GT(c->shared_mesh()->grid_cell_count(), 100);

    for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{1.5f, 0.5f, 2}}) {
        go->transform().set_local_scale(scale);
        go->transform().set_local_euler_angles({10, 20, 30});
        Mat4 m = go->transform().local_to_world();
        int hits = 0;
        for (int i = 0; i < 150; ++i) {
            // The target lies between 0.25 and 7.25 on both axes, one cell in from the border.
            Vec3 target = m.transform_point({3.75f + 3.5f * u(rng), 3.75f + 3.5f * u(rng), 0}); // inside the field
            Vec3 origin = target + Vec3{u(rng) * 8, u(rng) * 8, -12};
            Vec3 dir = (target - origin).normalized();
            // Every third cast is a plain ray; the others have radii from 0.05 to 0.65.
            float radius = i % 3 == 0 ? 0.0f : 0.05f + 0.3f * (u(rng) + 1);
            // Serves as both the distance limit and the nearest hit so far, starting at the same
            // 100 the scene query gets.
            float best = 100;
            int best_tri = -1;
            for (size_t t = 0; t < idx.size(); t += 3) {
                TriangleHit h;
                Vec3 a = m.transform_point(pos[idx[t]]), b = m.transform_point(pos[idx[t + 1]]),
                     cc = m.transform_point(pos[idx[t + 2]]);
                bool ok = radius > 0 ? sweep_sphere_triangle(origin, radius, dir, best, a, b, cc, h)
                                     : ray_triangle(origin, dir, best, a, b, cc, h);
                // The first hit is taken even at exactly the limit; later ones must be strictly
                // nearer.
                if (ok && (best_tri < 0 || h.distance < best)) {
                    best = h.distance;
                    best_tri = int(t / 3);
                }
            }
            auto hit = radius > 0 ? Physics::sphere_cast(origin, radius, dir, 100) : Physics::raycast(origin, dir, 100);
            ASSERT_EQ(bool(hit), best_tri >= 0) << i;
            if (hit) {
                ++hits;
                EXPECT_NEAR(hit->distance, best, 2e-3f) << i;
            }
        }
        // At least 121 of the 150 casts must hit, so the two methods cannot pass by agreeing on
        // misses.
        EXPECT_GT(hits, 120);
    }
}
