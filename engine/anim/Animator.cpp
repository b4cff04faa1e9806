/*
 * Runs one state at a time, held as the index m_current with the seconds spent in it, m_time; -1
 * means that nothing has been entered. Setters write typed parameters, which update later reads
 * through holds to choose a transition. start, play and a transition taken in update all end in
 * enter, which calls the exit callbacks, moves the index, clears the time and calls the enter
 * callbacks. States and parameters must be added before add_transition or the setters name them,
 * or the call logs a warning and changes nothing.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine::anim {

AnimatorState& Animator::add_state(std::string name, float length, bool loop)
{
    auto s = std::make_unique<AnimatorState>();
    s->name = std::move(name);
    // A length of 0 or less becomes 1, because update and normalized_time divide by it.
    s->length = length > 0 ? length : 1;
    s->loop = loop;
    // Each state has its own allocation, so the reference returned stays valid when later states
    // make the vector grow.
    m_states.push_back(std::move(s));
    return *m_states.back();
}

AnimatorState* Animator::state(std::string const& name)
{
    for (auto& s : m_states)
        if (s->name == name)
            return s.get();
    return nullptr;
}

void Animator::add_transition(std::string const& from, AnimatorTransition transition)
{
    AnimatorState* s = state(from);
    if (!s) {
        Log::warning("Animator: no state \"" + from + "\" to leave");
        return;
    }
    // Order matters, as update takes the first transition that holds. The target's name is looked
    // up when play runs, so that state may be added later.
    s->transitions.push_back(std::move(transition));
}

void Animator::add_parameter(std::string name, ParameterType type)
{
    // Names are unique across types because find_any looks them up by name alone; the first type
    // given stays.
    if (find_any(name))
        return;
    Parameter p{std::move(name), type, false};
    if (type == ParameterType::Float)
        p.value = 0.0f;
    else if (type == ParameterType::Int)
        p.value = 0;
    m_parameters.push_back(std::move(p));
}

bool Animator::has_parameter(std::string const& name, ParameterType type) const { return find(name, type) != nullptr; }

Animator::Parameter* Animator::find(std::string const& name, ParameterType type)
{
    for (auto& p : m_parameters)
        if (p.name == name && p.type == type)
            return &p;
    return nullptr;
}

Animator::Parameter const* Animator::find(std::string const& name, ParameterType type) const
{
    return const_cast<Animator*>(this)->find(name, type);
}

Animator::Parameter const* Animator::find_any(std::string const& name) const
{
    for (auto const& p : m_parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

namespace {

void missing(std::string const& name) { Log::warning("Animator: parameter \"" + name + "\" does not exist"); }

} // namespace

void Animator::set_bool(std::string const& name, bool value)
{
    if (auto* p = find(name, ParameterType::Bool))
        p->value = value;
    else
        missing(name);
}

void Animator::set_float(std::string const& name, float value)
{
    if (auto* p = find(name, ParameterType::Float))
        p->value = value;
    else
        missing(name);
}

void Animator::set_integer(std::string const& name, int value)
{
    if (auto* p = find(name, ParameterType::Int))
        p->value = value;
    else
        missing(name);
}

void Animator::set_trigger(std::string const& name)
{
    if (auto* p = find(name, ParameterType::Trigger))
        p->value = true;
    else
        missing(name);
}

void Animator::reset_trigger(std::string const& name)
{
    if (auto* p = find(name, ParameterType::Trigger))
        p->value = false;
    else
        missing(name);
}

// A name of another type counts as absent, so a trigger read through here gives false even while
// it is set.
bool Animator::get_bool(std::string const& name) const
{
    auto const* p = find(name, ParameterType::Bool);
    return p ? std::get<bool>(p->value) : false;
}

float Animator::get_float(std::string const& name) const
{
    auto const* p = find(name, ParameterType::Float);
    return p ? std::get<float>(p->value) : 0.0f;
}

int Animator::get_integer(std::string const& name) const
{
    auto const* p = find(name, ParameterType::Int);
    return p ? std::get<int>(p->value) : 0;
}

bool Animator::holds(AnimatorCondition const& c) const
{
    // An unknown parameter fails every mode, IfNot and NotEqual included.
    Parameter const* p = find_any(c.parameter);
    if (!p)
        return false;
    switch (p->type) {
    case ParameterType::Bool:
    case ParameterType::Trigger: {
        bool v = std::get<bool>(p->value);
        return c.mode == ConditionMode::If ? v : c.mode == ConditionMode::IfNot ? !v : false;
    }
    case ParameterType::Float: {
        float v = std::get<float>(p->value);
        return c.mode == ConditionMode::Greater ? v > c.threshold
               : c.mode == ConditionMode::Less  ? v < c.threshold
                                                : false;
    }
    case ParameterType::Int: {
        int v = std::get<int>(p->value);
        // Equality rounds the threshold, ordering does not: with a threshold of 2.5, a value of 3
        // passes both Greater and Equals, since lround gives 3.
        int t = int(std::lround(c.threshold));
        switch (c.mode) {
        case ConditionMode::Greater:
            return float(v) > c.threshold;
        case ConditionMode::Less:
            return float(v) < c.threshold;
        case ConditionMode::Equals:
            return v == t;
        case ConditionMode::NotEqual:
            return v != t;
        default:
            return false;
        }
    }
    }
    return false;
}

void Animator::enter(size_t index)
{
    // Behaviours may switch the animator off or play another state: work from handles.
    Handle<Animator> self(this);
    if (m_current >= 0) {
        AnimatorState const& old = *m_states[size_t(m_current)];
        for (auto const& b : old.behaviours) {
            b->on_state_exit(*this, old);
            if (!self)
                return;
        }
    }
    // During the exit callbacks m_current still names the old state; the enter callbacks already
    // see the new one at time 0.
    m_current = int(index);
    m_time = 0;
    AnimatorState const& now = *m_states[index];
    for (auto const& b : now.behaviours) {
        b->on_state_enter(*this, now);
        if (!self)
            return;
    }
}

void Animator::play(std::string const& name)
{
    for (size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i]->name == name) {
            enter(i);
            return;
        }
    }
    Log::warning("Animator: no state \"" + name + "\" to play");
}

AnimatorState const* Animator::current_state() const
{
    return m_current >= 0 ? m_states[size_t(m_current)].get() : nullptr;
}

std::string Animator::current_state_name() const
{
    auto const* s = current_state();
    return s ? s->name : std::string();
}

float Animator::normalized_time() const
{
    auto const* s = current_state();
    if (!s)
        return 0;
    float t = m_time / s->length;
    // With length 2 and 5 seconds played, t is 2.5: a looping state gives 0.5, another gives 2.5.
    return s->loop ? t - std::floor(t) : t;
}

void Animator::start()
{
    // A state already entered through play is kept, and an animator without states stays at -1.
    if (m_current < 0 && !m_states.empty())
        enter(0);
}

void Animator::update()
{
    if (m_current < 0)
        return;
    m_time += Time::delta_time() * speed;
    AnimatorState const& s = *m_states[size_t(m_current)];
    // Not wrapped even when the state loops, so exit times above 1 count loops: with length 2, an
    // exit_time of 1.5 is reached after 3 seconds.
    float raw = m_time / s.length;
    for (auto const& t : s.transitions) {
        if (t.exit_time >= 0 && raw < t.exit_time)
            continue;
        bool all = true;
        for (auto const& c : t.conditions)
            all = all && holds(c);
        if (!all)
            continue;
        // Triggers are cleared once all conditions hold, so a transition that fails leaves them
        // set for another one or a later frame.
        for (auto const& c : t.conditions) {
            if (auto const* p = find_any(c.parameter); p && p->type == ParameterType::Trigger)
                reset_trigger(c.parameter);
        }
        // Copied because play runs behaviours, which could change the list that t refers into.
        std::string to = t.to;
        play(to);
        return;
    }
}

} // namespace engine::anim
