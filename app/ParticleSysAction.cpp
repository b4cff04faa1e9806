/*
 * Switches looping off on the object's particle system, if it has one, at start.
 */
#include "app/ParticleSysAction.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"

void ParticleSysAction::start()
{
    if (auto* system = game_object()->get_component<engine::anim::ParticleSystem>())
        system->settings().looping = false;
}
