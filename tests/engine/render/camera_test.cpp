#include "engine/render/CameraView.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

void expect_near(Vec3 a, Vec3 b, float tolerance, char const* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

CameraView tilted_view(bool orthographic)
{
    CameraView view;
    view.position = {1.5f, -0.9f, -10};
    view.rotation = Quat::euler({12, -20, 5});
    view.orthographic = orthographic;
    view.field_of_view = 51;
    view.orthographic_size = 3;
    view.pixel_width = 540;
    view.pixel_height = 960;
    return view;
}

} // namespace

TEST(CameraView, ScreenAndWorldRoundTripAndAgreeWithTheProjection)
{
    for (bool orthographic : {false, true}) {
        CameraView view = tilted_view(orthographic);
        char const* name = orthographic ? "orthographic" : "perspective";
        for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{270, 480, 10}, Vec3{531.5f, 17.25f, 42}}) {
            Vec3 world = view.screen_to_world(screen);
            expect_near(view.world_to_screen(world), screen, 1e-2f, name);

            // The projection matrix the rasteriser uses puts the point at the same pixel.
            Vec3 ndc = view.view_projection().transform_point(world);
            Vec2 pixel{(ndc.x + 1) * 0.5f * 540, (ndc.y + 1) * 0.5f * 960};
            EXPECT_NEAR(pixel.x, screen.x, 1e-2f) << name;
            EXPECT_NEAR(pixel.y, screen.y, 1e-2f) << name;

            // The ray through the screen point passes through the world point.
            Ray ray = view.screen_point_to_ray(screen.xy());
            EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5f);
            Vec3 to_point = world - ray.origin;
            float along = Vec3::dot(to_point, ray.direction);
            expect_near(ray.point_at(along), world, 1e-3f, name);
        }
        // The centre of the screen looks straight ahead.
        Ray centre = view.screen_point_to_ray({270, 480});
        expect_near(centre.direction, view.forward(), 1e-5f, name);
    }
}

TEST(Raster, TrianglesThroughTheNearPlaneAreClipped)
{
    // A floor running from behind the camera to far ahead: its near part crosses the near
    // plane (w <= 0 behind the eye) and must be cut, not flipped or dropped.
    auto floor = Mesh::create();
    floor->set_vertices({{-50, -1, -50}, {50, -1, -50}, {-50, -1, 50}, {50, -1, 50}});
    floor->set_triangles({0, 1, 3, 3, 2, 0});
    CameraView view;
    view.pixel_width = 32;
    view.pixel_height = 32;
    view.field_of_view = 60;
    RenderTarget target(32, 32);
    Rasterizer r;
    r.begin(target.raster_target());
    r.clear({0, 0, 0, 255});
    r.draw_mesh(*floor, view.view_projection(), RasterState{});
    r.flush();
    EXPECT_GT(r.last_stats().clipped, 0u);
    // The floor fills the rows below the horizon (the screen's middle) and nothing above.
    Image const& out = target.image();
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(out.pixel(x, 31), (Color32{255, 255, 255, 255})) << x;
        EXPECT_EQ(out.pixel(x, 17), (Color32{255, 255, 255, 255})) << x;
        EXPECT_EQ(out.pixel(x, 14), (Color32{0, 0, 0, 255})) << x;
        EXPECT_EQ(out.pixel(x, 0), (Color32{0, 0, 0, 255})) << x;
    }
}

TEST(Raster, NonFiniteCornersDropTheirTriangleAndHugeOnesAreClippedLikeFarOnes)
{
    float nan = std::numeric_limits<float>::quiet_NaN();
    float inf = std::numeric_limits<float>::infinity();
    Color32 const clear{0, 0, 0, 255};
    Color32 const white{255, 255, 255, 255};
    CameraView view;
    view.pixel_width = 16;
    view.pixel_height = 16;
    // Draws the triangles of `vertices` (and, when given, the flat triangles) over the clear
    // colour and counts the pixels that changed; each must be the mesh's white (or grey where an
    // edge covers part of a pixel's samples).
    auto covered = [&](std::vector<Vec3> vertices, std::vector<uint32_t> triangles, std::vector<DrawVertex> flat = {}) {
        auto mesh = Mesh::create();
        mesh->set_vertices(std::move(vertices));
        mesh->set_triangles(std::move(triangles));
        RenderTarget target(16, 16, 4);
        Rasterizer r;
        r.begin(target.raster_target());
        r.clear(clear);
        r.draw_mesh(*mesh, view.view_projection(), RasterState{});
        if (!flat.empty())
            r.draw_triangles(flat, std::vector<uint32_t>{0, 1, 2}, {}, RasterState{});
        r.flush();
        int changed = 0;
        for (Color32 p : target.image().pixels()) {
            if (p != clear) {
                ++changed;
                // White, or on an edge a grey between it and the clear colour.
                EXPECT_TRUE(p.r == p.g && p.g == p.b && p.a == 255) << int(p.r) << " " << int(p.g) << " " << int(p.b);
            }
        }
        return changed;
    };

    // A corner that is not a number, or infinite, drops its triangle: nothing is drawn.
    Vec3 const b{0.3f, 0, 1}, c{0, 0.3f, 1}; // on screen
    EXPECT_EQ(covered({{nan, 0, 1}, b, c}, {0, 1, 2}), 0);
    EXPECT_EQ(covered({{inf, -inf, 1}, b, c}, {0, 1, 2}), 0);
    EXPECT_EQ(covered({{0, 0, nan}, b, c}, {0, 1, 2}), 0);
    // Flat geometry with such corners, or far beyond any guard band, is dropped too.
    EXPECT_EQ(covered({}, {}, {{{nan, 1}, {}, white}, {{4, 4}, {}, white}, {{8, 2}, {}, white}}), 0);
    EXPECT_EQ(covered({}, {}, {{{1e20f, 2}, {}, white}, {{4, 4}, {}, white}, {{8, 12}, {}, white}}), 0);
    // The same corners among sound triangles leave those whole.
    int sound = covered({{-2, -2, 4}, {2, -2, 4}, {0, 2, 4}}, {0, 1, 2});
    ASSERT_GT(sound, 20);
    EXPECT_EQ(covered({{-2, -2, 4}, {2, -2, 4}, {0, 2, 4}, {nan, 0, 1}, b, c}, {0, 1, 2, 3, 4, 5}), sound);
    // A huge but finite corner, in front of or behind the eye, is clipped like a merely far one:
    // the part on screen is drawn, and nothing spills over the rest.
    for (Vec3 far : {Vec3{1e30f, 1e30f, 2}, Vec3{-1e30f, 3, -5}}) {
        float k = 1e4f / std::max(std::abs(far.x), std::abs(far.y));
        Vec3 merely{far.x * k, far.y * k, far.z}; // the same direction from the eye
        int huge = covered({far, b, c}, {0, 1, 2});
        int merely_far = covered({merely, b, c}, {0, 1, 2});
        EXPECT_GT(merely_far, 10) << far.x;
        EXPECT_LT(merely_far, 16 * 16) << far.x;
        EXPECT_NEAR(huge, merely_far, 3) << far.x;
    }
}
