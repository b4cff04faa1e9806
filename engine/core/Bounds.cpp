/*
 * Moves a box by a matrix and fits a new axis-aligned box around its moved corners.
 */
#include "engine/core/Bounds.h"

#include <algorithm>
#include <limits>

namespace engine {

Bounds Bounds::transformed(Mat4 const& m) const
{
    // Starts inside out, so the first corner sets both ends.
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi = -lo;
    for (int i = 0; i < 8; ++i) {
        // Each bit of `i` picks one axis: 5 takes max.x, min.y and max.z.
        Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        Vec3 p = m.transform_point(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {lo, hi};
}

} // namespace engine
