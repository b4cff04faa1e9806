/*
 * Maps a tween's linear progress to eased progress, clamped to exactly 0 and 1 at the ends. In
 * between, the Back curves may leave that range, with `s` setting how far; the other curves ignore
 * `s`. The bounce cases all derive from one helper.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

// Four parabolas that meet at height 1. As n is d squared, the first reaches 1 at t = 1/d; the
// second dips to 0.75 at 1.5/d and is back at 1 at 2/d.
float out_bounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float evaluate_ease(Ease ease, float t, float s)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    // The remaining progress: an Out curve is its In curve mirrored, 1 - in(u).
    float const u = 1 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - u * u;
    case Ease::InOutQuad:
        // The halves meet at 0.5; t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - u * u * u * u;
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
        // Negative while t < s / (s + 1): with s = 1, t = 0.25 gives -0.03125.
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
        return 1 + u * u * (-(s + 1) * u + s);
    case Ease::InOutBack: {
        float const s2 = s * 1.525f;
        if (t < 0.5f)
            return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
        // Runs from -1 to 0 over the second half; at -1 the result is 0.5, matching the first
        // half.
        float const v = 2 * t - 2;
        return (v * v * ((s2 + 1) * v + s2) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - out_bounce(u);
    case Ease::OutBounce:
        return out_bounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the listed cases, which is treated as linear.
    return t;
}

} // namespace engine
