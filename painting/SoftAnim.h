#pragma once
// SoftAnim: the painting screen's first-picture hint animation, a small stand-in for a skeletal
// animation with the named animations "in", "play" and "out". Each has a length; playing one
// once ends with a completion event, playing it without end raises the event at every loop. The
// animation moves and scales its own object (a pointing hand bobbing beside the tutorial button).
// FIXME: replace with the engine's skeletal-animation player once it exists.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>

class SoftAnim : public engine::Component {
public:
    static float LengthOf(std::string const& name);

    // Starts `name` from its beginning; an unknown name plays nothing.
    void Play(std::string const& name, bool loop);
    void Stop();
    bool playing() const { return !m_name.empty(); }
    // The animation played last (kept after it stops).
    std::string const& last() const { return m_last; }
    // Runs at the end of every loop (and at the end of a single play) with the animation's name.
    std::function<void(std::string const&)> onLoopComplete;

    // Where the object rests between poses (its anchored position).
    void SetRest(engine::Vec2 p) { m_rest = p; }

protected:
    void update() override;

private:
    void Pose(float t);

    std::string m_name;
    std::string m_last;
    bool m_loop = false;
    float m_time = 0;
    engine::Vec2 m_rest;
};
