#pragma once
// Curve: how a timeline moves from one key to the next. Linear interpolates, Stepped holds the
// key's value until the next key, Bezier eases along a cubic from (0, 0) to (1, 1) with control
// points (cx1, cy1) and (cx2, cy2). The control x values lie in [0, 1], so the curve is a
// function of time; the y values may leave [0, 1] to overshoot.

#include <cstdint>

namespace engine::anim {

enum class CurveType : uint8_t { Linear, Stepped, Bezier };

struct Curve {
    CurveType type = CurveType::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve linear() { return {}; }
    static Curve stepped() { return {CurveType::Stepped}; }
    static Curve bezier(float cx1, float cy1, float cx2, float cy2) { return {CurveType::Bezier, cx1, cy1, cx2, cy2}; }

    // The eased fraction at fraction `t` (0..1) of the way between two keys.
    float apply(float t) const;
};

// y of the cubic Bezier from (0, 0) to (1, 1) at x (0..1); cx1 and cx2 in [0, 1].
float bezier_at(float cx1, float cy1, float cx2, float cy2, float x);

} // namespace engine::anim
