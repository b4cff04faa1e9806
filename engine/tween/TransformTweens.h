#pragma once
// Tween shortcuts for a Transform (and so for a RectTransform's local position). Each tween
// targets the transform: it stops when the transform's object is destroyed, and
// TweenManager::kill(transform) stops them all.

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// How a rotation tween turns: the shortest way to the end orientation, or through every degree of
// the difference in Euler angles (so 360 turns once).
enum class RotateMode { Shortest, Beyond360 };

Tween do_move(Transform& t, Vec3 end, float duration);
Tween do_local_move(Transform& t, Vec3 end, float duration);
Tween do_local_move_x(Transform& t, float end, float duration);
Tween do_local_move_y(Transform& t, float end, float duration);
Tween do_local_move_z(Transform& t, float end, float duration);
Tween do_scale(Transform& t, Vec3 end, float duration);
Tween do_scale(Transform& t, float end, float duration);
Tween do_scale_x(Transform& t, float end, float duration);
Tween do_scale_y(Transform& t, float end, float duration);
// Euler angles in degrees.
Tween do_rotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Shortest);
Tween do_local_rotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Shortest);
Tween do_local_rotate_quaternion(Transform& t, Quat end, float duration);
Tween do_jump(Transform& t, Vec3 end, float power, int count, float duration);
Tween do_local_jump(Transform& t, Vec3 end, float power, int count, float duration);

// Punches and shakes of the local values; each ends exactly where it began.
Tween do_punch_position(Transform& t, Vec3 punch, float duration, PunchSettings settings = {});
Tween do_punch_scale(Transform& t, Vec3 punch, float duration, PunchSettings settings = {});
Tween do_punch_rotation(Transform& t, Vec3 punch, float duration, PunchSettings settings = {}); // degrees
Tween do_shake_position(Transform& t, float duration, ShakeSettings settings = {});
Tween do_shake_rotation(Transform& t, float duration, ShakeSettings settings = {}); // degrees
Tween do_shake_scale(Transform& t, float duration, ShakeSettings settings = {});

} // namespace engine
