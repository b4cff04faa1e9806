#pragma once
// A pinch of two touches: Began once their distance has changed by `threshold`, Changed each
// frame it changes, Ended when fewer than two remain. The focus is the midpoint.
//
// The mouse wheel pinches too (the desktop has no second finger): each wheel step scales by
// `wheel_step_scale` about the wheel's position, as a pinch that ends on the first frame
// without wheel movement. A wheel step scale of 0 turns this off.

#include "engine/input/GestureRecogniser.h"

namespace engine {

class PinchRecogniser : public GestureRecogniser {
public:
    PinchRecogniser() { set_touch_range(2, 2); }

    float threshold = 0.01f; // centimetres
    float wheel_step_scale = 1.1f;

    // Scale multiplier since the previous report (1 in Began).
    float delta_scale() const { return m_delta_scale; }
    // Scale since the pinch went down.
    float scale() const { return m_scale; }
    bool from_wheel() const { return m_wheel; }

protected:
    void process(GestureFrame const& frame) override;
    void on_reset() override;

private:
    void process_wheel(GestureFrame const& frame);

    int m_ids[2] = {0, 0};
    float m_start_distance = 0;
    float m_last_distance = 0;
    float m_delta_scale = 1;
    float m_scale = 1;
    bool m_wheel = false;
};

} // namespace engine
