/*
 * Poses a skeleton by sampling key timelines at a given time. apply() wraps the time, finds the
 * surrounding keys, eases between them and blends the result by weight with the set-up or current
 * pose; attachments and draw order are then switched whole. reset_keyed_to_setup() puts the same
 * properties back, while collect_events() reads the event keys without touching a skeleton. The
 * pose lives in the caller's Skeleton, so with Replace and Add the result depends on what was
 * applied before.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine::anim {

std::string const& Event::name() const
{
    // A static string, so that a reference can be returned even when the event has no data.
    static std::string const s_none;
    return data ? data->name : s_none;
}

size_t KeyTimes::find(float time, float& fraction) const
{
    fraction = 0;
    if (times.empty() || time < times.front())
        return 0;
    // upper_bound finds the first key later than `time`, and the check above guarantees one before
    // it to step back to. Of several keys at the same time, the last wins.
    size_t i = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    if (i + 1 >= times.size())
        return i;
    float t0 = times[i], t1 = times[i + 1];
    // With keys at 1 and 3 and time 1.5, the curve receives 0.5 / 2 = 0.25. The divisor cannot be
    // zero, because t0 <= time < t1 holds here.
    fraction = curves[i].apply((time - t0) / (t1 - t0));
    return i;
}

namespace {

float mix(float current, float setup, float target, float alpha, MixBlend blend)
{
    // With current 30, set-up 10, target 20 and alpha 0.5, Setup gives 15, Replace 25 and Add 35.
    // At alpha 0, Setup returns the set-up value while the other two leave the current one.
    switch (blend) {
    case MixBlend::Setup:
        return setup + (target - setup) * alpha;
    case MixBlend::Replace:
        return current + (target - current) * alpha;
    case MixBlend::Add:
        return current + (target - setup) * alpha;
    }
    return target;
}

template<typename T>
T value_at(KeyTimes const& keys, std::vector<T> const& values, float time)
{
    float f;
    size_t i = keys.find(time, f);
    // The last key has no successor to blend with. `values` must not be empty, which apply()
    // checks before it calls.
    if (i + 1 >= values.size() || f == 0)
        return values[i];
    T const& a = values[i];
    T const& b = values[i + 1];
    if constexpr (std::is_same_v<T, Color>)
        return Color::lerp(a, b, f);
    else
        return Vec2::lerp(a, b, f);
}

// The key at or before `time`; -1 before the first.
int step_index(std::vector<float> const& times, float time)
{
    // For times 0, 1, 2 and time 1.5, upper_bound stops at index 2 and the result is 1. An empty
    // list gives -1.
    return int(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

void apply_draw_order(Skeleton& skeleton, std::vector<int> const& order)
{
    auto& draw = skeleton.draw_order();
    if (order.empty()) {
        for (size_t i = 0; i < draw.size(); ++i)
            draw[i] = int(i);
    } else if (order.size() == draw.size()) {
        // An order of another length than the skeleton's is ignored, and the present order stays.
        std::copy(order.begin(), order.end(), draw.begin());
    }
}

} // namespace

float Animation::wrap(float time, float duration, bool loop)
{
    // With duration 2, time 2.5 becomes 0.5, and exactly 2 becomes 0, the start of the next round.
    // The duration test avoids fmod by zero, which would give NaN.
    if (loop && duration > 0)
        return std::fmod(time, duration);
    return time;
}

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha, MixBlend blend, bool discrete) const
{
    time = wrap(time, duration, loop);
    auto& bones = skeleton.bones();
    for (BoneTimeline const& tl : this->bones) {
        // The cast turns a negative index into a huge one, so a single comparison rejects both
        // ends.
        if (tl.values.empty() || size_t(tl.bone) >= bones.size())
            continue;
        Bone& bone = bones[size_t(tl.bone)];
        BoneData const& setup = *bone.data;
        Vec2 v = value_at(tl.keys, tl.values, time);
        switch (tl.property) {
        case BoneProperty::Rotate:
            bone.rotation = mix(bone.rotation, setup.rotation, setup.rotation + v.x, alpha, blend);
            break;
        case BoneProperty::Translate:
            bone.x = mix(bone.x, setup.x, setup.x + v.x, alpha, blend);
            bone.y = mix(bone.y, setup.y, setup.y + v.y, alpha, blend);
            break;
        case BoneProperty::Scale:
            // Scale keys multiply: set-up 2 and key 1.5 give a target of 3, and a key of 1 means
            // the set-up scale.
            bone.scale_x = mix(bone.scale_x, setup.scale_x, setup.scale_x * v.x, alpha, blend);
            bone.scale_y = mix(bone.scale_y, setup.scale_y, setup.scale_y * v.y, alpha, blend);
            break;
        case BoneProperty::Shear:
            bone.shear_x = mix(bone.shear_x, setup.shear_x, setup.shear_x + v.x, alpha, blend);
            bone.shear_y = mix(bone.shear_y, setup.shear_y, setup.shear_y + v.y, alpha, blend);
            break;
        }
    }
    auto& slots = skeleton.slots();
    for (ColorTimeline const& tl : colors) {
        if (tl.values.empty() || size_t(tl.slot) >= slots.size())
            continue;
        Slot& slot = slots[size_t(tl.slot)];
        Color const& s = slot.data->color;
        Color v = value_at(tl.keys, tl.values, time);
        // The keyed colour is itself the target; the set-up colour `s` serves just as the base for
        // Setup and Add.
        slot.color = {mix(slot.color.r, s.r, v.r, alpha, blend), mix(slot.color.g, s.g, v.g, alpha, blend),
                      mix(slot.color.b, s.b, v.b, alpha, blend), mix(slot.color.a, s.a, v.a, alpha, blend)};
    }
    if (!discrete)
        return;
    for (AttachmentTimeline const& tl : attachments) {
        if (size_t(tl.slot) >= slots.size())
            continue;
        int i = step_index(tl.times, time);
        skeleton.set_attachment(tl.slot, i < 0 ? slots[size_t(tl.slot)].data->attachment : tl.names[size_t(i)]);
    }
    if (!draw_order.empty()) {
        // An empty list stands for the set-up order in apply_draw_order(). Being a static, it lets
        // the choice below bind by reference without copying an order.
        static std::vector<int> const s_setup;
        int i = step_index(draw_order.times, time);
        apply_draw_order(skeleton, i < 0 ? s_setup : draw_order.orders[size_t(i)]);
    }
}

void Animation::reset_keyed_to_setup(Skeleton& skeleton, bool discrete) const
{
    auto& bones = skeleton.bones();
    for (BoneTimeline const& tl : this->bones) {
        if (size_t(tl.bone) >= bones.size())
            continue;
        Bone& bone = bones[size_t(tl.bone)];
        BoneData const& setup = *bone.data;
        switch (tl.property) {
        case BoneProperty::Rotate:
            bone.rotation = setup.rotation;
            break;
        case BoneProperty::Translate:
            bone.x = setup.x;
            bone.y = setup.y;
            break;
        case BoneProperty::Scale:
            bone.scale_x = setup.scale_x;
            bone.scale_y = setup.scale_y;
            break;
        case BoneProperty::Shear:
            bone.shear_x = setup.shear_x;
            bone.shear_y = setup.shear_y;
            break;
        }
    }
    auto& slots = skeleton.slots();
    for (ColorTimeline const& tl : colors) {
        if (size_t(tl.slot) < slots.size())
            slots[size_t(tl.slot)].color = slots[size_t(tl.slot)].data->color;
    }
    if (!discrete)
        return;
    for (AttachmentTimeline const& tl : attachments) {
        if (size_t(tl.slot) < slots.size())
            skeleton.set_attachment(tl.slot, slots[size_t(tl.slot)].data->attachment);
    }
    // The empty order restores slot order. Without draw-order keys of its own, this animation
    // leaves alone an order that another one has set.
    if (!draw_order.empty())
        apply_draw_order(skeleton, {});
}

void Animation::collect_events(float last, float now, std::vector<Event const*>& out) const
{
    // Needs `events` sorted by time. An event at 1.0 is found for the step 0.5 to 1.0 and not
    // again for 1.0 to 1.5. Times are not wrapped here, so a step across a loop's end has to be
    // split by the caller.
    auto first =
        std::upper_bound(events.begin(), events.end(), last, [](float t, Event const& e) { return t < e.time; });
    // The pointers lead into this animation's own list and hold as long as that list is unchanged.
    for (auto it = first; it != events.end() && it->time <= now; ++it)
        out.push_back(&*it);
}

Animation const& Animation::empty()
{
    // Built once on first use and shared by all callers, so its address stays the same for the
    // whole run.
    static Animation const s_empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return s_empty;
}

} // namespace engine::anim
