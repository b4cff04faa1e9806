#pragma once
// An axis-aligned box. An empty box has min above max.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 min;
    Vec3 max;

    constexpr bool empty() const { return min.x > max.x; }
    constexpr Vec3 center() const { return (min + max) * 0.5f; }
    constexpr Vec3 size() const { return max - min; }
    constexpr Vec3 extents() const { return (max - min) * 0.5f; }
    constexpr bool contains(Vec3 p) const
    {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The box around this box moved by `m` (all eight corners).
    Bounds transformed(Mat4 const& m) const;
};

} // namespace engine
