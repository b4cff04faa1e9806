/*
 * Switches a component on and off and passes its steps and timed calls to the one Engine, with
 * itself as the owner. The m_enable_called flag pairs on_enable with on_disable, and GameObject
 * and Engine keep the same flag when they activate or destroy the component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return m_game_object->transform(); }

bool Component::is_active_and_enabled() const
{
    return m_enabled && m_game_object && m_game_object->active_in_hierarchy() && !is_destroying();
}

void Component::set_enabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    GameObject::structure_changed();
    // On an inactive object, or before awake, only the flag changes.
    // GameObject::activate_components reads it later and calls on_enable then.
    if (!m_game_object || !m_game_object->active_in_hierarchy() || !m_awoken)
        return;
    if (enabled) {
        m_enable_called = true;
        on_enable();
        // Engine::run_starts drops a component it finds disabled, so one that has not started must
        // be queued again here.
        if (!m_started)
            Engine::instance().mark_pending_start(this);
    } else if (m_enable_called) {
        m_enable_called = false;
        on_disable();
    }
}

StepId Component::start_step(Step step) { return Engine::instance().start_step(this, std::move(step)); }
void Component::stop_step(StepId id) { Engine::instance().stop_step(id); }
void Component::stop_all_steps() { Engine::instance().stop_steps_of(this); }

void Component::invoke(std::string const& name, float delay, std::function<void()> fn, float repeat_rate)
{
    Engine::instance().invoke(this, name, delay, std::move(fn), repeat_rate);
}

void Component::cancel_invoke(std::string const& name) { Engine::instance().cancel_invoke(this, &name); }
// A null name matches the owner's calls whatever their name.
void Component::cancel_invoke() { Engine::instance().cancel_invoke(this, nullptr); }
bool Component::is_invoking(std::string const& name) const { return Engine::instance().is_invoking(this, &name); }
bool Component::is_invoking() const { return Engine::instance().is_invoking(this, nullptr); }

void Component::register_message(std::string const& method, MessageHandler handler)
{
    m_messages[method] = std::move(handler);
}

} // namespace engine
