/*
 * Finds the scene's main camera, works out the pixel size it draws at and sends a render to the
 * right place. A target texture decides both the size and the render path; without one the
 * engine's screen and the current RenderSystem take over. The view is a snapshot built on each
 * call, so a kept copy doesn't follow later moves.
 */
#include "engine/render/Camera.h"

#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Searches depth-first, parent before children. An inactive object ends the search of its whole
// subtree, while a tagged object without an enabled camera still has its children searched.
Camera* find_main(GameObject const& object)
{
    if (!object.active_in_hierarchy())
        return nullptr;
    if (object.tag() == "MainCamera") {
        if (auto* camera = object.get_component<Camera>(); camera && camera->enabled())
            return camera;
    }
    for (auto const& child : object.children()) {
        if (auto* camera = find_main(*child))
            return camera;
    }
    return nullptr;
}

} // namespace

Camera* Camera::main()
{
    if (!Engine::exists())
        return nullptr;
    for (auto const& root : Engine::instance().roots()) {
        if (auto* camera = find_main(*root))
            return camera;
    }
    return nullptr;
}

int Camera::pixel_width() const
{
    if (m_target)
        return m_target->width();
    if (Engine::exists())
        return Engine::instance().screen_width();
    return 1;
}

int Camera::pixel_height() const
{
    if (m_target)
        return m_target->height();
    if (Engine::exists())
        return Engine::instance().screen_height();
    return 1;
}

float Camera::aspect() const
{
    int h = pixel_height();
    // A height of 0 gives 1 instead of a division by zero.
    return h > 0 ? float(pixel_width()) / float(h) : 1.0f;
}

CameraView Camera::view() const
{
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.orthographic = m_orthographic;
    v.field_of_view = m_field_of_view;
    v.orthographic_size = m_orthographic_size;
    v.near_plane = m_near;
    v.far_plane = m_far;
    v.pixel_width = pixel_width();
    v.pixel_height = pixel_height();
    return v;
}

void Camera::render()
{
    RenderSystem* system = RenderSystem::current();
    if (m_target) {
        // Shared by every camera that renders into a target while no RenderSystem is current, and
        // kept between calls.
        static SceneRenderer s_fallback;
        SceneRenderer& renderer = system ? system->scene_renderer() : s_fallback;
        renderer.render_tracked(*this, *m_target);
        return;
    }
    ENGINE_CHECK(system, "Camera::render without a target texture needs a RenderSystem");
    system->render_to_display(*this);
}

} // namespace engine
