/*
 * Shares one vertical drag between an inner list and the outer list around it. During the drag,
 * the outer list gets the moves while it is short of TopHeight or, going down, while the inner
 * list is at its top. On release the speed is computed from the last change of direction and given
 * to one of the lists. From then on the inner list's value listener passes the remaining speed
 * across when either list reaches its limit. The last class only tracks the finger and flings its
 * own list.
 */
#include "app/DragScrollViewCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

using engine::Vec2;
using engine::Vec3;
using engine::ui::PointerEventData;
using engine::ui::ScrollRect;

namespace {

// A release later than this after the last drag event flings nothing.
constexpr float kStillBeforeRelease = 0.07f;

// The direction of the finger; a change notes where and when it happened.
void track_direction(PointerEventData const& e, int& forward, float& time, Vec3& pos)
{
    // 1 is up, 0 is down, and a purely sideways move keeps the old value. The -1 set at the end of
    // a drag matches neither, so the next vertical move always records a new origin.
    int now = e.delta.y > 0 ? 1 : e.delta.y < 0 ? 0 : forward;
    if (now == forward)
        return;
    forward = now;
    time = engine::Time::time();
    pos = {e.position.x, e.position.y, 0};
}

// Twice the mean speed since the last change of direction; zero after a pause.
Vec2 release_velocity(PointerEventData const& e, float lastDragTime, float lastTime, Vec3 lastPos)
{
    float now = engine::Time::time();
    if (now - lastDragTime > kStillBeforeRelease)
        return {};
    // Time and distance both start at the last turn, so earlier movement the other way does not
    // count. 100 units in 0.2 s give 2 * 100 / 0.2 = 1000.
    float t = now - lastTime;
    if (t <= 0)
        return {};
    Vec2 d = e.position - lastPos.xy();
    // Thousandths only: the frame clock's float steps would otherwise turn 214 into 213.99998.
    auto settle = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {settle(2 * d.x / t), settle(2 * d.y / t)};
}

} // namespace

// [DragScrollViewCheck]

float DragScrollViewCheck::OffsetOf(ScrollRect const* list)
{
    return list && list->content() ? list->content()->anchored_position().y : 0;
}

void DragScrollViewCheck::start() { FindScrollView(); }

void DragScrollViewCheck::on_enable()
{
    if (!scrollView)
        FindScrollView();
}

void DragScrollViewCheck::FindScrollView()
{
    // The outer search starts at the parent object, so a ScrollRect on this object cannot be taken
    // as the outer list.
    engine::GameObject* parent = game_object()->parent();
    scrollView = parent ? parent->get_component_in_parent<ScrollRect>() : nullptr;
    ScrollRect* inner = game_object()->get_component_in_parent<ScrollRect>();
    // Subscribes only when the inner list differs from the known one, so repeated lookups do not
    // stack listeners. The callback holds a handle and checks it, as the list may outlive this
    // component.
    if (inner && inner != scrollViewTop.get()) {
        scrollViewTop = inner;
        engine::Handle<DragScrollViewCheck> self(this);
        m_listener = inner->on_value_changed().add_listener([self](Vec2 value) {
            if (auto* check = self.get())
                check->DisablePixelPerfect(value);
        });
    }
}

void DragScrollViewCheck::on_initialize_potential_drag(PointerEventData& e)
{
    if (auto* outer = scrollView.get())
        outer->on_initialize_potential_drag(e);
}

// Only noted here: the outer list may not take this drag at all, or only partway through.
void DragScrollViewCheck::on_begin_drag(PointerEventData&) { missBegin = true; }

void DragScrollViewCheck::on_drag(PointerEventData& e)
{
    lastDragTime = engine::Time::time();
    track_direction(e, lastForward, lastTime, lastPos);
    ScrollRect* outer = scrollView.get();
    if (!outer)
        return;
    // Moving up, the outer list scrolls first until its offset reaches TopHeight; moving down, it
    // waits until the inner list is back at its top.
    bool takes = e.delta.y > 0 ? OffsetOf(outer) < TopHeight : OffsetOf(scrollViewTop.get()) < 0.01f;
    if (!takes)
        return;
    // The outer list gets its begin event once per drag, just before the first move it takes.
    if (missBegin) {
        missBegin = false;
        outer->on_begin_drag(e);
    }
    outer->on_drag(e);
}

void DragScrollViewCheck::on_end_drag(PointerEventData& e)
{
    lastForward = -1;
    Vec2 v = release_velocity(e, lastDragTime, lastTime, lastPos);
    // Whole units, cut toward zero: 213.9 becomes 213. nowV stays set after the release because
    // DisablePixelPerfect() reads its sign.
    nowV = {int(std::trunc(v.x)), int(std::trunc(v.y))};
    ScrollRect* inner = scrollViewTop.get();
    if (inner)
        inner->set_velocity({float(nowV.x), float(nowV.y)});
    ScrollRect* outer = scrollView.get();
    if (!outer)
        return;
    outer->on_end_drag(e);
    // An upward fling with the outer list still short of TopHeight belongs to that list, so the
    // inner one loses the speed it was just given.
    if (nowV.y > 0 && OffsetOf(outer) < TopHeight) {
        outer->set_velocity({float(nowV.x), float(nowV.y)});
        if (inner)
            inner->set_velocity({});
    }
}

void DragScrollViewCheck::DisablePixelPerfect(Vec2)
{
    ScrollRect* outer = scrollView.get();
    ScrollRect* inner = scrollViewTop.get();
    if (!outer || !inner)
        return;
    // Upward fling: once the outer list passes TopHeight, its remaining speed moves to the inner
    // list. The speed is copied before it is cleared.
    if (nowV.y > 0 && outer->velocity().y > 0) {
        if (OffsetOf(outer) > TopHeight) {
            inner->set_velocity(outer->velocity());
            outer->set_velocity({});
            if (PinsOuterAtTopHeight())
                outer->set_content_position({outer->content_position().x, TopHeight});
        }
        // Leaves even below TopHeight, so an upward fling never reaches the downward hand-off that
        // follows.
        return;
    }
    // When the inner list reaches its top with speed left, the outer list carries on with it and
    // the inner one is set exactly to its start.
    if (InnerAtTop(OffsetOf(inner)) && inner->velocity().length() > 0.01f) {
        outer->set_velocity(inner->velocity());
        inner->set_velocity({});
        inner->set_content_position({0, 0});
    }
}

// [DragScrollViewCheckMy]

void DragScrollViewCheckMy::start() { scrollViewMy = game_object()->get_component<ScrollRect>(); }

void DragScrollViewCheckMy::on_initialize_potential_drag(PointerEventData& e)
{
    if (auto* list = scrollViewMy.get())
        list->on_initialize_potential_drag(e);
}

// The move is recorded for the release speed and not passed to the list.
void DragScrollViewCheckMy::on_drag(PointerEventData& e)
{
    lastDragTime = engine::Time::time();
    track_direction(e, lastForward, lastTime, lastPos);
}

void DragScrollViewCheckMy::on_end_drag(PointerEventData& e)
{
    lastForward = -1;
    nowV = release_velocity(e, lastDragTime, lastTime, lastPos);
    if (auto* list = scrollViewMy.get())
        list->set_velocity(nowV);
}
