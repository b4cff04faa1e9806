#pragma once
// Touches, wheel and back key of the current frame, read from the Engine's two input snapshots
// (this frame and the last). A pointer that is down is a touch; its phase comes from comparing
// the snapshots, so a touch that lifted this frame is still listed once, as Ended. Positions are
// window pixels with the origin at the bottom left.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int finger_id = 0;
    Vec2 position;
    Vec2 delta_position; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Touches of this frame in the host's pointer order, ended ones after the others.
    static std::vector<Touch> touches();
    static int touch_count();
    // Touches that are still down (began, moved or stationary).
    static int active_touch_count();

    // Wheel steps this frame (positive away from the user) and where the wheel turned.
    static float mouse_wheel();
    static Vec2 wheel_position();
    // The back key (Escape on the desktop) went down this frame.
    static bool back_pressed();

    // Screen density. The host may set it; otherwise it is guessed from the screen size, taking
    // the longer side as a phone's 5.5 inches.
    static float dpi();
    static void set_dpi(float dpi);
    static float pixels_per_centimetre() { return dpi() / 2.54f; }

private:
    static float s_dpi;
};

} // namespace engine
