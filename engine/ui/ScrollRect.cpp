/*
 * Turns drags, wheel steps and frame time into changes of the content's anchored position, with
 * edges judged from two boxes in the viewport's local space. update_bounds refreshes those boxes
 * and calculate_offset measures how far a proposed move leaves the content past an edge, so the
 * boxes must be current before it is asked. The drag and wheel handlers place the content
 * directly. Once per frame step springs or glides it while no drag is on; during a drag it samples
 * the velocity that the later glide starts from. It also reports movement, by comparing with the
 * state it stored last.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/ScrollMath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

#include <cmath>
#include <limits>

namespace engine::ui {

namespace {

// Axis 0 is x and anything else is y, which lets the per-axis loops share one body.
float get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& ref(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

RectTransform* ScrollRect::viewport() const
{
    if (RectTransform* v = m_viewport.get())
        return v;
    return rect_of(game_object());
}

// Clears the drag flag too, because step neither springs nor glides while it is set.
void ScrollRect::on_disable()
{
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

void ScrollRect::update_bounds()
{
    RectTransform* view = viewport();
    RectTransform* content = m_content.get();
    if (!view)
        return;
    Rect vr = view->rect();
    m_view_bounds = {vr.min(), vr.max()};
    if (!content) {
        m_content_bounds = {};
        return;
    }
    // Both boxes must share one space to be compared, so the content's corners are taken through
    // world space into the viewport's local space.
    Mat4 to_view = view->world_to_local() * content->local_to_world();
    Rect cr = content->rect();
    // The limits start inverted so that the first corner replaces both. All four corners are
    // needed because a rotated or flipped content can have its extremes at any of them.
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 mx{-mn.x, -mn.y};
    for (Vec2 c : {cr.min(), Vec2{cr.x, cr.y_max()}, cr.max(), Vec2{cr.x_max(), cr.y}}) {
        Vec3 p = to_view.transform_point({c.x, c.y, 0});
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Vec2 size = mx - mn;
    Vec2 centre = (mn + mx) * 0.5f;
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 pivot = content->pivot();
    // With a view from 0 to 100 and content from 0 to 60 with pivot 0, the excess is 40, the
    // centre moves from 30 to 50 and the box becomes 0 to 100, so calculate_offset finds no gap to
    // close.
    Vec2 excess = m_view_bounds.size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_view_bounds.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_view_bounds.size().y;
    }
    m_content_bounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes the gap left at an edge once the content has moved by delta,
// and zero on locked axes or where the view stays covered. With a view from 0 to 100 and content
// from 0 to 300, a delta.x of 30 opens a gap of 30 and gives -30.
Vec2 ScrollRect::calculate_offset(Vec2 delta) const
{
    Vec2 offset;
    if (m_movement == MovementType::Unrestricted)
        return offset;
    Vec2 mn = m_content_bounds.min, mx = m_content_bounds.max;
    if (m_horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > m_view_bounds.min.x)
            offset.x = m_view_bounds.min.x - mn.x;
        else if (mx.x < m_view_bounds.max.x)
            offset.x = m_view_bounds.max.x - mx.x;
    }
    if (m_vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < m_view_bounds.max.y)
            offset.y = m_view_bounds.max.y - mx.y;
        else if (mn.y > m_view_bounds.min.y)
            offset.y = m_view_bounds.min.y - mn.y;
    }
    return offset;
}

// A locked axis keeps its current value here, whereas set_content_position writes both. A real
// move makes the content box stale, hence the refresh.
void ScrollRect::set_content_anchored_position(Vec2 p)
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    Vec2 cur = content->anchored_position();
    if (!m_horizontal)
        p.x = cur.x;
    if (!m_vertical)
        p.y = cur.y;
    if (p != cur) {
        content->set_anchored_position(p);
        update_bounds();
    }
}

Vec2 ScrollRect::content_position() const
{
    RectTransform* c = m_content.get();
    return c ? c->anchored_position() : Vec2{};
}

void ScrollRect::set_content_position(Vec2 p)
{
    if (RectTransform* c = m_content.get()) {
        c->set_anchored_position(p);
        update_bounds();
    }
}

Vec2 ScrollRect::content_size() const
{
    RectTransform* c = m_content.get();
    return c ? c->size() : Vec2{};
}

Vec2 ScrollRect::viewport_size() const
{
    RectTransform* v = viewport();
    return v ? v->size() : Vec2{};
}

Vec2 ScrollRect::normalized_position()
{
    // Pending layout can still change the content's size, so it is settled before the boxes are
    // read.
    if (LayoutRebuilder::has_pending())
        LayoutRebuilder::rebuild_marked();
    update_bounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float content = get(m_content_bounds.size(), axis);
        float view = get(m_view_bounds.size(), axis);
        float cmin = get(m_content_bounds.min, axis);
        float vmin = get(m_view_bounds.min, axis);
        // Nothing to scroll: the result is just one end or the other, and the tolerance keeps the
        // division below away from a near-zero divisor.
        if (content <= view || std::fabs(content - view) < 1e-4f)
            ref(out, axis) = vmin > cmin ? 1.0f : 0.0f;
        else
            ref(out, axis) = (vmin - cmin) / (content - view);
    }
    return out;
}

void ScrollRect::set_normalized_position(Vec2 p)
{
    set_normalized(p.x, 0);
    set_normalized(p.y, 1);
}

void ScrollRect::set_normalized(float value, int axis)
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    if (LayoutRebuilder::has_pending())
        LayoutRebuilder::rebuild_marked();
    update_bounds();
    float hidden = get(m_content_bounds.size(), axis) - get(m_view_bounds.size(), axis);
    // The content's minimum edge goes `value` of the hidden length before the view's. With a view
    // from 0 to 100, 300 units of content and a value of 0.25, 200 are hidden and the edge goes to
    // -50. The value is not clamped.
    float content_min = get(m_view_bounds.min, axis) - value * hidden;
    Vec2 ap = content->anchored_position();
    float target = get(ap, axis) + content_min - get(m_content_bounds.min, axis);
    // Differences up to 0.01 are ignored, which also leaves the velocity on this axis running.
    if (std::fabs(get(ap, axis) - target) > 0.01f) {
        ref(ap, axis) = target;
        content->set_anchored_position(ap);
        ref(m_velocity, axis) = 0;
        update_bounds();
    }
}

void ScrollRect::on_initialize_potential_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    // A press stops a glide at once, before any drag has begun.
    m_velocity = {};
}

void ScrollRect::on_begin_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left || !is_active_and_enabled())
        return;
    update_bounds();
    RectTransform* view = viewport();
    if (!view)
        return;
    view->screen_point_to_local(e.position, m_pointer_start);
    m_content_start = content_position();
    m_dragging = true;
}

void ScrollRect::on_drag(PointerEventData& e)
{
    if (!m_dragging || e.button != PointerButton::Left || !is_active_and_enabled())
        return;
    RectTransform* view = viewport();
    Vec2 local;
    if (!view || !view->screen_point_to_local(e.position, local))
        return;
    update_bounds();
    // Measured from where the drag began, not from the last event; otherwise the edge resistance
    // below would be applied again to an already resisted position.
    Vec2 position = m_content_start + (local - m_pointer_start);
    // The offset that would bring the content back inside the view.
    Vec2 offset = calculate_offset(position - content_position());
    position += offset;
    // Adding the offset has put the content exactly at the edge; elastic movement gives part of
    // the pull back. Pulled 50 past the edge of a 100 unit view, it shows about 21.6 beyond it.
    if (m_movement == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= rubber_delta<float>(offset.x, m_view_bounds.size().x);
        if (offset.y != 0)
            position.y -= rubber_delta<float>(offset.y, m_view_bounds.size().y);
    }
    set_content_anchored_position(position);
}

void ScrollRect::on_end_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    // The velocity is kept, so step can carry the motion on.
    m_dragging = false;
}

void ScrollRect::on_scroll(PointerEventData& e)
{
    if (!is_active_and_enabled())
        return;
    update_bounds();
    Vec2 delta = e.scroll_delta;
    // Wheel steps move by a fixed distance; up moves toward the start.
    delta.y *= -1;
    // With one axis enabled, the stronger of the two wheel directions drives it.
    if (m_vertical && !m_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content_position() + delta * (m_scroll_sensitivity * 60.0f);
    if (m_movement == MovementType::Clamped)
        position += calculate_offset(position - content_position());
    set_content_anchored_position(position);
    // Makes the next step spring back with three times the smoothing time; step then clears it.
    m_scrolling = true;
}

void ScrollRect::late_update() { step(Time::unscaled_delta_time()); }

void ScrollRect::update_prev_data()
{
    m_prev_position = content_position();
    m_prev_view_bounds = m_view_bounds;
    m_prev_content_bounds = m_content_bounds;
    m_has_prev = true;
}

void ScrollRect::step(float dt)
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    if (LayoutRebuilder::has_pending())
        LayoutRebuilder::rebuild_marked();
    update_bounds();
    // A zero delta asks how far the content is past an edge right now.
    Vec2 offset = calculate_offset({});
    if (dt > 0 && !m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
        Vec2 position = content->anchored_position();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes precedence over inertia on an axis that is past its edge, and it
            // works with inertia off as well.
            if (m_movement == MovementType::Elastic && get(offset, axis) != 0) {
                float speed = get(m_velocity, axis);
                float smooth = m_scrolling ? m_elasticity * 3 : m_elasticity;
                float cur = get(content->anchored_position(), axis);
                ref(position, axis) = smooth_damp<float>(cur, cur + get(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1)
                    speed = 0;
                ref(m_velocity, axis) = speed;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 drops to 135. Below 1 it is cut to zero so that the
                // glide ends.
                float v = get(m_velocity, axis) * std::pow(m_deceleration, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                ref(m_velocity, axis) = v;
                ref(position, axis) += v * dt;
            } else {
                ref(m_velocity, axis) = 0;
            }
        }
        // The glide may have run past an edge within this frame, so the new position is checked
        // before it is applied.
        if (m_movement == MovementType::Clamped) {
            offset = calculate_offset(position - content->anchored_position());
            position += offset;
        }
        set_content_anchored_position(position);
    }
    // Blends toward the speed since the last stored position, by a fifth at a dt of 0.02, so one
    // jerky frame does not decide the release speed.
    if (m_dragging && m_inertia && dt > 0 && m_has_prev) {
        Vec2 v = (content->anchored_position() - m_prev_position) / dt;
        m_velocity = Vec2::lerp(m_velocity, v, std::min(1.0f, dt * 10));
    }
    if (!m_has_prev || m_view_bounds != m_prev_view_bounds || m_content_bounds != m_prev_content_bounds
        || content->anchored_position() != m_prev_position) {
        bool first = !m_has_prev;
        // Stored before the event runs, so content moved by a listener shows up as a change in the
        // next step. The first pass only records and sends no event.
        update_prev_data();
        if (!first)
            m_on_value_changed.invoke(normalized_position());
    }
    m_scrolling = false;
}

} // namespace engine::ui
