#pragma once
// A tap: touches that go down and lift again within `max_duration`, none moving further than
// `move_tolerance`. Possible when the first touch goes down, Ended (recognised) at the release;
// the focus is where the touches lifted.

#include "engine/input/GestureRecogniser.h"

#include <vector>

namespace engine {

class TapRecogniser : public GestureRecogniser {
public:
    float max_duration = 0.5f;   // seconds
    float move_tolerance = 0.3f; // centimetres

protected:
    void process(GestureFrame const& frame) override;
    void on_reset() override { m_starts.clear(); }

private:
    struct Start {
        int finger_id;
        Vec2 position;
    };
    std::vector<Start> m_starts;
    float m_start_time = 0;
    int m_most = 0;
};

} // namespace engine
