#pragma once
// Tweens: values animated over time on the frame clock. The core works on a getter and a setter
// for float, Vec2, Vec3, Color or Quat; shortcuts for transforms are in TransformTweens.h and for
// the UI toolkit in UiTweens.h. A tween starts on the frame after it was made (or at once in the
// frame's update when made between frames), captures its start value when its delay has passed,
// and is dropped when it completes or is killed.
//
// A Tween is a weak reference: copies are cheap, and every call does nothing once the tween has
// ended. A tween with a target (an object or component) is dropped without further effect when
// that target is destroyed, and can be killed with the others of its target
// (TweenManager::kill). Main thread only.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace engine {

// What killing does to the value: stop where it is, or jump to the end first (firing
// on_complete).
enum class KillMode { Stop, Complete };

struct PunchSettings {
    int vibrato = 10;      // oscillations per second
    float elasticity = 1;  // 0: never swings past the start; 1: swings back as far as it punched
    bool snapping = false; // round to whole units
};

struct ShakeSettings {
    Vec3 strength{1, 1, 1}; // largest offset per axis; a zero axis does not shake
    int vibrato = 10;       // direction changes per second
    float randomness = 90;  // degrees of random turn between two directions (0 to 180)
    bool snapping = false;  // round to whole units
    bool fade_out = true;   // the offsets shrink to zero toward the end
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> const& core) : m_core(core) {}

    // Value tweens from the getter's value at start-up to `end`.
    static Tween to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween to(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    static Tween to(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float duration);
    // Swings away from the start by `punch` and back, ending exactly at the start.
    static Tween punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                       PunchSettings settings = {});
    // Shakes around the start, ending exactly at the start.
    static Tween shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
                       ShakeSettings settings = {});
    // Moves to `end` while hopping `power` units up (+y) `count` times.
    static Tween jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float power, int count,
                      float duration);
    // A tween that only waits; its callbacks do the work.
    static Tween delay_call(float seconds, std::function<void()> fn);

    // Settings, each returning this tween for chaining.
    Tween& set_ease(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& set_delay(float seconds);
    Tween& set_loops(int loops, LoopType type = LoopType::Restart); // -1: forever
    Tween& set_time_mode(TimeMode mode);
    // The end value is added to the start value.
    Tween& set_relative();
    // Runs from the given value to the current one instead, showing the given value at once.
    Tween& from();
    Tween& set_target(ObjectId target);
    template<typename T>
    Tween& set_target(Handle<T> const& target)
    {
        return set_target(target.id());
    }
    Tween& set_target(Object const* target) { return set_target(target ? target->object_id() : ObjectId{}); }
    Tween& on_start(std::function<void()> fn);
    Tween& on_update(std::function<void()> fn);
    Tween& on_step_complete(std::function<void()> fn);
    Tween& on_complete(std::function<void()> fn);
    Tween& on_kill(std::function<void()> fn);

    // Control.
    void kill(KillMode mode = KillMode::Stop);
    void complete() { kill(KillMode::Complete); }
    void pause();
    void play();

    // Queries; a dead tween answers false and 0.
    bool is_alive() const;
    bool is_playing() const;
    bool is_complete() const;
    float duration() const;      // one loop
    float full_duration() const; // delay and all loops; infinity when endless
    float elapsed() const;       // position, delay included
    int completed_loops() const;
    ObjectId target() const;

    std::shared_ptr<TweenCore> core() const { return m_core.lock(); }
    bool operator==(Tween const& o) const { return !m_core.owner_before(o.m_core) && !o.m_core.owner_before(m_core); }

protected:
    std::shared_ptr<TweenCore> live() const;

    std::weak_ptr<TweenCore> m_core;
};

// Tweens on one timeline. Appended tweens run one after another, joined ones with the previous
// append, inserted ones at a given time. A tween can join one sequence, only before it has
// started; the sequence then owns its timing. The sequence's own timeline is linear.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence create();

    Sequence& append(Tween const& tween);
    Sequence& join(Tween const& tween);
    Sequence& insert(float at, Tween const& tween);
    Sequence& append_interval(float seconds);
    Sequence& prepend_interval(float seconds);
    Sequence& append_callback(std::function<void()> fn);
    Sequence& insert_callback(float at, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<TweenCore> const& core) : Tween(core) {}
    std::shared_ptr<SequenceCore> seq() const;
    bool adopt(Tween const& tween, std::shared_ptr<TweenCore>& out) const;
};

} // namespace engine
