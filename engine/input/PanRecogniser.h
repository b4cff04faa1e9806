#pragma once
// A pan with one or more touches (1 to 2 by default): Began once the touches' centre has moved
// `threshold` from where they went down, then Changed each frame it moves, Ended when the touches
// lift. A touch going down or lifting during the pan moves the centre without counting as
// movement.

#include "engine/input/GestureRecogniser.h"

#include <vector>

namespace engine {

class PanRecogniser : public GestureRecogniser {
public:
    PanRecogniser() { set_touch_range(1, 2); }

    float threshold = 0.01f; // centimetres

    // Movement of the centre since the previous report, in pixels (zero in Began; the movement
    // up to the start comes with the Changed that follows in the same frame).
    Vec2 delta_position() const { return m_delta; }
    // Movement since the touches went down.
    Vec2 total_movement() const { return m_total; }

protected:
    void process(GestureFrame const& frame) override;
    void on_reset() override;

private:
    bool same_touches(std::vector<Touch> const& active) const;

    std::vector<int> m_ids;
    Vec2 m_centre;
    Vec2 m_total;
    Vec2 m_delta;
};

} // namespace engine
