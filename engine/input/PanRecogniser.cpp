/*
 * Follows the centroid of the touches and reports its movement as a pan. The centre is meaningful
 * only for the set of fingers it was taken from, so m_ids and m_centre are replaced together
 * whenever that set changes. Possible adds movement up to the threshold; after that each moving
 * frame sets a new delta.
 */
#include "engine/input/PanRecogniser.h"

#include <algorithm>

namespace engine {

void PanRecogniser::on_reset()
{
    m_ids.clear();
    m_total = m_delta = {};
}

bool PanRecogniser::same_touches(std::vector<Touch> const& active) const
{
    // Order does not matter; equal sizes plus every id found means the same set, as long as ids
    // are distinct.
    if (active.size() != m_ids.size())
        return false;
    return std::all_of(active.begin(), active.end(), [&](Touch const& t) {
        return std::find(m_ids.begin(), m_ids.end(), t.finger_id) != m_ids.end();
    });
}

void PanRecogniser::process(GestureFrame const& f)
{
    if (!step(f))
        return;
    auto const& a = f.active;
    int const n = int(a.size());
    auto anchor = [&] {
        m_ids.clear();
        for (auto const& t : a)
            m_ids.push_back(t.finger_id);
        m_centre = centroid(a);
    };

    if (state() == GestureState::Idle) {
        if (n >= m_min_touches && n <= m_max_touches) {
            anchor();
            m_total = m_delta = {};
            set_state(GestureState::Possible);
        }
        return;
    }
    if (state() == GestureState::Possible) {
        if (n < m_min_touches || n > m_max_touches)
            return fail();
        // With fingers at x 100 and 300 the centre is 200; if the right one lifts it jumps to 100.
        // Anchoring anew keeps that jump of -100 out of m_total.
        if (!same_touches(a))
            return anchor();
        Vec2 c = centroid(a);
        m_total += c - m_centre;
        m_centre = c;
        float const limit = threshold * f.pixels_per_centimetre;
        // The zero test makes a threshold of 0 still wait for real movement.
        if (m_total == Vec2{} || m_total.length() < limit)
            return;
        m_focus = c;
        m_delta = {};
        if (!begin(GestureState::Began))
            return;
        m_delta = m_total;
        set_state(GestureState::Changed);
        return;
    }
    if (!is_running())
        return;
    if (n < m_min_touches || n > m_max_touches) {
        m_delta = {};
        set_state(GestureState::Ended);
        return;
    }
    if (!same_touches(a))
        return anchor();
    Vec2 c = centroid(a);
    Vec2 d = c - m_centre;
    m_centre = c;
    if (d == Vec2{})
        return;
    m_total += d;
    m_delta = d;
    m_focus = c;
    set_state(GestureState::Changed);
}

} // namespace engine
