#pragma once
// CameraView: the projection maths of a camera, free of scene objects. Screen points are in
// pixels of the camera's target with the origin at the bottom-left and y up, and z the distance
// in front of the camera along its forward axis (+z of its rotation), as the engine's screen
// convention has it.

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

struct CameraView {
    Vec3 position;
    Quat rotation;
    bool orthographic = false;
    float field_of_view = 60.0f;    // vertical, degrees
    float orthographic_size = 5.0f; // half the view height in world units
    float near_plane = 0.3f;
    float far_plane = 1000.0f;
    int pixel_width = 1;
    int pixel_height = 1;

    float aspect() const { return pixel_height > 0 ? float(pixel_width) / float(pixel_height) : 1.0f; }
    Vec3 forward() const { return rotation * Vec3{0, 0, 1}; }

    Mat4 view() const; // world to camera space
    Mat4 projection() const;
    Mat4 view_projection() const { return projection() * view(); }

    Vec3 world_to_screen(Vec3 world) const;
    Vec3 screen_to_world(Vec3 screen) const;
    // Starts on the near plane; for orthographic views it runs along forward.
    Ray screen_point_to_ray(Vec2 screen) const;
};

} // namespace engine
