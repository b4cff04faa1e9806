/*
 * Holds the state machine the gesture types share. Changes go through set_state(), which stores
 * the state and tells the callback; only the last step of reset() bypasses it. begin() asks the
 * driving host before starting, and step() brings a finished or failed gesture back to Idle.
 */
#include "engine/input/GestureRecogniser.h"

#include "engine/input/GestureHost.h"

#include <algorithm>

namespace engine {

void GestureRecogniser::set_touch_range(int min_touches, int max_touches)
{
    // Out-of-range values are raised, not refused: (0, 0) becomes 1 to 1 and (3, 2) becomes 3 to
    // 3.
    m_min_touches = std::max(min_touches, 1);
    m_max_touches = std::max(max_touches, m_min_touches);
}

void GestureRecogniser::allow_simultaneous(GestureRecogniser& other)
{
    if (&other == this)
        return;
    // Each direction is tested by itself, so repeating the call adds no duplicate ids.
    if (!can_run_with(other))
        m_simultaneous.push_back(other.object_id());
    if (!other.can_run_with(*this))
        other.m_simultaneous.push_back(object_id());
}

bool GestureRecogniser::can_run_with(GestureRecogniser const& other) const
{
    return std::find(m_simultaneous.begin(), m_simultaneous.end(), other.object_id()) != m_simultaneous.end();
}

void GestureRecogniser::reset()
{
    // The callback hears of the cancellation, but the move to Idle below is silent and leaves
    // Cancelled as the previous state.
    if (is_running())
        set_state(GestureState::Cancelled);
    m_previous_state = m_state;
    m_state = GestureState::Idle;
    on_reset();
}

void GestureRecogniser::set_state(GestureState state)
{
    if (state == GestureState::Idle) {
        m_previous_state = m_state;
        m_state = state;
        on_reset();
        return;
    }
    // Both states are stored before the callback runs, so it can compare them; a repeated report
    // shows Changed after Changed.
    m_previous_state = m_state;
    m_state = state;
    if (m_callback) {
        auto fn = m_callback; // the callback may replace itself
        fn(*this);
    }
}

bool GestureRecogniser::begin(GestureState state)
{
    if (m_driving_host && !m_driving_host->request_begin(*this)) {
        fail();
        return false;
    }
    set_state(state);
    return true;
}

bool GestureRecogniser::step(GestureFrame const& frame)
{
    // Ended and Cancelled last until the next step. A failed gesture that needs two touches goes
    // Idle once one or none is left, and the true result lets that same frame be processed from
    // Idle.
    switch (m_state) {
    case GestureState::Ended:
    case GestureState::Cancelled:
        set_state(GestureState::Idle);
        break;
    case GestureState::Failed:
        if (int(frame.active.size()) >= m_min_touches)
            return false;
        set_state(GestureState::Idle);
        break;
    default:
        break;
    }
    return true;
}

Vec2 GestureRecogniser::centroid(std::vector<Touch> const& touches)
{
    // With no touches the division below would be by zero.
    if (touches.empty())
        return {};
    Vec2 sum;
    for (auto const& t : touches)
        sum += t.position;
    return sum / float(touches.size());
}

} // namespace engine
