#pragma once
// ParticleList: a holder of particle systems assigned in the scene; nothing reads it and it
// does nothing when it starts.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

#include <vector>

class ParticleList : public engine::Component {
public:
    std::vector<engine::Handle<engine::anim::ParticleSystem>> ps;
};
