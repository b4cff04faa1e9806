/*
 * Fits a root canvas to the window and finds the root canvas of an object. Waking up makes sure an
 * event system exists and does the first fit; later calls to update_root() follow window or scaler
 * changes. Nested canvases are left alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::awake()
{
    EventSystem::ensure();
    update_root();
}

bool Canvas::is_root_canvas() const
{
    for (GameObject* p = game_object()->parent(); p; p = p->parent()) {
        if (p->get_component<Canvas>())
            return false;
    }
    return true;
}

void Canvas::update_root()
{
    if (!is_root_canvas())
        return;
    auto* rt = rect_of(game_object());
    if (!rt)
        return;
    auto& e = Engine::instance();
    float sw = float(e.screen_width());
    float sh = float(e.screen_height());
    auto* scaler = game_object()->get_component<CanvasScaler>();
    float s = scaler ? scaler->scale_for(sw, sh) : 1.0f;
    // Written as a negation so that NaN is caught too; the sizes below are divided by s.
    if (!(s > 0))
        s = 1;
    m_scale = s;
    if (game_object()->parent()) {
        // A canvas under a plain object still covers the window.
        rt->set_anchors({0, 0}, {0, 0});
    }
    rt->set_pivot({0.5f, 0.5f});
    // A 1620x2880 window at scale 1.5 gives a canvas of 1080x1920 units.
    rt->set_size_delta({sw / s, sh / s});
    if (rt->local_scale() != Vec3{s, s, 1})
        rt->set_local_scale({s, s, 1});
    if (rt->local_rotation() != Quat::identity())
        rt->set_local_rotation(Quat::identity());
    if (rt->position() != Vec3{sw / 2, sh / 2, 0})
        rt->set_position({sw / 2, sh / 2, 0});
}

Canvas* Canvas::root_of(GameObject const* object)
{
    // The walk does not stop at the first canvas, so the topmost one wins.
    Canvas* found = nullptr;
    for (GameObject const* o = object; o; o = o->parent()) {
        if (auto* c = o->get_component<Canvas>())
            found = c;
    }
    return found;
}

} // namespace engine::ui
