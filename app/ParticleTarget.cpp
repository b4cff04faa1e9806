/*
 * Draws live particles toward a target object. The system simulates in the target's space, so the
 * zero position is the target itself. Starting or enabling restarts the clock; after the delay,
 * update reads the particles, shifts them and writes them back each frame.
 */
#include "app/ParticleTarget.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

void ParticleTarget::start()
{
    lastTime = engine::Time::time();
    particleSys = game_object()->get_component<engine::anim::ParticleSystem>();
    if (engine::anim::ParticleSystem* system = particleSys.get()) {
        particles.reserve(size_t(std::max(system->settings().max_particles, 0)));
        system->settings().simulation_space = engine::anim::SimulationSpace::Custom;
        UseTargetSpace();
    }
    begintime = engine::Time::time() + delaytime;
}

void ParticleTarget::on_enable()
{
    lastTime = engine::Time::time();
    begintime = engine::Time::time() + delaytime;
}

void ParticleTarget::UseTargetSpace()
{
    engine::anim::ParticleSystem* system = particleSys.get();
    engine::GameObject* target = targetTransform.get();
    engine::Transform* space = target ? &target->transform() : nullptr;
    if (system && system->custom_space() != space)
        system->set_custom_space(space);
}

void ParticleTarget::update()
{
    if (!targetTransform.get()) {
        engine::Log::error("NO target!!!!");
        return;
    }
    float now = engine::Time::time();
    engine::anim::ParticleSystem* system = particleSys.get();
    if (now - lastTime < delaytime || !system)
        return;
    // The target may have been exchanged since the last frame.
    UseTargetSpace();
    system->get_particles(particles);
    // The share grows with time: at speed 0.5 it is 0.5 after one second and 1, right on the
    // target, after two. It applies to positions already moved, so the pull compounds.
    float f = std::clamp((now - begintime) * speed, 0.0f, 1.0f);
    for (auto& p : particles)
        p.position = p.position + (engine::Vec3() - p.position) * f;
    system->set_particles(particles);
}
