#pragma once
// Easing curves for tweens: each maps a fraction of the tween's time in [0, 1] to a fraction of
// its change. Every curve returns exactly 0 at 0 and exactly 1 at 1, so a tween lands on its end
// value; Back curves overshoot in between.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that sets none.
constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back curves overshoot by default (about 10 %).
constexpr float kDefaultOvershoot = 1.70158f;

float evaluate_ease(Ease ease, float t, float overshoot = kDefaultOvershoot);

} // namespace engine
