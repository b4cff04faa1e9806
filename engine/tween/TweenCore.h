#pragma once
// The inside of a tween: its settings, its clock position and how it renders a position. Code
// outside engine/tween holds a Tween (Tween.h), a weak reference to one of these.
//
// Time model: a tween's position runs from 0 to delay + duration x loops. The first time the
// position passes the delay the tween starts up (captures its start value) and fires on_start;
// reaching the end renders the end value exactly and fires on_complete. A sequence moves its
// children to positions of its own; the manager moves top-level tweens by the frame's delta.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

enum class LoopType { Restart, Yoyo };
enum class TimeMode { Scaled, Unscaled };

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0;
    float duration = 0;
    int loops = 1; // -1: forever
    LoopType loop_type = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    TimeMode time_mode = TimeMode::Scaled;
    ObjectId target;
    std::function<void()> on_start, on_update, on_step_complete, on_complete, on_kill;

    // State.
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    double position = 0;
    int completed_loops = 0;
    TweenCore* parent = nullptr; // the sequence that owns this tween, if any
    uint64_t created_frame = 0;

    bool infinite() const { return loops < 0; }
    // Delay plus all loops; infinity for endless tweens.
    double full_duration() const;
    // Null target, or a target that is alive and not being destroyed.
    bool target_alive() const;

    // Moves to `t` seconds since the tween's own start (delay included), firing callbacks on the
    // way. Returns false when the tween was killed during the move.
    bool goto_position(double t);
    // Jumps to the end: the end value of the last loop, or of the current loop when endless.
    void go_to_end();

    // Kills this tween and the tweens nested in it: marks it, then fires on_kill when asked.
    void mark_killed(bool fire_on_kill);

protected:
    virtual void kill_children(bool fire_on_kill) {}
    // Captures start values; called once, when the delay has passed.
    virtual void startup() {}
    // Shows the state at `pos` seconds into loop `loop`, coming from (`prev_loop`, `prev_pos`).
    virtual void render(int prev_loop, double prev_pos, int loop, double pos) = 0;
    // The fraction of change at `pos` into `loop` after easing and yoyo.
    float eased_fraction(int loop, double pos) const;

private:
    void split(double t, int& loop, double& pos) const;
};

// Interpolation of tweened values. Quaternions take the shortest arc; the others are linear and
// extrapolate for curves that overshoot.
template<typename T>
struct TweenTraits {
    static T mix(T const& a, T const& b, float t) { return a + (b - a) * t; }
    static T add(T const& a, T const& b) { return a + b; }
};

template<>
struct TweenTraits<Color> {
    static Color mix(Color const& a, Color const& b, float t) { return Color::lerp(a, b, t); }
    static Color add(Color const& a, Color const& b) { return a + b; }
};

template<>
struct TweenTraits<Quat> {
    static Quat mix(Quat const& a, Quat const& b, float t) { return Quat::slerp(a, b, t); }
    static Quat add(Quat const& a, Quat const& b) { return b * a; }
};

template<typename T>
class ValueTween : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T end_value{};
    bool relative = false;
    bool snapping = false;

    T start{};
    T end{};
    bool captured = false;

    // Makes the tween run from `from` to the current value, and shows `from` at once.
    void make_from(T from)
    {
        T now = getter ? getter() : T{};
        start = relative ? TweenTraits<T>::add(now, from) : from;
        end = now;
        captured = true;
        set(start);
    }

protected:
    void startup() override
    {
        if (captured)
            return;
        start = getter ? getter() : T{};
        end = relative ? TweenTraits<T>::add(start, end_value) : end_value;
        captured = true;
    }

    void render(int, double, int loop, double pos) override
    {
        float f = eased_fraction(loop, pos);
        set(f == 1 ? end : (f == 0 ? start : TweenTraits<T>::mix(start, end, f)));
    }

    void set(T v)
    {
        if (snapping)
            v = snap(v);
        if (setter)
            setter(v);
    }
    static T snap(T v)
    {
        if constexpr (std::is_same_v<T, float>)
            return std::round(v);
        else if constexpr (std::is_same_v<T, Vec2>)
            return {std::round(v.x), std::round(v.y)};
        else if constexpr (std::is_same_v<T, Vec3>)
            return {std::round(v.x), std::round(v.y), std::round(v.z)};
        else
            return v;
    }
};

// A sequence: children placed on its own timeline.
class SequenceCore : public TweenCore {
public:
    struct Child {
        double start = 0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        std::function<void()> callback;
        bool fired = false;
        double end() const { return start + (tween ? tween->full_duration() : 0); }
    };

    std::vector<Child> children;
    double last_start = 0;
    double length = 0; // the end of the last child or interval

    void add(double at, std::shared_ptr<TweenCore> tween);
    void add_callback(double at, std::function<void()> fn);
    void shift(double seconds);

protected:
    void startup() override;
    void render(int prev_loop, double prev_pos, int loop, double pos) override;
    void kill_children(bool fire_on_kill) override;

private:
    double local_time(int loop, double pos) const;
    bool move(double from, double to, bool fire);
};

// Offsets from a start value along a path of waypoints that ends at zero offset: punch and shake.
class WaypointTween : public TweenCore {
public:
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    std::vector<Vec3> offsets; // offset reached at the end of each equal segment; the last is zero
    bool snapping = false;
    Vec3 start;

protected:
    void startup() override;
    void render(int prev_loop, double prev_pos, int loop, double pos) override;
};

// A position that moves to its end while hopping up `power` units `count` times.
class JumpTween : public TweenCore {
public:
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    Vec3 end_value;
    float power = 0;
    int count = 1;
    bool snapping = false;
    Vec3 start;

protected:
    void startup() override;
    void render(int prev_loop, double prev_pos, int loop, double pos) override;
};

} // namespace engine
