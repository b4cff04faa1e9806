#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

float Curve::apply(float t) const
{
    switch (type) {
    case CurveType::Linear:
        return t;
    case CurveType::Stepped:
        return t >= 1.0f ? 1.0f : 0.0f;
    case CurveType::Bezier:
        return bezier_at(cx1, cy1, cx2, cy2, t);
    }
    return t;
}

float bezier_at(float cx1, float cy1, float cx2, float cy2, float x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // B(s) = 3 (1-s)^2 s P1 + 3 (1-s) s^2 P2 + s^3, as a polynomial a s^3 + b s^2 + c s.
    auto coefficients = [](float p1, float p2, float& a, float& b, float& c) {
        c = 3 * p1;
        b = 3 * (p2 - p1) - c;
        a = 1 - c - b;
    };
    float ax, bx, cx, ay, by, cy;
    coefficients(cx1, cx2, ax, bx, cx);
    coefficients(cy1, cy2, ay, by, cy);
    auto x_of = [&](float s) { return ((ax * s + bx) * s + cx) * s; };
    // x(s) is monotonic for control x in [0, 1]: Newton steps, with bisection when a step
    // leaves the bracket or the slope vanishes.
    float lo = 0, hi = 1, s = x;
    for (int i = 0; i < 24; ++i) {
        float err = x_of(s) - x;
        if (std::abs(err) < 1e-7f)
            break;
        if (err > 0)
            hi = s;
        else
            lo = s;
        float slope = (3 * ax * s + 2 * bx) * s + cx;
        float next = std::abs(slope) > 1e-6f ? s - err / slope : -1.0f;
        s = next > lo && next < hi ? next : (lo + hi) * 0.5f;
    }
    return ((ay * s + by) * s + cy) * s;
}

} // namespace engine::anim
