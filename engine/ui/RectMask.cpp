/*
 * Finds the screen area left by the enabled masks on an object and its ancestors, and tests points
 * against it.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect intersect(Rect a, Rect b)
{
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x_max(), b.x_max()), y1 = std::min(a.y_max(), b.y_max());
    // Rectangles that do not meet give size zero, not a negative one: spans 0 to 10 and 20 to 30
    // give x0 20, x1 10, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect RectMask::screen_rect() const
{
    auto* rt = rect_of(game_object());
    return rt ? rt->world_rect() : Rect{};
}

std::optional<Rect> RectMask::clip_of(GameObject const* object)
{
    std::optional<Rect> clip;
    for (GameObject const* o = object; o; o = o->parent()) {
        auto* m = o->get_component<RectMask>();
        if (!m || !m->enabled())
            continue;
        Rect r = m->screen_rect();
        clip = clip ? intersect(*clip, r) : r;
    }
    return clip;
}

bool RectMask::point_visible(GameObject const* object, Vec2 screen)
{
    auto clip = clip_of(object);
    // Without an enabled mask every point passes.
    if (!clip)
        return true;
    return screen.x >= clip->x && screen.x <= clip->x_max() && screen.y >= clip->y && screen.y <= clip->y_max();
}

} // namespace engine::ui
