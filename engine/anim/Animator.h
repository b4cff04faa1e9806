#pragma once
// Animator: a small state machine of named animation states driven by typed parameters (bool,
// float, int, trigger). Each frame the current state's time advances; the first of its
// transitions whose conditions hold (and whose exit time, when it has one, has been reached)
// moves to the next state, consuming the triggers it tested. States carry behaviours that are
// told when the state is entered and left. A disabled animator stands still in its state.

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::anim {

class Animator;
struct AnimatorState;

// Code attached to a state; the animator that runs the state is passed in.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void on_state_enter(Animator& animator, AnimatorState const& state) {}
    virtual void on_state_exit(Animator& animator, AnimatorState const& state) {}
};

enum class ParameterType { Bool, Float, Int, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the state from which the transition may fire; negative: any time.
    float exit_time = -1;
};

struct AnimatorState {
    std::string name;
    float length = 1; // seconds
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

    template<typename T, typename... Args>
    T* add_behaviour(Args&&... args)
    {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        behaviours.push_back(std::move(b));
        return raw;
    }
};

class Animator : public Component {
public:
    // The first state added is the default one, entered when the animator starts.
    AnimatorState& add_state(std::string name, float length = 1, bool loop = false);
    AnimatorState* state(std::string const& name);
    void add_transition(std::string const& from, AnimatorTransition transition);

    void add_parameter(std::string name, ParameterType type);
    bool has_parameter(std::string const& name, ParameterType type) const;
    // Setting or reading a parameter that was not added (or is of another type) logs a warning;
    // reads then give false or 0.
    void set_bool(std::string const& name, bool value);
    void set_float(std::string const& name, float value);
    void set_integer(std::string const& name, int value);
    void set_trigger(std::string const& name);
    void reset_trigger(std::string const& name);
    bool get_bool(std::string const& name) const;
    float get_float(std::string const& name) const;
    int get_integer(std::string const& name) const;

    // Leaves the current state and enters `name` now, from its start.
    void play(std::string const& name);
    AnimatorState const* current_state() const;
    std::string current_state_name() const;
    // Time in the current state over its length; grows past 1 unless the state loops.
    float normalized_time() const;
    float speed = 1;

protected:
    void start() override;
    void update() override;

private:
    struct Parameter {
        std::string name;
        ParameterType type;
        std::variant<bool, float, int> value;
    };
    Parameter* find(std::string const& name, ParameterType type);
    Parameter const* find(std::string const& name, ParameterType type) const;
    Parameter const* find_any(std::string const& name) const;
    bool holds(AnimatorCondition const& c) const;
    void enter(size_t index);

    std::vector<std::unique_ptr<AnimatorState>> m_states;
    std::vector<Parameter> m_parameters;
    int m_current = -1;
    float m_time = 0;
};

} // namespace engine::anim
