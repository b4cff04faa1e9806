#pragma once
// EffectAutoDisable: hides an effect once its particle systems have all died, or after
// `maxDelayTime` seconds, each time it is shown. It never pools and never destroys.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

#include <vector>

class EffectAutoDisable : public engine::Component {
public:
    float deleteTime = 0;
    float maxDelayTime = 10;
    float autoDestructCheckInterval = 0.1f;
    bool checkPar = true;
    std::vector<engine::Handle<engine::anim::ParticleSystem>> pars;

protected:
    void on_enable() override;

private:
    engine::Step Check();
    bool m_collected = false;
};
