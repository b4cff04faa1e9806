/*
 * Records the path of one finger and judges it when that finger lifts. Possible gathers timed
 * samples, trimmed to the velocity window; the release then has to pass the distance, speed and
 * direction tests in turn. The first sample stays at the front throughout, because the whole
 * movement is measured from it.
 */
#include "engine/input/SwipeRecogniser.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SwipeRecogniser::process(GestureFrame const& f)
{
    if (!step(f))
        return;
    if (state() == GestureState::Idle) {
        if (f.active.size() == 1 && f.active[0].phase == TouchPhase::Began && m_min_touches == 1) {
            m_finger = f.active[0].finger_id;
            m_samples.assign(1, {f.time, f.active[0].position});
            m_velocity = m_movement = {};
            set_state(GestureState::Possible);
        }
        return;
    }
    if (state() != GestureState::Possible)
        return;
    if (int(f.active.size()) > m_max_touches)
        return fail();
    // The search uses f.touches rather than f.active, because the lifted finger has to be found as
    // well.
    auto it = std::find_if(f.touches.begin(), f.touches.end(), [&](Touch const& t) { return t.finger_id == m_finger; });
    if (it == f.touches.end())
        return fail();
    Vec2 const start = m_samples.front().position;
    // A lift reported without movement happened where and when the last movement was seen.
    if (it->phase != TouchPhase::Ended || it->delta_position != Vec2{})
        m_samples.push_back({f.time, it->position});
    float const now = m_samples.back().time;
    // Keep the window and one sample before it, which the velocity is measured from.
    size_t first = 1;
    // With a window of 0.1, now at 1.00 and samples at 0.80, 0.85, 0.88, 0.95 and 1.00, the limit
    // is 0.90: 0.85 is erased and the velocity runs from 0.88.
    while (first + 1 < m_samples.size() && m_samples[first + 1].time <= now - velocity_window)
        ++first;
    if (first > 1)
        m_samples.erase(m_samples.begin() + 1, m_samples.begin() + long(first));
    if (it->phase != TouchPhase::Ended)
        return;

    m_movement = it->position - start;
    float const ppc = f.pixels_per_centimetre;
    if (m_movement.length() < min_distance * ppc || m_movement == Vec2{})
        return fail();
    Sample const& from = m_samples.size() > 2 ? m_samples[1] : m_samples.front();
    float dt = now - from.time;
    // Samples without time between them give zero velocity instead of a division by zero.
    m_velocity = dt > 0 ? (it->position - from.position) / dt : Vec2{};
    if (m_velocity.length() < min_velocity * ppc)
        return fail();
    // An exact diagonal counts as horizontal; positive y is up.
    m_direction = std::abs(m_movement.x) >= std::abs(m_movement.y) ? (m_movement.x < 0 ? SwipeLeft : SwipeRight)
                                                                   : (m_movement.y < 0 ? SwipeDown : SwipeUp);
    if (!(directions & m_direction))
        return fail();
    m_focus = it->position;
    begin(GestureState::Ended);
}

} // namespace engine
