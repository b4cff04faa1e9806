/*
 * Maps a value in a range to anchors along one axis, and a pointer position back to a value.
 * Presses and drags go through update_drag() and set_normalized_value() to set(), which clamps,
 * stores, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine::ui {

float Slider::clamp_value(float v) const
{
    // The bounds are sorted first because a range may run downwards and std::clamp needs low
    // before high.
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    return m_whole ? std::round(v) : v;
}

void Slider::set_range(float min, float max)
{
    m_min = min;
    m_max = max;
    set(m_value, true);
    update_visuals();
}

float Slider::normalized_value() const
{
    // Equal bounds would divide by zero below. A downward range works: 7.5 in 10 to 0 gives -2.5 /
    // -10 = 0.25.
    if (std::fabs(m_max - m_min) < 1e-9f)
        return 0;
    return clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::set_normalized_value(float v) { set_value(lerp(m_min, m_max, clamp01(v))); }

void Slider::set(float v, bool notify)
{
    v = clamp_value(v);
    // An unchanged value runs no callback, but the visuals are refreshed because the range may
    // have moved around it.
    if (v == m_value) {
        update_visuals();
        return;
    }
    m_value = v;
    update_visuals();
    if (notify)
        m_on_value_changed.invoke(v);
}

void Slider::on_enable()
{
    Selectable::on_enable();
    update_visuals();
}

void Slider::update_visuals()
{
    float n = normalized_value();
    bool reverse = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    int axis = (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = m_fill.get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        // A reversed fill grows from the far edge: n = 0.25 gives anchors 0.75 to 1 instead of 0
        // to 0.25.
        if (reverse)
            (axis == 0 ? amin.x : amin.y) = 1 - n;
        else
            (axis == 0 ? amax.x : amax.y) = n;
        fill->set_anchors(amin, amax);
    }
    if (RectTransform* handle = m_handle.get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        float p = reverse ? 1 - n : n;
        (axis == 0 ? amin.x : amin.y) = p;
        (axis == 0 ? amax.x : amax.y) = p;
        handle->set_anchors(amin, amax);
    }
}

void Slider::update_drag(Vec2 screen)
{
    // The fill's parent is preferred, then the handle's parent, then the slider's own rectangle.
    RectTransform* area = nullptr;
    if (RectTransform* f = m_fill.get())
        area = f->parent_rect();
    if (!area)
        if (RectTransform* h = m_handle.get())
            area = h->parent_rect();
    if (!area)
        area = rect_of(game_object());
    Vec2 local;
    if (!area || !area->screen_point_to_local(screen, local))
        return;
    Rect r = area->rect();
    int axis = (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1;
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0)
        return;
    // With r.x = -50, width 100 and local.x = -25, t is 0.25; RightToLeft turns it into 0.75.
    float t = axis == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = clamp01(t);
    if (m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom)
        t = 1 - t;
    set_normalized_value(t);
}

void Slider::on_pointer_down(PointerEventData& e)
{
    Selectable::on_pointer_down(e);
    if (e.button == PointerButton::Left && is_interactable())
        update_drag(e.position);
}

void Slider::on_drag(PointerEventData& e)
{
    if (e.button == PointerButton::Left && is_interactable())
        update_drag(e.position);
}

} // namespace engine::ui
