#pragma once
// Camera: a scene component that sees the scene from its object's position and rotation
// (looking along the object's +z), in perspective or orthographic projection. An enabled
// camera with a target texture renders into it every frame; one without a target renders into
// the display. render() renders once now, enabled or not (captures use a disabled camera).
// Screen points are target pixels, origin bottom-left, z the distance along the view axis.

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    static constexpr uint32_t kEverything = 0xffffffffu;

    float field_of_view() const { return m_field_of_view; }
    void set_field_of_view(float degrees) { m_field_of_view = degrees; }
    bool orthographic() const { return m_orthographic; }
    void set_orthographic(bool orthographic) { m_orthographic = orthographic; }
    float orthographic_size() const { return m_orthographic_size; }
    void set_orthographic_size(float size) { m_orthographic_size = size; }
    float near_clip_plane() const { return m_near; }
    void set_near_clip_plane(float distance) { m_near = distance; }
    float far_clip_plane() const { return m_far; }
    void set_far_clip_plane(float distance) { m_far = distance; }

    Color background_color() const { return m_background; }
    void set_background_color(Color color) { m_background = color; }
    CameraClearFlags clear_flags() const { return m_clear_flags; }
    void set_clear_flags(CameraClearFlags flags) { m_clear_flags = flags; }

    // Bit n set: objects on layer n are drawn.
    uint32_t culling_mask() const { return m_culling_mask; }
    void set_culling_mask(uint32_t mask) { m_culling_mask = mask; }
    bool sees_layer(int layer) const { return layer >= 0 && layer < 32 && (m_culling_mask >> layer) & 1u; }

    std::shared_ptr<RenderTarget> const& target_texture() const { return m_target; }
    void set_target_texture(std::shared_ptr<RenderTarget> target) { m_target = std::move(target); }

    // Cameras render in increasing depth; later ones draw over earlier ones.
    float depth() const { return m_depth; }
    void set_depth(float depth) { m_depth = depth; }

    // Renders the scene into the target texture now, or into the display without one.
    void render();

    // The target's size; the display's (the engine's screen) without a target.
    int pixel_width() const;
    int pixel_height() const;
    float aspect() const;
    CameraView view() const;

    Vec3 world_to_screen_point(Vec3 world) const { return view().world_to_screen(world); }
    Vec3 screen_to_world_point(Vec3 screen) const { return view().screen_to_world(screen); }
    Ray screen_point_to_ray(Vec2 screen) const { return view().screen_point_to_ray(screen); }
    Ray screen_point_to_ray(Vec3 screen) const { return view().screen_point_to_ray(screen.xy()); }

    // The first active and enabled camera whose object is tagged "MainCamera"; null when none.
    // Valid for the current call only.
    static Camera* main();

private:
    float m_field_of_view = 60.0f;
    bool m_orthographic = false;
    float m_orthographic_size = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Color m_background{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags m_clear_flags = CameraClearFlags::SolidColor;
    uint32_t m_culling_mask = kEverything;
    std::shared_ptr<RenderTarget> m_target;
    float m_depth = 0;
};

} // namespace engine
