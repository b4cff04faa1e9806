/*
 * Moves and scales a UI rect through short named clips. Play starts a clip, update advances its
 * time, and Pose turns the fraction done into a position around m_rest and a scale. Stop empties
 * m_name, which halts update, while m_last keeps the name Pose needs.
 */
#include "painting/SoftAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

float SoftAnim::LengthOf(std::string const& name)
{
    if (name == "in")
        return 0.4f;
    if (name == "play")
        return 1.2f;
    if (name == "out")
        return 0.3f;
    return 0;
}

void SoftAnim::Play(std::string const& name, bool loop)
{
    if (LengthOf(name) <= 0)
        return;
    m_name = name;
    m_last = name;
    m_loop = loop;
    m_time = 0;
    Pose(0);
}

void SoftAnim::Stop()
{
    m_name.clear();
    m_time = 0;
}

void SoftAnim::update()
{
    if (m_name.empty())
        return;
    float length = LengthOf(m_name);
    m_time += engine::Time::delta_time();
    if (m_time < length) {
        Pose(m_time / length);
        return;
    }
    Pose(1);
    std::string name = m_name;
    // The overshoot carries over, so 1.25 s into a 1.2 s loop continues at 0.05.
    if (m_loop)
        m_time = std::fmod(m_time, length);
    else
        Stop();
    // Called last, for unlooped clips too, so a handler can start another clip without Stop wiping
    // it.
    if (onLoopComplete)
        onLoopComplete(name);
}

void SoftAnim::Pose(float t)
{
    auto* rt = engine::ui::rect_of(this);
    if (!rt)
        return;
    float scale = 1;
    engine::Vec2 offset;
    if (m_last == "in") {
        scale = t;
    } else if (m_last == "out") {
        scale = 1 - t;
    } else {
        // A tap: down and back once per loop.
        float s = std::sin(t * 2 * std::numbers::pi_v<float>);
        offset = {-10 * s, -14 * s};
        scale = 1 - 0.06f * s;
    }
    rt->set_anchored_position(m_rest + offset);
    rt->set_local_scale({scale, scale, 1});
}
