#pragma once
// A long press: touches held still (within `move_tolerance`) for at least `min_duration`.
// Possible when the touch goes down, Began once held long enough, Ended when it lifts; lifting or
// moving earlier fails it.

#include "engine/input/GestureRecogniser.h"

namespace engine {

class LongPressRecogniser : public GestureRecogniser {
public:
    float min_duration = 0.6f;   // seconds
    float move_tolerance = 0.5f; // centimetres

protected:
    void process(GestureFrame const& frame) override;

private:
    Vec2 m_start;
    float m_start_time = 0;
};

} // namespace engine
