#pragma once
// Component: behaviour attached to a GameObject, with the engine's hooks. The object owns its
// components; the engine calls awake when the component first becomes active, on_enable and
// on_disable as it is switched, start before its first update, update and late_update every
// frame while active and enabled, and on_destroy before it is freed at the end of the frame.

#include "engine/core/Object.h"
#include "engine/core/Step.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* game_object() const { return m_game_object; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    // Enabled and on an active object.
    bool is_active_and_enabled() const;

    // Steps (coroutines) owned by this component.
    StepId start_step(Step step);
    void stop_step(StepId id);
    void stop_all_steps();

    // Timed calls by name. A repeat rate above 0 calls again every `repeat_rate` seconds.
    void invoke(std::string const& name, float delay, std::function<void()> fn, float repeat_rate = 0);
    void cancel_invoke(std::string const& name);
    void cancel_invoke();
    bool is_invoking(std::string const& name) const;
    bool is_invoking() const;

    // Named messages (engine send_message) this component answers.
    using MessageHandler = std::function<void(std::string const&)>;
    void register_message(std::string const& method, MessageHandler handler);
    bool handles_message(std::string const& method) const { return m_messages.count(method) > 0; }

protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_application_focus(bool focused) {}
    virtual void on_application_pause(bool paused) {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* m_game_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enable_called = false; // on_enable seen without the matching on_disable
    std::unordered_map<std::string, MessageHandler> m_messages;
};

} // namespace engine
