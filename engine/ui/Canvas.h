#pragma once
// Canvas: the root of a tree of canvas elements. A root canvas sizes its rectangle to the window
// divided by its scale (CanvasScaler on the same object), so its world space is window pixels
// with the origin at the bottom left. A canvas may name a camera; it is still drawn in screen
// space over the camera images, in the order of the root objects (then sorting_order).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode render_mode() const { return m_render_mode; }
    void set_render_mode(RenderMode mode) { m_render_mode = mode; }
    // The camera of a ScreenSpaceCamera canvas; any component of the render module.
    Handle<Component> world_camera() const { return m_camera; }
    void set_world_camera(Handle<Component> camera)
    {
        m_camera = camera;
        if (camera)
            m_render_mode = RenderMode::ScreenSpaceCamera;
    }
    int sorting_order() const { return m_sorting_order; }
    void set_sorting_order(int order) { m_sorting_order = order; }

    // Window pixels per canvas unit, as of the last update.
    float scale_factor() const { return m_scale; }
    // A canvas on a root object (not nested in another canvas).
    bool is_root_canvas() const;
    // Resizes the root rectangle to the window; the event system and the renderer call it.
    void update_root();

    // The root canvas above `object` (itself included), or null.
    static Canvas* root_of(GameObject const* object);

protected:
    void awake() override;

private:
    RenderMode m_render_mode = RenderMode::ScreenSpaceOverlay;
    Handle<Component> m_camera;
    int m_sorting_order = 0;
    float m_scale = 1;
};

} // namespace engine::ui
