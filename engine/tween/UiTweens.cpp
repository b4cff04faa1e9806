/*
 * Builds tweens that animate one property of a UI element. Plain properties go through value(),
 * which wraps a reader and a writer for the element into the callbacks a tween needs; jump, punch
 * and shake use a shared pair of Vec3 callbacks for the anchored position. The callbacks hold a
 * handle instead of a reference, and the element is set as the tween's target, so kills by target
 * find it.
 */
#include "engine/tween/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// Getters and setters resolve their handle at each call, as in TransformTweens.cpp.
template<typename T, typename V, typename Get, typename Set>
Tween value(T& target, Get get, Set set, V end, float duration)
{
    // The target check in the manager covers top-level tweens only. A tween nested in a sequence
    // is not checked there, so the callbacks test the handle themselves: a dead element reads as
    // V{} and writes are skipped.
    Handle<T> h(&target);
    return Tween::to(std::function<V()>([h, get] { return h ? get(*h) : V{}; }), std::function<void(V)>([h, set](V v) {
                         if (T* t = h.get())
                             set(*t, v);
                     }),
                     end, duration)
        .set_target(&target);
}

// Jump and waypoint tweens work in Vec3, so the 2D position is widened here and anchor_setter
// drops z again.
std::function<Vec3()> anchor_getter(Handle<ui::RectTransform> h)
{
    return [h] { return h ? Vec3{h->anchored_position()} : Vec3{}; };
}

std::function<void(Vec3)> anchor_setter(Handle<ui::RectTransform> h)
{
    return [h](Vec3 v) {
        if (auto* r = h.get())
            r->set_anchored_position(v.xy());
    };
}

} // namespace

// Both axes share one eased fraction, so with a plain ease the element moves on a straight line.
// For separate timing per axis, combine the x and y versions.
Tween do_anchor_pos(ui::RectTransform& rect, Vec2 end, float duration)
{
    return value(
        rect, [](ui::RectTransform& r) { return r.anchored_position(); },
        [](ui::RectTransform& r, Vec2 v) { r.set_anchored_position(v); }, end, duration);
}

// Hands over x alone, so no y captured at the start is written back over a y that something else
// is moving.
Tween do_anchor_pos_x(ui::RectTransform& rect, float end, float duration)
{
    return value(
        rect, [](ui::RectTransform& r) { return r.anchored_position().x; },
        [](ui::RectTransform& r, float x) { r.set_anchored_x(x); }, end, duration);
}

// The counterpart of do_anchor_pos_x: only y is read and handed over, which lets the two run on
// one rectangle together.
Tween do_anchor_pos_y(ui::RectTransform& rect, float end, float duration)
{
    return value(
        rect, [](ui::RectTransform& r) { return r.anchored_position().y; },
        [](ui::RectTransform& r, float y) { r.set_anchored_y(y); }, end, duration);
}

Tween do_size_delta(ui::RectTransform& rect, Vec2 end, float duration)
{
    return value(
        rect, [](ui::RectTransform& r) { return r.size_delta(); },
        [](ui::RectTransform& r, Vec2 v) { r.set_size_delta(v); }, end, duration);
}

Tween do_jump_anchor_pos(ui::RectTransform& rect, Vec2 end, float power, int count, float duration)
{
    Handle<ui::RectTransform> h(&rect);
    return Tween::jump(anchor_getter(h), anchor_setter(h), Vec3{end}, power, count, duration).set_target(&rect);
}

// The punch is an offset from the position captured when the tween starts up, not a destination.
Tween do_punch_anchor_pos(ui::RectTransform& rect, Vec2 punch, float duration, PunchSettings settings)
{
    Handle<ui::RectTransform> h(&rect);
    return Tween::punch(anchor_getter(h), anchor_setter(h), Vec3{punch}, duration, settings).set_target(&rect);
}

Tween do_shake_anchor_pos(ui::RectTransform& rect, float duration, ShakeSettings settings)
{
    Handle<ui::RectTransform> h(&rect);
    // `settings` is a by-value copy, so the caller's strength keeps its z.
    settings.strength.z = 0;
    return Tween::shake(anchor_getter(h), anchor_setter(h), duration, settings).set_target(&rect);
}

Tween do_color(ui::Graphic& graphic, Color end, float duration)
{
    return value(
        graphic, [](ui::Graphic& g) { return g.color(); }, [](ui::Graphic& g, Color c) { g.set_color(c); }, end,
        duration);
}

Tween do_fade(ui::Graphic& graphic, float alpha, float duration)
{
    return value(
        graphic, [](ui::Graphic& g) { return g.alpha(); }, [](ui::Graphic& g, float a) { g.set_alpha(a); }, alpha,
        duration);
}

// The group's setter clamps to 0..1, so an ease that overshoots is cut flat: 1.1 is stored as 1.
Tween do_fade(ui::CanvasGroup& group, float alpha, float duration)
{
    return value(
        group, [](ui::CanvasGroup& g) { return g.alpha(); }, [](ui::CanvasGroup& g, float a) { g.set_alpha(a); }, alpha,
        duration);
}

// Shares its target with a do_color or do_fade on the same image, so a kill by target stops all of
// those that run at top level.
Tween do_fill_amount(ui::Image& image, float end, float duration)
{
    return value(
        image, [](ui::Image& i) { return i.fill_amount(); }, [](ui::Image& i, float f) { i.set_fill_amount(f); }, end,
        duration);
}

Tween do_normalized_pos(ui::ScrollRect& scroll, Vec2 end, float duration)
{
    return value(
        scroll, [](ui::ScrollRect& s) { return s.normalized_position(); },
        [](ui::ScrollRect& s, Vec2 p) { s.set_normalized_position(p); }, end, duration);
}

Tween do_horizontal_normalized_pos(ui::ScrollRect& scroll, float end, float duration)
{
    return value(
        scroll, [](ui::ScrollRect& s) { return s.horizontal_normalized_position(); },
        [](ui::ScrollRect& s, float x) { s.set_horizontal_normalized_position(x); }, end, duration);
}

Tween do_vertical_normalized_pos(ui::ScrollRect& scroll, float end, float duration)
{
    return value(
        scroll, [](ui::ScrollRect& s) { return s.vertical_normalized_position(); },
        [](ui::ScrollRect& s, float y) { s.set_vertical_normalized_position(y); }, end, duration);
}

} // namespace engine
