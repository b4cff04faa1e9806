#pragma once
// AnimatorFinish: a state behaviour that switches the animator off when its state is left, so
// the animated object keeps the pose of the state's last frame.

#include "engine/anim/Animator.h"

class AnimatorFinish : public engine::anim::StateMachineBehaviour {
public:
    void on_state_exit(engine::anim::Animator& animator, engine::anim::AnimatorState const&) override
    {
        animator.set_enabled(false);
    }
};
