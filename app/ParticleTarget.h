#pragma once
// ParticleTarget: pulls the particles of its object's particle system to a target. The system
// simulates in the target's space, so the target's origin is (0, 0, 0) to the particles; from
// `delaytime` seconds after the effect started or was last shown, each frame moves every
// particle a fraction f of the way there, f growing from 0 by `speed` a second up to 1.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

class ParticleTarget : public engine::Component {
public:
    engine::Handle<engine::GameObject> targetTransform;
    float speed = 0.3f;
    float delaytime = 1.5f;
    engine::Handle<engine::anim::ParticleSystem> particleSys;
    std::vector<engine::anim::Particle> particles;
    float lastTime = 0;
    float begintime = 0;

protected:
    void start() override;
    void on_enable() override;
    void update() override;

private:
    // The system's space follows the target, also when the target is given after the start.
    void UseTargetSpace();
};
