#pragma once
// EffectAutoDestroy: watches a one-shot effect copy and finishes it when its particle systems
// have all died, or after `maxDelayTime` seconds at most, or as soon as it is hidden: with
// `PutInPools` it goes back to its template's pool (once), otherwise it is destroyed.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

#include <vector>

class EffectAutoDestroy : public engine::Component {
public:
    int ResGID = 0;
    bool PutInPools = false;
    float deleteTime = 0;
    float maxDelayTime = 3;
    bool poolIsOpen = false;
    float autoDestructCheckInterval = 0.1f;
    bool checkPar = true;
    bool inPoolFinish = false;
    std::vector<engine::Handle<engine::anim::ParticleSystem>> pars;

protected:
    void start() override;
    void on_disable() override;

private:
    engine::Step Check();
    void Finish();
    void ReturnToPool();
};
