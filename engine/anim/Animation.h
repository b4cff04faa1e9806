#pragma once
// Animation: named timelines that pose a skeleton over time. Bone timelines key rotation
// (degrees added to the set-up rotation), translation (units added to the set-up position),
// scale (factors of the set-up scale) and shear (degrees added); slot timelines key the colour
// (absolute) and the attachment (by name, none allowed); one timeline may key the draw order;
// event keys fire named events. Each key's curve says how the value moves on to the next key.
// Before its first key a timeline of values holds the first key's value (no jump when motion
// starts late) and an attachment or draw-order timeline keeps the set-up one; after its last
// key every timeline holds the last.
//
// apply() weighs the keyed values by alpha against a base (MixBlend): the set-up pose, the
// current pose, or the current pose plus the keyed change from set-up (for summing several
// animations). Attachments and the draw order are discrete: applied whole or not at all.

#include "engine/anim/Curve.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine::anim {

class Skeleton;

struct EventData {
    std::string name;
    int int_value = 0;
    float float_value = 0;
    std::string string_value;
};

// One key of an event timeline: the event's defaults, some overridden by the key.
struct Event {
    EventData const* data = nullptr;
    float time = 0;
    int int_value = 0;
    float float_value = 0;
    std::string string_value;

    std::string const& name() const;
};

// The base a weighted value is measured against.
enum class MixBlend {
    Setup,   // set-up + (keyed - set-up) x alpha: what was posed before is ignored
    Replace, // current + (keyed - current) x alpha
    Add,     // current + (keyed - set-up) x alpha: sums the changes of several animations
};

// Key times (seconds, non-decreasing) and the curve from each key to the next.
struct KeyTimes {
    std::vector<float> times;
    std::vector<Curve> curves;

    // The key at or before `time` (the first before it) and the eased fraction towards the
    // next key (0 at or past the last).
    size_t find(float time, float& fraction) const;
};

enum class BoneProperty : uint8_t { Rotate, Translate, Scale, Shear };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    KeyTimes keys;
    std::vector<Vec2> values; // Rotate keys use x only
};

struct ColorTimeline {
    int slot = 0;
    KeyTimes keys;
    std::vector<Color> values;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> names; // into SkeletonData::attachment_names; -1 shows nothing
};

struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders; // slot indices, drawn first to last; empty: set-up order
    bool empty() const { return times.empty(); }
};

class Animation {
public:
    std::string name;
    float duration = 0; // the last key's time
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    DrawOrderTimeline draw_order;
    std::vector<Event> events; // by time

    // Poses `skeleton` at `time` seconds (wrapped by the duration when looping). Discrete
    // timelines apply only when `discrete` is set. World transforms are not updated.
    void apply(Skeleton& skeleton, float time, bool loop, float alpha = 1, MixBlend blend = MixBlend::Replace,
               bool discrete = true) const;
    // Puts every property this animation keys back to its set-up value.
    void reset_keyed_to_setup(Skeleton& skeleton, bool discrete = true) const;
    // Appends the events with last < time <= now; a negative `last` includes time 0.
    void collect_events(float last, float now, std::vector<Event const*>& out) const;

    static float wrap(float time, float duration, bool loop);
    // No timelines, no duration: mixing to it returns to the set-up pose.
    static Animation const& empty();
};

} // namespace engine::anim
