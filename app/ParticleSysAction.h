#pragma once
// ParticleSysAction: makes the particle system of its object play once (looping off) when it
// starts. `nType` is scene data that nothing reads.

#include "engine/core/Component.h"

class ParticleSysAction : public engine::Component {
public:
    int nType = 0;

protected:
    void start() override;
};
