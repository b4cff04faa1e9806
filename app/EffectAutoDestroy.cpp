/*
 * Polls a one-shot effect until its deadline passes or no particle system is alive, then ends it
 * by pooling or by destruction. start collects the systems and launches the Check loop, which ends
 * in Finish. Finish and on_disable both pick the route from poolIsOpen, and inPoolFinish lets the
 * pooled route run only once.
 */
#include "app/EffectAutoDestroy.h"

#include "app/CEffectPools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void EffectAutoDestroy::start()
{
    inPoolFinish = false;
    pars = EffectParticles::Collect(game_object());
    deleteTime = engine::Time::time() + maxDelayTime;
    start_step(Check());
    poolIsOpen = PutInPools;
}

engine::Step EffectAutoDestroy::Check()
{
    while (true) {
        co_await engine::Seconds{autoDestructCheckInterval};
        if (engine::Time::time() > deleteTime)
            break;
        if (!checkPar)
            continue;
        bool alive = false;
        for (auto& system : pars) {
            engine::anim::ParticleSystem* s = system.get();
            if (!s)
                continue;
            // One live system keeps the whole effect going. Dead ones are destroyed early only
            // when the copy is not pooled, since a pooled copy needs them again.
            if (s->is_alive())
                alive = true;
            else if (!poolIsOpen)
                engine::destroy(s);
        }
        if (!alive)
            break;
    }
    Finish();
}

void EffectAutoDestroy::Finish()
{
    if (poolIsOpen)
        ReturnToPool();
    else
        engine::destroy(game_object());
}

void EffectAutoDestroy::ReturnToPool()
{
    if (inPoolFinish)
        return;
    inPoolFinish = true;
    if (CEffectPools* pools = CEffectPools::Instance.get())
        pools->PutInPools(ResGID, game_object());
    else
        game_object()->set_active(false);
    // Only this component is removed here; the object itself is left to the pool, or stays hidden.
    engine::destroy(this);
}

void EffectAutoDestroy::on_disable()
{
    if (is_destroying() || game_object()->is_destroying())
        return;
    if (poolIsOpen)
        ReturnToPool();
    else
        engine::destroy(game_object());
}
