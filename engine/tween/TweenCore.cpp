/*
 * Advances tweens along their timelines and turns a position into values and callbacks.
 * goto_position() takes an absolute time with the delay included, starts the tween when the delay
 * has passed, splits the time into a loop and a place in it, and calls the virtual render(). A
 * sequence's render() calls goto_position() on its children, so nested tweens follow the same
 * path. Callbacks may kill the tween at many points, so killed is checked again after them before
 * work goes on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// [SECTION] Clock and callbacks
// [SECTION] Sequence
// [SECTION] Waypoints and jumps

namespace {
// Frame deltas are floats summed in doubles; a position this close to the end is the end.
constexpr double kEndEpsilon = 1e-5;
} // namespace

// [SECTION] Clock and callbacks

double TweenCore::full_duration() const
{
    if (infinite())
        return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: a 0.5 s delay with three loops of 2 s gives 6.5.
    return double(delay) + double(duration) * std::max(loops, 0);
}

bool TweenCore::target_alive() const
{
    // A tween without a target has nothing to outlive, so it counts as alive.
    if (target.is_null())
        return true;
    Object* o = Object::resolve(target);
    return o && !o->is_destroying();
}

// Turns a time into a loop index and a position in that loop. With delay 1, duration 2 and 3
// loops, t = 4 gives loop 1 at 1. The very end, t = 7, gives loop 2 at 2 rather than the start of
// a loop 3. Zero duration gives the last loop at 0.
void TweenCore::split(double t, int& loop, double& pos) const
{
    double local = std::max(0.0, t - double(delay));
    if (duration <= 0) {
        loop = infinite() ? 0 : std::max(loops - 1, 0);
        pos = 0;
        return;
    }
    double n = std::floor(local / duration);
    if (!infinite() && n >= loops) {
        loop = std::max(loops - 1, 0);
        pos = duration;
        return;
    }
    // An endless tween's loop count could outgrow int, so it is capped before the cast.
    loop = int(std::min(n, double(std::numeric_limits<int>::max() - 1)));
    pos = local - n * duration;
}

float TweenCore::eased_fraction(int loop, double pos) const
{
    float f = duration <= 0 ? 1.0f : float(std::clamp(pos / duration, 0.0, 1.0));
    // Mirrored before easing, so an odd yoyo loop retraces the same curve backwards: a quarter of
    // the way in, it shows the value at 0.75.
    if (loop_type == LoopType::Yoyo && (loop & 1))
        f = 1 - f;
    return evaluate_ease(ease, f, overshoot);
}

bool TweenCore::goto_position(double t)
{
    if (killed)
        return false;
    double const full = full_duration();
    t = std::max(t, 0.0);
    if (!infinite() && t + kEndEpsilon >= full)
        t = full;

    int prev_loop = 0;
    double prev_pos = 0;
    // Taken before position is overwritten, since a sequence needs to know where it moves from. A
    // first run, or one coming out of the delay, moves from 0.
    if (started && position >= delay)
        split(position, prev_loop, prev_pos);
    position = t;

    if (t < delay) {
        // Rewound into the delay (inside a sequence): show the start again.
        if (started)
            render(prev_loop, prev_pos, 0, 0);
        completed_loops = 0;
        complete = false;
        return !killed;
    }
    if (!started) {
        // Set before startup() and on_start, and not cleared on rewind, so the start value is
        // captured once.
        started = true;
        startup();
        if (on_start)
            on_start();
        if (killed)
            return false;
    }

    int loop;
    double pos;
    split(t, loop, pos);
    render(prev_loop, prev_pos, loop, pos);
    if (killed)
        return false;
    if (on_update)
        on_update();
    if (killed)
        return false;

    bool const at_end = !infinite() && t >= full;
    // split() stops at the last loop's index, so at the end the full count is used instead. One
    // large step over several loops fires on_step_complete for each of them.
    int const done = at_end ? loops : loop;
    if (done < completed_loops)
        completed_loops = done; // rewound
    while (completed_loops < done) {
        ++completed_loops;
        if (on_step_complete)
            on_step_complete();
        if (killed)
            return false;
    }
    if (at_end && !complete) {
        complete = true;
        if (on_complete)
            on_complete();
    } else if (!at_end) {
        // Rewinding from the end allows on_complete to fire again.
        complete = false;
    }
    return !killed;
}

void TweenCore::go_to_end()
{
    if (killed || complete)
        return;
    if (!infinite()) {
        goto_position(full_duration());
        return;
    }
    // Endless: the end of the loop it is in.
    if (!goto_position(std::max(position, double(delay))))
        return;
    // Only the value moves to the end of the loop here; position stays. On an odd yoyo loop that
    // end is the start value.
    int loop;
    double pos;
    split(position, loop, pos);
    render(loop, pos, loop, duration);
    if (killed)
        return;
    complete = true;
    if (on_complete)
        on_complete();
}

void TweenCore::mark_killed(bool fire_on_kill)
{
    if (killed)
        return;
    // Set first, so a callback that kills this tween again returns at once. Children are killed
    // before this tween's own on_kill runs.
    killed = true;
    kill_children(fire_on_kill);
    if (fire_on_kill && on_kill)
        on_kill();
}

// [SECTION] Sequence

void SequenceCore::add(double at, std::shared_ptr<TweenCore> tween)
{
    at = std::max(at, 0.0);
    tween->parent = this;
    if (tween->infinite())
        tween->loops = 1; // an endless child would never let the sequence end
    double end = at + tween->full_duration();
    auto it =
        std::upper_bound(children.begin(), children.end(), at, [](double a, Child const& c) { return a < c.start; });
    children.insert(it, Child{at, std::move(tween), {}, false});
    last_start = at;
    length = std::max(length, end);
    duration = float(length);
}

// A child without a tween is a callback. It leaves last_start alone, so join() still lines up with
// the last tween.
void SequenceCore::add_callback(double at, std::function<void()> fn)
{
    at = std::max(at, 0.0);
    auto it =
        std::upper_bound(children.begin(), children.end(), at, [](double a, Child const& c) { return a < c.start; });
    children.insert(it, Child{at, nullptr, std::move(fn), false});
    length = std::max(length, at);
    duration = float(length);
}

void SequenceCore::shift(double seconds)
{
    for (auto& c : children)
        c.start += seconds;
    last_start += seconds;
    length += seconds;
    duration = float(length);
}

// The length only grows here, so intervals at the end survive even if a child became shorter.
void SequenceCore::startup()
{
    // Children may have changed their own durations since they were placed.
    for (auto const& c : children)
        length = std::max(length, c.end());
    duration = float(length);
}

double SequenceCore::local_time(int loop, double pos) const
{
    return (loop_type == LoopType::Yoyo && (loop & 1)) ? double(duration) - pos : pos;
}

// Moves the children from the old local time to the new one. With a length of 4, going from 3 to 1
// in the next loop runs 3 to 4, then 4 to 0 and 0 to 1 for restart, or 4 to 3 for yoyo.
void SequenceCore::render(int prev_loop, double prev_pos, int loop, double pos)
{
    double from = local_time(prev_loop, prev_pos);
    if (loop > prev_loop) {
        // Finish the loop it was in, then turn around (yoyo) or jump back to the start (restart).
        if (!move(from, local_time(prev_loop, duration), true))
            return;
        from = local_time(prev_loop, duration);
        if (loop_type == LoopType::Restart) {
            if (!move(from, 0, false))
                return;
            // Moving back clears only callbacks that start after the target time, so one at 0
            // would otherwise fire in the first loop alone.
            for (auto& c : children)
                c.fired = false;
            from = 0;
        }
    }
    move(from, local_time(loop, pos), true);
}

// Returns false if the sequence was killed on the way. Forward moves fire callbacks; backward
// moves only re-arm them.
bool SequenceCore::move(double from, double to, bool fire)
{
    if (to >= from) {
        for (size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            if (c.start > to)
                break;
            if (!c.tween) {
                if (fire && !c.fired) {
                    c.fired = true;
                    auto fn = c.callback; // the callback may kill the sequence
                    if (fn)
                        fn();
                }
            } else if (c.end() >= from && c.tween->target_alive()) {
                // Capped at the child's full length, so a step past its end still lands on its
                // final value.
                c.tween->goto_position(std::min(to - c.start, c.tween->full_duration()));
            }
            if (killed)
                return false;
        }
        return true;
    }
    // Goes from last to first, so when children share a property the earliest one writes last and
    // its value stands.
    for (size_t i = children.size(); i-- > 0;) {
        Child& c = children[i];
        if (!c.tween) {
            if (to < c.start)
                c.fired = false;
            continue;
        }
        if (c.start > from || c.end() < to || !c.tween->started || !c.tween->target_alive())
            continue;
        c.tween->goto_position(std::max(to - c.start, 0.0));
        if (killed)
            return false;
    }
    return true;
}

void SequenceCore::kill_children(bool fire_on_kill)
{
    for (auto& c : children) {
        if (c.tween)
            c.tween->mark_killed(fire_on_kill);
    }
}

// [SECTION] Waypoints and jumps

void WaypointTween::startup() { start = getter ? getter() : Vec3{}; }

void WaypointTween::render(int, double, int loop, double pos)
{
    float f = eased_fraction(loop, pos);
    Vec3 v = start;
    if (f < 1 && !offsets.empty()) {
        // With 5 offsets and f = 0.5, x is 2.5: halfway from offsets[1] to offsets[2]. The first
        // segment begins at a zero offset.
        float x = std::max(f, 0.0f) * float(offsets.size());
        size_t i = std::min(size_t(x), offsets.size() - 1);
        Vec3 a = i == 0 ? Vec3{} : offsets[i - 1];
        v = start + Vec3::lerp(a, offsets[i], x - float(i));
    }
    if (snapping)
        v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    if (setter)
        setter(v);
}

void JumpTween::startup() { start = getter ? getter() : Vec3{}; }

void JumpTween::render(int, double, int loop, double pos)
{
    float f = eased_fraction(loop, pos);
    // At 1 the end value is used directly, which avoids rounding in the lerp.
    Vec3 v = f == 1 ? end_value : Vec3::lerp(start, end_value, f);
    float raw = duration <= 0 ? 1.0f : float(std::clamp(pos / duration, 0.0, 1.0));
    if (loop_type == LoopType::Yoyo && (loop & 1))
        raw = 1 - raw;
    float hop = raw * float(std::max(count, 1));
    float p = hop - std::floor(hop);
    // A parabola that is 0 at both ends of a hop and peaks at power in the middle. With count 2, a
    // raw time of 0.25 gives p = 0.5, the top of the first hop.
    v.y += power * 4 * p * (1 - p);
    if (snapping)
        v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    if (setter)
        setter(v);
}

} // namespace engine
