/*
 * Turns a camera's pose and lens into matrices, and maps points between world space and target
 * pixels. Both directions go through camera space and share one half extent, so screen_to_world
 * undoes world_to_screen for the same non-zero depth. Rays are built from that same inverse.
 */
#include "engine/render/CameraView.h"

#include <cmath>

namespace engine {

namespace {

// Half the view size in camera space at distance 1 (perspective) or at any distance (ortho).
Vec2 half_extent(CameraView const& view)
{
    // A field of view of 60 degrees gives tan(30 degrees), about 0.577; an orthographic size of 5
    // stays 5.
    float half_height = view.orthographic ? view.orthographic_size : std::tan(view.field_of_view * kDeg2Rad * 0.5f);
    return {half_height * view.aspect(), half_height};
}

} // namespace

Mat4 CameraView::view() const { return Mat4::rotate(rotation.inverse()) * Mat4::translate(-position); }

Mat4 CameraView::projection() const
{
    if (orthographic) {
        Vec2 h = half_extent(*this);
        return Mat4::orthographic(-h.x, h.x, -h.y, h.y, near_plane, far_plane);
    }
    return Mat4::perspective(field_of_view, aspect(), near_plane, far_plane);
}

Vec3 CameraView::world_to_screen(Vec3 world) const
{
    Vec3 v = rotation.inverse() * (world - position);
    Vec2 h = half_extent(*this);
    // A point level with the camera gets scale 0 and lands at the target's centre; one behind it
    // keeps its negative z in the result.
    float scale = orthographic ? 1.0f : (std::abs(v.z) > 1e-20f ? 1.0f / v.z : 0.0f);
    float ndc_x = v.x * scale / h.x;
    float ndc_y = v.y * scale / h.y;
    return {(ndc_x + 1) * 0.5f * float(pixel_width), (ndc_y + 1) * 0.5f * float(pixel_height), v.z};
}

Vec3 CameraView::screen_to_world(Vec3 screen) const
{
    Vec2 h = half_extent(*this);
    float ndc_x = screen.x / float(pixel_width) * 2 - 1;
    float ndc_y = screen.y / float(pixel_height) * 2 - 1;
    float scale = orthographic ? 1.0f : screen.z;
    Vec3 v{ndc_x * h.x * scale, ndc_y * h.y * scale, screen.z};
    return position + rotation * v;
}

Ray CameraView::screen_point_to_ray(Vec2 screen) const
{
    Vec3 start = screen_to_world({screen.x, screen.y, near_plane});
    if (orthographic)
        return {start, forward()};
    // Needs a near_plane above 0, as start would otherwise coincide with position and leave no
    // direction.
    return {start, (start - position).normalized()};
}

} // namespace engine
