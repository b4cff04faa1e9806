/*
 * Turns the changing distance of the first two active touches, or wheel steps, into a scale. The
 * two sources share the state, focus and scale fields, and m_wheel says which one owns the current
 * gesture, so process() picks the path before anything else. On the touch path each report
 * multiplies m_scale by the ratio of the new distance to the last.
 */
#include "engine/input/PinchRecogniser.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTinyDistance = 1e-3f;
}

void PinchRecogniser::on_reset()
{
    m_delta_scale = m_scale = 1;
    m_wheel = false;
}

void PinchRecogniser::process(GestureFrame const& f)
{
    bool const wheel_idle = !is_running() && state() != GestureState::Possible;
    // A wheel pinch starts only when no touch pinch is possible or running; once started, m_wheel
    // keeps sending frames here, including the one without wheel movement that ends it.
    if (wheel_step_scale > 0 && (m_wheel || (f.wheel != 0 && f.active.size() < 2 && wheel_idle))) {
        process_wheel(f);
        return;
    }
    if (!step(f))
        return;
    auto const& a = f.active;
    if (state() == GestureState::Idle) {
        if (a.size() >= 2) {
            m_ids[0] = a[0].finger_id;
            m_ids[1] = a[1].finger_id;
            m_start_distance = m_last_distance = Vec2::distance(a[0].position, a[1].position);
            m_scale = m_delta_scale = 1;
            set_state(GestureState::Possible);
        }
        return;
    }
    if (state() != GestureState::Possible && !is_running())
        return;
    if (a.size() < 2) {
        if (state() == GestureState::Possible)
            return fail();
        m_delta_scale = 1;
        set_state(GestureState::Ended);
        return;
    }
    float const d = Vec2::distance(a[0].position, a[1].position);
    if (a[0].finger_id != m_ids[0] || a[1].finger_id != m_ids[1]) {
        // Another pair: measure from here without a jump in scale.
        m_ids[0] = a[0].finger_id;
        m_ids[1] = a[1].finger_id;
        m_last_distance = d;
        // Before the start the threshold is measured afresh too; in a running pinch m_scale is
        // kept.
        if (state() == GestureState::Possible)
            m_start_distance = d;
        return;
    }
    m_focus = (a[0].position + a[1].position) * 0.5f;
    if (state() == GestureState::Possible) {
        if (std::abs(d - m_start_distance) < threshold * f.pixels_per_centimetre || d == m_start_distance)
            return;
        m_delta_scale = 1;
        if (!begin(GestureState::Began))
            return;
        // From 100 to 120 pixels gives 1.2. Touches that began almost on one spot give 1, as the
        // ratio would be huge or a division by zero.
        m_delta_scale = m_start_distance > kTinyDistance ? d / m_start_distance : 1.0f;
        m_scale = m_delta_scale;
        m_last_distance = d;
        set_state(GestureState::Changed);
        return;
    }
    if (d == m_last_distance || m_last_distance <= kTinyDistance) {
        m_last_distance = d;
        return;
    }
    // Going on from 120 to 150 gives 1.25, and m_scale becomes 1.2 * 1.25 = 1.5, which is 150 /
    // 100.
    m_delta_scale = d / m_last_distance;
    m_scale *= m_delta_scale;
    m_last_distance = d;
    set_state(GestureState::Changed);
}

void PinchRecogniser::process_wheel(GestureFrame const& f)
{
    step(f); // an Ended wheel pinch goes Idle here and clears m_wheel
    if (m_wheel && is_running()) {
        if (f.wheel == 0) {
            m_delta_scale = 1;
            set_state(GestureState::Ended);
            return;
        }
    } else {
        if (f.wheel == 0 || state() != GestureState::Idle)
            return;
        m_wheel = true;
        m_scale = m_delta_scale = 1;
        m_focus = f.wheel_position;
        if (!begin(GestureState::Began)) {
            // Otherwise the next frame would still be taken for part of a wheel pinch.
            m_wheel = false;
            return;
        }
    }
    m_focus = f.wheel_position;
    // At 1.1 per step, two steps give 1.21 and one step back about 0.91, so equal steps each way
    // cancel out.
    m_delta_scale = std::pow(wheel_step_scale, f.wheel);
    m_scale *= m_delta_scale;
    set_state(GestureState::Changed);
}

} // namespace engine
