/*
 * Recognises touches that go down and lift again quickly in place. Idle notes where and when they
 * landed, Possible checks count, movement and time in each frame, and the tap is decided once no
 * touch is active.
 */
#include "engine/input/TapRecogniser.h"

#include <algorithm>

namespace engine {

void TapRecogniser::process(GestureFrame const& f)
{
    if (!step(f))
        return;
    if (state() == GestureState::Idle) {
        // Only touches that go down now start a tap: one held since before is not a tap.
        if (f.active.empty() || std::any_of(f.active.begin(), f.active.end(), [](Touch const& t) {
                return t.phase != TouchPhase::Began;
            }))
            return;
        m_starts.clear();
        for (auto const& t : f.active)
            m_starts.push_back({t.finger_id, t.position});
        m_start_time = f.time;
        m_most = int(f.active.size());
        set_state(GestureState::Possible);
        if (m_most > m_max_touches)
            fail();
        return;
    }
    if (state() != GestureState::Possible)
        return;

    for (auto const& t : f.active) {
        // A finger that joins later is measured from where it was first seen, but the time still
        // runs from the first touch.
        if (std::none_of(m_starts.begin(), m_starts.end(), [&](Start const& s) { return s.finger_id == t.finger_id; }))
            m_starts.push_back({t.finger_id, t.position});
    }
    // The greatest number down at once is what counts, so a two-finger tap may lift one finger a
    // frame before the other.
    m_most = std::max(m_most, int(f.active.size()));
    if (m_most > m_max_touches)
        return fail();
    float const tolerance = move_tolerance * f.pixels_per_centimetre;
    // Lifted touches are checked too, so a jump in the release frame still fails the tap.
    for (auto const& t : f.touches) {
        for (auto const& s : m_starts) {
            if (s.finger_id == t.finger_id && Vec2::distance(s.position, t.position) > tolerance)
                return fail();
        }
    }
    if (f.time - m_start_time > max_duration + 1e-4f)
        return fail();
    if (!f.active.empty())
        return;
    if (m_most < m_min_touches)
        return fail();
    // No touch is active by now, so the focus comes from f.touches, which still lists the lifted
    // ones.
    m_focus = centroid(f.touches);
    begin(GestureState::Ended);
}

} // namespace engine
