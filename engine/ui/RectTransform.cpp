/*
 * Derives a rectangle and a local position from anchors, pivot, size delta and anchored position.
 * Results are cached against one generation number shared by all RectTransforms: a geometry setter
 * bumps it, and cache() recomputes on the next query, asking the parent for its rectangle first.
 * Position writes through the base Transform come back through on_changed, which converts them to
 * an anchored position. World corners, bounds and hit tests build on the cached rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine::ui {

uint64_t RectTransform::s_generation = 1;

namespace {

float axis_of(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void set_axis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

} // namespace

RectTransform* RectTransform::parent_rect() const
{
    GameObject* p = game_object() ? game_object()->parent() : nullptr;
    return p ? p->transform_as<RectTransform>() : nullptr;
}

RectTransform::Cache const& RectTransform::cache() const
{
    GameObject const* parent = game_object() ? game_object()->parent() : nullptr;
    // The parent is compared too, so a reparented element recomputes even if the generation stayed
    // the same.
    if (m_cache.generation == s_generation && m_cache.parent == parent)
        return m_cache;
    Rect pr;
    if (RectTransform* p = parent_rect())
        pr = p->rect();
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of -20, the width is 400 *
    // 0.5 - 20 = 180; a pivot of 0.5 then puts the left edge at -90.
    Vec2 size{pr.width * (m_anchor_max.x - m_anchor_min.x) + m_size_delta.x,
              pr.height * (m_anchor_max.y - m_anchor_min.y) + m_size_delta.y};
    m_cache.rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    Vec2 anchor{lerp(m_anchor_min.x, m_anchor_max.x, m_pivot.x), lerp(m_anchor_min.y, m_anchor_max.y, m_pivot.y)};
    m_cache.anchor_ref = {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
    m_cache.parent_rect = pr;
    m_cache.parent = parent;
    m_cache.generation = s_generation;
    sync_local_position();
    return m_cache;
}

void RectTransform::sync_local_position() const
{
    // cache() is const but has to refresh the base position. The fields are written directly, and
    // z is left alone.
    auto* self = const_cast<RectTransform*>(this);
    Vec2 local = m_cache.anchor_ref + m_anchored_position;
    self->m_local_position.x = local.x;
    self->m_local_position.y = local.y;
    m_synced_local = local;
}

void RectTransform::geometry_changed()
{
    // This makes the caches of all elements stale at once, since descendants may depend on this
    // rectangle. Only this element is recomputed now; others follow when queried.
    ++s_generation;
    ++s_changes;
    cache();
}

void RectTransform::on_changed()
{
    // A write through the base Transform (local or world position): take the anchored position
    // from it. Rotation and scale writes leave the position as it was synced.
    Vec2 local = m_local_position.xy();
    if (local != m_synced_local) {
        Cache const& c = cache();
        // cache() may have re-synced from a stale value; the caller's value wins.
        m_local_position.x = local.x;
        m_local_position.y = local.y;
        // Inverse of sync_local_position: a local x of 70 with the reference point at 50 gives an
        // anchored x of 20.
        m_anchored_position = local - c.anchor_ref;
        m_synced_local = local;
    }
}

void RectTransform::set_anchor_min(Vec2 v)
{
    if (v == m_anchor_min)
        return;
    m_anchor_min = v;
    geometry_changed();
}

void RectTransform::set_anchor_max(Vec2 v)
{
    if (v == m_anchor_max)
        return;
    m_anchor_max = v;
    geometry_changed();
}

void RectTransform::set_anchors(Vec2 min, Vec2 max)
{
    if (min == m_anchor_min && max == m_anchor_max)
        return;
    m_anchor_min = min;
    m_anchor_max = max;
    geometry_changed();
}

void RectTransform::set_pivot(Vec2 v)
{
    if (v == m_pivot)
        return;
    m_pivot = v;
    geometry_changed();
}

void RectTransform::set_anchored_position(Vec2 v)
{
    // Neither this rectangle nor its children's rectangles depend on the anchored position, so the
    // generation is not bumped.
    if (!(v == m_anchored_position))
        ++s_changes;
    m_anchored_position = v;
    cache();
    // Needed because cache() returns early, without syncing, when its entry is still current.
    sync_local_position();
}

void RectTransform::set_size_delta(Vec2 v)
{
    if (v == m_size_delta)
        return;
    m_size_delta = v;
    geometry_changed();
}

Vec2 RectTransform::offset_min() const { return m_anchored_position - Vec2::scale(m_size_delta, m_pivot); }

Vec2 RectTransform::offset_max() const { return m_anchored_position + Vec2::scale(m_size_delta, Vec2{1, 1} - m_pivot); }

void RectTransform::set_offset_min(Vec2 v)
{
    // Moves the lower-left corner and keeps the upper-right one. With size delta 100, pivot 0.5
    // and position 0, going from -50 to -30 gives size delta 80 and position 10, so offset_max
    // stays 50.
    Vec2 offset = v - offset_min();
    m_size_delta -= offset;
    m_anchored_position += Vec2::scale(offset, Vec2{1, 1} - m_pivot);
    geometry_changed();
    sync_local_position();
}

void RectTransform::set_offset_max(Vec2 v)
{
    Vec2 offset = v - offset_max();
    m_size_delta += offset;
    m_anchored_position += Vec2::scale(offset, m_pivot);
    geometry_changed();
    sync_local_position();
}

Rect RectTransform::rect() const { return cache().rect; }

void RectTransform::set_size_with_current_anchors(Axis axis, float size)
{
    int a = int(axis);
    Rect pr = cache().parent_rect;
    float parent_size = a == 0 ? pr.width : pr.height;
    Vec2 sd = m_size_delta;
    // Solves the size formula for the delta: a size of 250 in a parent of 400 with anchors half a
    // parent apart needs 250 - 200 = 50.
    set_axis(sd, a, size - parent_size * (axis_of(m_anchor_max, a) - axis_of(m_anchor_min, a)));
    set_size_delta(sd);
}

void RectTransform::set_inset_and_size_from_parent_edge(Edge edge, float inset, float size)
{
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    set_axis(m_anchor_min, a, anchor);
    set_axis(m_anchor_max, a, anchor);
    set_axis(m_size_delta, a, size);
    float p = axis_of(m_pivot, a);
    // The position is that of the pivot, measured from the edge. Top with inset 10, size 100 and
    // pivot 0.5 gives -10 - 50 = -60, so the element spans -110 to -10.
    set_axis(m_anchored_position, a, end ? -inset - size * (1 - p) : inset + size * p);
    geometry_changed();
    sync_local_position();
}

void RectTransform::stretch_to_parent()
{
    m_anchor_min = {0, 0};
    m_anchor_max = {1, 1};
    m_size_delta = {0, 0};
    m_anchored_position = {0, 0};
    geometry_changed();
    sync_local_position();
}

Mat4 RectTransform::local_matrix() const
{
    Cache const& c = cache();
    // x and y come from the cache because the stored local position may lag behind a parent's
    // change; z has no such source.
    Vec2 local = c.anchor_ref + m_anchored_position;
    return Mat4::trs({local.x, local.y, m_local_position.z}, m_local_rotation, m_local_scale);
}

std::array<Vec3, 4> RectTransform::world_corners() const
{
    Rect r = rect();
    Mat4 m = local_to_world();
    return {m.transform_point({r.x, r.y, 0}), m.transform_point({r.x, r.y_max(), 0}),
            m.transform_point({r.x_max(), r.y_max(), 0}), m.transform_point({r.x_max(), r.y, 0})};
}

Rect RectTransform::world_rect() const
{
    auto c = world_corners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto const& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::screen_point_to_local(Vec2 screen, Vec2& local) const
{
    Mat4 inv = world_to_local();
    // The ray (screen.x, screen.y, z) for all z, in local space: a point and a direction.
    Vec3 origin = inv.transform_point({screen.x, screen.y, 0});
    Vec3 dir = inv.transform_direction({0, 0, 1});
    // The ray runs parallel to the plane. It misses unless it lies in the plane, and then its
    // starting point is the answer.
    if (std::fabs(dir.z) < 1e-6f) {
        if (std::fabs(origin.z) > 1e-4f)
            return false;
        local = origin.xy();
        return true;
    }
    // Solves origin.z + t * dir.z = 0 for the point where the ray crosses the plane.
    float t = -origin.z / dir.z;
    local = {origin.x + dir.x * t, origin.y + dir.y * t};
    return true;
}

bool RectTransform::contains_screen_point(Vec2 screen) const
{
    Vec2 local;
    if (!screen_point_to_local(screen, local))
        return false;
    Rect r = rect();
    // Edges count as inside, so a point on an edge shared by two elements is in both.
    return local.x >= r.x && local.x <= r.x_max() && local.y >= r.y && local.y <= r.y_max();
}

GameObject* create_ui_object(std::string name, GameObject* parent)
{
    return GameObject::create<RectTransform>(std::move(name), parent);
}

RectTransform* rect_of(GameObject* object) { return object ? object->transform_as<RectTransform>() : nullptr; }

RectTransform* rect_of(Component const* component) { return component ? rect_of(component->game_object()) : nullptr; }

} // namespace engine::ui
