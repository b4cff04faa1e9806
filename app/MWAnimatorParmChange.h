#pragma once
// MWAnimatorParmChange: a state behaviour that sets animator parameters when its state is
// entered (the Enter arrays) and when it is left (the Exit arrays): bools, then floats, then
// integers, each in array order.

#include "engine/anim/Animator.h"

#include <string>
#include <vector>

struct BoolData {
    std::string name;
    bool data = false;
};

struct FloatData {
    std::string name;
    float data = 0;
};

struct IntData {
    std::string name;
    int data = 0;
};

class MWAnimatorParmChange : public engine::anim::StateMachineBehaviour {
public:
    std::vector<BoolData> BoolExit;
    std::vector<FloatData> FloatExit;
    std::vector<IntData> IntExit;
    std::vector<BoolData> BoolEnter;
    std::vector<FloatData> FloatEnter;
    std::vector<IntData> IntEnter;

    void on_state_enter(engine::anim::Animator& animator, engine::anim::AnimatorState const& state) override;
    void on_state_exit(engine::anim::Animator& animator, engine::anim::AnimatorState const& state) override;
};
