/*
 * Recognises touches held in place. Idle stores their centroid and the time, Possible measures
 * each frame against both, and once begun only too few touches end the press.
 */
#include "engine/input/LongPressRecogniser.h"

#include <algorithm>

namespace engine {

void LongPressRecogniser::process(GestureFrame const& f)
{
    if (!step(f))
        return;
    int const n = int(f.active.size());
    switch (state()) {
    case GestureState::Idle:
        // One touch must have gone down this frame, so fingers left resting after a failed press
        // cannot start another.
        if (n >= m_min_touches && n <= m_max_touches
            && std::any_of(f.active.begin(), f.active.end(),
                           [](Touch const& t) { return t.phase == TouchPhase::Began; })) {
            m_start = centroid(f.active);
            m_start_time = f.time;
            set_state(GestureState::Possible);
        }
        return;
    case GestureState::Possible:
        if (n < m_min_touches || n > m_max_touches)
            return fail();
        if (Vec2::distance(centroid(f.active), m_start) > move_tolerance * f.pixels_per_centimetre)
            return fail();
        // The small slack keeps float rounding from delaying recognition by a frame.
        if (f.time - m_start_time + 1e-4f >= min_duration) {
            m_focus = centroid(f.active);
            begin(GestureState::Began);
        }
        return;
    case GestureState::Began:
    case GestureState::Changed:
        if (n < m_min_touches)
            set_state(GestureState::Ended);
        return;
    default:
        return;
    }
}

} // namespace engine
