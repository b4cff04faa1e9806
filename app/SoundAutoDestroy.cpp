#include "app/SoundAutoDestroy.h"

#include "app/CEffectPools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SoundAutoDestroy::start()
{
    sound = game_object()->get_component<engine::AudioSource>();
    deleteTime = engine::Time::time() + maxDelayTime;
    poolIsOpen = PutInPools;
    started = true;
    start_step(Check());
}

void SoundAutoDestroy::on_enable()
{
    // Shown again after it started: the check begins anew, the cut-off time stays.
    if (started)
        start_step(Check());
}

engine::Step SoundAutoDestroy::Check()
{
    while (true) {
        co_await engine::Seconds{autoDestructCheckInterval};
        engine::AudioSource* source = sound.get();
        if (engine::Time::time() > deleteTime || !source || !source->is_playing())
            break;
    }
    Finish();
}

void SoundAutoDestroy::Finish()
{
    CEffectPools* pools = CEffectPools::Instance.get();
    if (poolIsOpen && pools) {
        // Hiding the copy silences it; the next playSound gives it a new watcher.
        pools->PutInPools(ResGID, game_object());
        engine::destroy(this);
    } else {
        engine::destroy(game_object());
    }
}
