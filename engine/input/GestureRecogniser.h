#pragma once
// Gesture recognisers: components that turn the frame's touches into taps, presses, pans,
// pinches and swipes. A GestureHost drives the recognisers registered with it once per frame and
// decides which may run together: when one starts, the others that are still only possible fail
// unless the pair was allowed to run at the same time.
//
// States: Idle (no touches), Possible (touches that may become the gesture), Began and Changed
// (a continuous gesture running; Changed again at each new report), Ended (recognised, or a
// continuous gesture finished), Cancelled (disabled while running) and Failed (not this gesture;
// back to Idle once fewer touches than it needs remain). Distances are set in centimetres and
// turned into pixels by the screen density (Input::dpi).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <functional>
#include <vector>

namespace engine {

class GestureHost;

enum class GestureState { Idle, Possible, Began, Changed, Ended, Cancelled, Failed };

// What the host hands each recogniser every frame.
struct GestureFrame {
    std::vector<Touch> touches; // including the ones that ended this frame
    std::vector<Touch> active;  // still down
    float time = 0;             // unscaled seconds
    float wheel = 0;
    Vec2 wheel_position;
    float pixels_per_centimetre = 1;
};

class GestureRecogniser : public Component {
public:
    using Callback = std::function<void(GestureRecogniser&)>;

    GestureState state() const { return m_state; }
    GestureState previous_state() const { return m_previous_state; }
    bool is_running() const { return m_state == GestureState::Began || m_state == GestureState::Changed; }
    // Where the gesture is, in window pixels (origin bottom left).
    Vec2 focus() const { return m_focus; }

    int min_touches() const { return m_min_touches; }
    int max_touches() const { return m_max_touches; }
    void set_touch_range(int min_touches, int max_touches);

    // Called at every state change (except the quiet return to Idle) and at every new report
    // while the gesture runs (Changed after Changed).
    void on_state(Callback fn) { m_callback = std::move(fn); }

    // Lets this pair run at the same time (both ways).
    void allow_simultaneous(GestureRecogniser& other);
    bool can_run_with(GestureRecogniser const& other) const;

    // Back to Idle; a running gesture is Cancelled first.
    void reset();

protected:
    friend class GestureHost;

    virtual void process(GestureFrame const& frame) = 0;
    virtual void on_reset() {}
    void on_disable() override { reset(); }

    void set_state(GestureState state);
    // Asks to start (Began), or to be recognised at once (Ended) for a gesture without a running
    // phase. The host refuses while a gesture that may not run with this one runs; then this
    // recogniser fails. Returns whether it started.
    bool begin(GestureState state);
    void fail() { set_state(GestureState::Failed); }
    // The common part of every frame: Ended and Cancelled go Idle, Failed waits for the touches
    // to lift. Returns false when the frame needs nothing more.
    bool step(GestureFrame const& frame);

    static Vec2 centroid(std::vector<Touch> const& touches);

    Vec2 m_focus;
    int m_min_touches = 1;
    int m_max_touches = 1;

private:
    GestureState m_state = GestureState::Idle;
    GestureState m_previous_state = GestureState::Idle;
    Callback m_callback;
    std::vector<ObjectId> m_simultaneous;
    GestureHost* m_driving_host = nullptr; // set only while the host runs this recogniser
};

} // namespace engine
