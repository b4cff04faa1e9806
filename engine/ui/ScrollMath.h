#pragma once
// The motion rules scroll views share: the rubber-band offset past an edge and the critically
// damped spring back toward a target.

#include <algorithm>
#include <cmath>

namespace engine::ui {

// How far content shows when dragged `over` past its edge in a viewport of `view` size.
template<typename T>
T rubber_delta(T over, T view)
{
    if (view <= 0)
        return 0;
    return (1 - 1 / ((std::fabs(over) * T(0.55) / view) + 1)) * view * (over < 0 ? T(-1) : T(1));
}

// Moves `current` toward `target` without overshooting; `velocity` carries over between calls.
template<typename T>
T smooth_damp(T current, T target, T& velocity, T smooth_time, T dt)
{
    smooth_time = std::max(T(0.0001), smooth_time);
    T omega = 2 / smooth_time;
    T x = omega * dt;
    T e = 1 / (1 + x + T(0.48) * x * x + T(0.235) * x * x * x);
    T change = current - target;
    T temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    T out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace engine::ui
