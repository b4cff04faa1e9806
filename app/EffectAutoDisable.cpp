/*
 * Each enable sets a new deadline and starts Check, which polls until that deadline passes or no
 * system is alive and then deactivates the object.
 */
#include "app/EffectAutoDisable.h"

#include "app/CEffectPools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void EffectAutoDisable::on_enable()
{
    // The systems are gathered on the first enable only; later ones reuse the list.
    if (!m_collected) {
        pars = EffectParticles::Collect(game_object());
        m_collected = true;
    }
    deleteTime = engine::Time::time() + maxDelayTime;
    start_step(Check());
}

engine::Step EffectAutoDisable::Check()
{
    while (true) {
        co_await engine::Seconds{autoDestructCheckInterval};
        if (engine::Time::time() > deleteTime)
            break;
        if (!checkPar)
            continue;
        if (!EffectParticles::AnyAlive(pars))
            break;
    }
    game_object()->set_active(false);
}
