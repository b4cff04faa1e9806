#pragma once
// A swipe: a touch that moves at least `min_distance` and lifts while still moving at
// `min_velocity` or faster, in one of the allowed directions. Possible while the touch is down,
// Ended (recognised) at the release. The release velocity is measured over the last
// `velocity_window` seconds of movement, so a finger that stops before lifting swipes slowly.

#include "engine/input/GestureRecogniser.h"

#include <vector>

namespace engine {

enum SwipeDirection : unsigned {
    SwipeLeft = 1,
    SwipeRight = 2,
    SwipeUp = 4,
    SwipeDown = 8,
    SwipeAny = 15,
};

class SwipeRecogniser : public GestureRecogniser {
public:
    float min_distance = 0.5f; // centimetres
    float min_velocity = 2.0f; // centimetres per second
    unsigned directions = SwipeAny;
    float velocity_window = 0.1f; // seconds

    // Release velocity in pixels per second.
    Vec2 velocity() const { return m_velocity; }
    // The direction that the larger part of the movement went (one SwipeDirection bit).
    unsigned direction() const { return m_direction; }
    Vec2 movement() const { return m_movement; }

protected:
    void process(GestureFrame const& frame) override;
    void on_reset() override { m_samples.clear(); }

private:
    struct Sample {
        float time;
        Vec2 position;
    };
    std::vector<Sample> m_samples;
    int m_finger = 0;
    Vec2 m_velocity;
    Vec2 m_movement;
    unsigned m_direction = 0;
};

} // namespace engine
