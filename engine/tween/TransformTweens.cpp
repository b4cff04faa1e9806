/*
 * Builds the tweens that animate a Transform's position, scale or rotation. Each shortcut pairs a
 * getter closure with a setter closure over a Handle, passes both to a Tween factory and makes the
 * transform the target of the result. No state is kept here: timing, easing and lifetime belong to
 * the core that the factory creates. Rotations run either as Vec3 tweens over Euler angles or as
 * Quat tweens over orientations, and punches and shakes work on local values.
 */
#include "engine/tween/TransformTweens.h"

namespace engine {

namespace {

// Getters and setters resolve the handle at each call, so a tween can never reach a freed
// transform even between its target check and its setter.
std::function<Vec3()> get_local_position(Handle<Transform> h)
{
    // A handle that no longer resolves reads as zero, and the matching setter then writes nothing.
    return [h] { return h ? h->local_position() : Vec3{}; };
}
std::function<void(Vec3)> set_local_position(Handle<Transform> h)
{
    return [h](Vec3 v) {
        if (auto* t = h.get())
            t->set_local_position(v);
    };
}
std::function<Vec3()> get_position(Handle<Transform> h)
{
    return [h] { return h ? h->position() : Vec3{}; };
}
std::function<void(Vec3)> set_position(Handle<Transform> h)
{
    return [h](Vec3 v) {
        if (auto* t = h.get())
            t->set_position(v);
    };
}
std::function<Vec3()> get_local_scale(Handle<Transform> h)
{
    // The fallback is one rather than zero because one is the neutral scale.
    return [h] { return h ? h->local_scale() : Vec3::one(); };
}
std::function<void(Vec3)> set_local_scale(Handle<Transform> h)
{
    return [h](Vec3 v) {
        if (auto* t = h.get())
            t->set_local_scale(v);
    };
}
std::function<Vec3()> get_local_euler(Handle<Transform> h)
{
    return [h] { return h ? h->local_euler_angles() : Vec3{}; };
}
std::function<void(Vec3)> set_local_euler(Handle<Transform> h)
{
    return [h](Vec3 v) {
        if (auto* t = h.get())
            t->set_local_euler_angles(v);
    };
}

// One axis of a vector property.
Tween axis_tween(Transform& t, std::function<Vec3()> get, std::function<void(Vec3)> set, int axis, float end,
                 float duration)
{
    // Axis 0 is x, 1 is y and any other value is z; the setter below must use the same mapping.
    auto pick = [axis](Vec3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    return Tween::to([get, pick] { return pick(get()); },
                     [get, set, axis](float x) {
                         // Reads the whole vector again on each write and replaces one component,
                         // so tweens on the other axes of the same property can run at the same
                         // time. With axis 1 and x = 5, a current (1, 2, 3) becomes (1, 5, 3).
                         // Writing back a vector saved at start-up would undo the other tweens'
                         // changes.
                         Vec3 v = get();
                         (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = x;
                         set(v);
                     },
                     end, duration)
        .set_target(&t);
}

Tween rotate(Transform& t, Vec3 end, float duration, RotateMode mode, bool world)
{
    Handle<Transform> h(&t);
    if (mode == RotateMode::Beyond360) {
        // Blending the angles themselves keeps whole turns: going from 0 to 720 passes through 360
        // instead of ending where it began. The start angles are whatever the Euler conversion
        // gives for the current orientation.
        auto get =
            world ? std::function<Vec3()>([h] { return h ? h->rotation().to_euler() : Vec3{}; }) : get_local_euler(h);
        auto set = world ? std::function<void(Vec3)>([h](Vec3 v) {
            if (auto* p = h.get())
                p->set_rotation(Quat::euler(v));
        })
                         : set_local_euler(h);
        return Tween::to(get, set, end, duration).set_target(&t);
    }
    auto get = [h, world] { return h ? (world ? h->rotation() : h->local_rotation()) : Quat{}; };
    auto set = [h, world](Quat q) {
        if (auto* p = h.get())
            world ? p->set_rotation(q) : p->set_local_rotation(q);
    };
    // A quaternion holds only an orientation, so an end of 360 degrees about one axis equals 0
    // here and the full turn is lost. Callers that need it must pass Beyond360.
    return Tween::to(get, set, Quat::euler(end), duration).set_target(&t);
}

} // namespace

Tween do_move(Transform& t, Vec3 end, float duration)
{
    return Tween::to(get_position(&t), set_position(&t), end, duration).set_target(&t);
}

Tween do_local_move(Transform& t, Vec3 end, float duration)
{
    return Tween::to(get_local_position(&t), set_local_position(&t), end, duration).set_target(&t);
}

Tween do_local_move_x(Transform& t, float end, float duration)
{
    return axis_tween(t, get_local_position(&t), set_local_position(&t), 0, end, duration);
}
Tween do_local_move_y(Transform& t, float end, float duration)
{
    return axis_tween(t, get_local_position(&t), set_local_position(&t), 1, end, duration);
}
Tween do_local_move_z(Transform& t, float end, float duration)
{
    return axis_tween(t, get_local_position(&t), set_local_position(&t), 2, end, duration);
}

Tween do_scale(Transform& t, Vec3 end, float duration)
{
    return Tween::to(get_local_scale(&t), set_local_scale(&t), end, duration).set_target(&t);
}
// Brings all three axes to the same value, whatever the proportions were: (1, 2, 1) with an end of
// 2 finishes at (2, 2, 2).
Tween do_scale(Transform& t, float end, float duration) { return do_scale(t, Vec3{end, end, end}, duration); }
Tween do_scale_x(Transform& t, float end, float duration)
{
    return axis_tween(t, get_local_scale(&t), set_local_scale(&t), 0, end, duration);
}
Tween do_scale_y(Transform& t, float end, float duration)
{
    return axis_tween(t, get_local_scale(&t), set_local_scale(&t), 1, end, duration);
}

Tween do_rotate(Transform& t, Vec3 end, float duration, RotateMode mode)
{
    return rotate(t, end, duration, mode, true);
}
Tween do_local_rotate(Transform& t, Vec3 end, float duration, RotateMode mode)
{
    return rotate(t, end, duration, mode, false);
}

// Takes the end orientation as given, with no Euler conversion, and blends it as a quaternion, so
// it has no RotateMode.
Tween do_local_rotate_quaternion(Transform& t, Quat end, float duration)
{
    Handle<Transform> h(&t);
    return Tween::to([h] { return h ? h->local_rotation() : Quat{}; },
                     [h](Quat q) {
                         if (auto* p = h.get())
                             p->set_local_rotation(q);
                     },
                     end, duration)
        .set_target(&t);
}

// The hop is added to the y of position(); do_local_jump adds it to the y of local_position()
// instead.
Tween do_jump(Transform& t, Vec3 end, float power, int count, float duration)
{
    return Tween::jump(get_position(&t), set_position(&t), end, power, count, duration).set_target(&t);
}
Tween do_local_jump(Transform& t, Vec3 end, float power, int count, float duration)
{
    return Tween::jump(get_local_position(&t), set_local_position(&t), end, power, count, duration).set_target(&t);
}

Tween do_punch_position(Transform& t, Vec3 punch, float duration, PunchSettings settings)
{
    return Tween::punch(get_local_position(&t), set_local_position(&t), punch, duration, settings).set_target(&t);
}
Tween do_punch_scale(Transform& t, Vec3 punch, float duration, PunchSettings settings)
{
    return Tween::punch(get_local_scale(&t), set_local_scale(&t), punch, duration, settings).set_target(&t);
}
// Runs on Euler angles because Tween::punch adds Vec3 offsets; each waypoint is a number of
// degrees added to the angles captured at start-up.
Tween do_punch_rotation(Transform& t, Vec3 punch, float duration, PunchSettings settings)
{
    return Tween::punch(get_local_euler(&t), set_local_euler(&t), punch, duration, settings).set_target(&t);
}
Tween do_shake_position(Transform& t, float duration, ShakeSettings settings)
{
    return Tween::shake(get_local_position(&t), set_local_position(&t), duration, settings).set_target(&t);
}
// A strength whose z is 0 adds nothing to the z angle, so only the x and y angles shake.
Tween do_shake_rotation(Transform& t, float duration, ShakeSettings settings)
{
    return Tween::shake(get_local_euler(&t), set_local_euler(&t), duration, settings).set_target(&t);
}
Tween do_shake_scale(Transform& t, float duration, ShakeSettings settings)
{
    return Tween::shake(get_local_scale(&t), set_local_scale(&t), duration, settings).set_target(&t);
}

} // namespace engine
