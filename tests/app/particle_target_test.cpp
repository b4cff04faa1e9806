// The particle components of effect templates: ParticleTarget pulling an effect's particles to
// its target after its delay (also when the effect comes back from the pool), without a target
// logging and leaving them alone; ParticleSysAction making a system play once.

#include "app/CEffectPools.h"
#include "app/EffectAutoDestroy.h"
#include "app/ParticleSysAction.h"
#include "app/ParticleTarget.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ParticleTargetTest : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        pools = engine::GameObject::create("root")->add_component<CEffectPools>();
        target = engine::GameObject::create("target");
        target->transform().set_position({100, 50, 0});
        frames(1);
    }

    // A hidden template: a burst of still particles that live long, at the emitter, which
    // stands 200 units right of where it is placed.
    engine::GameObject* effect_template(bool withTarget)
    {
        auto* t = engine::GameObject::create("stars");
        auto* system = t->add_component<engine::anim::ParticleSystem>();
        auto& s = system->settings();
        s.looping = false;
        s.duration = 0.5f;
        s.start_lifetime = 20;
        s.start_speed = 0;
        s.rate_over_time = 0;
        s.bursts = {{0, 4}};
        s.shape = engine::anim::ParticleShape::Box;
        s.box_size = {40, 40};
        auto* pull = t->add_component<ParticleTarget>();
        if (withTarget)
            pull->targetTransform = target.get();
        t->set_active(false);
        return t;
    }

    engine::GameObject* show(engine::GameObject* prefab)
    {
        return pools->CreateGameObject(prefab, {300, 50, 0}, engine::Quat::identity());
    }

    static engine::anim::ParticleSystem& system_of(engine::GameObject* effect)
    {
        return *effect->get_component<engine::anim::ParticleSystem>();
    }

    // The farthest particle from the target's origin (positions are in the target's space).
    static float farthest(engine::GameObject* effect)
    {
        float d = 0;
        for (auto const& p : system_of(effect).particles())
            d = std::max(d, p.position.length());
        return d;
    }

    CEffectPools* pools = nullptr;
    engine::Handle<engine::GameObject> target;
};

TEST_F(ParticleTargetTest, PullsTheParticlesToTheTargetAfterTheDelay)
{
    engine::GameObject* effect = show(effect_template(true));
    frames(1);
    ASSERT_EQ(system_of(effect).particle_count(), 4u);
    EXPECT_EQ(system_of(effect).custom_space(), &target->transform());
    // Emitted at the effect, 200 units from the target, in the target's space.
    float start = farthest(effect);
    EXPECT_NEAR(start, 200, 30);

    seconds(1.4f);
    EXPECT_FLOAT_EQ(farthest(effect), start) << "nothing moves during the delay";
    seconds(0.6f);
    float drifting = farthest(effect);
    EXPECT_LT(drifting, start);
    EXPECT_GT(drifting, 1) << "the pull starts slowly";
    // The fraction reaches 1 after 1 / 0.3 s: every particle sits on the target.
    seconds(3.0f);
    EXPECT_NEAR(farthest(effect), 0, 1e-3);
    // They live in the target's space: moving the target carries them along.
    target->transform().set_position({-40, 10, 0});
    frames(1);
    engine::Vec3 local =
        system_of(effect).simulation_to_local().transform_point(system_of(effect).particles()[0].position);
    engine::Vec3 world = effect->transform().local_to_world().transform_point(local);
    EXPECT_NEAR(world.x, -40, 1e-2);
    EXPECT_NEAR(world.y, 10, 1e-2);
}

TEST_F(ParticleTargetTest, ShownAgainFromThePoolTheDelayStartsAgain)
{
    engine::GameObject* prefab = effect_template(true);
    engine::Handle<engine::GameObject> first = show(prefab);
    auto* watcher = first->add_component<EffectAutoDestroy>();
    watcher->ResGID = CEffectPools::InstanceId(prefab);
    watcher->PutInPools = true;
    seconds(2.5f);
    ASSERT_LT(farthest(first.get()), 150) << "pulled on its first showing";
    first->set_active(false);
    seconds(1);

    engine::GameObject* again = show(prefab);
    ASSERT_EQ(again, first.get());
    frames(1);
    ASSERT_EQ(system_of(again).particle_count(), 4u);
    float start = farthest(again);
    EXPECT_NEAR(start, 200, 30);
    seconds(1.4f);
    EXPECT_FLOAT_EQ(farthest(again), start) << "1.5 s after being shown, not after the first start";
    seconds(0.5f);
    EXPECT_LT(farthest(again), start);
}

TEST_F(ParticleTargetTest, WithoutATargetLogsEveryFrameAndLeavesTheParticles)
{
    engine::GameObject* effect = show(effect_template(false));
    frames(1);
    ASSERT_EQ(system_of(effect).particle_count(), 4u);
    std::vector<engine::Vec3> before;
    for (auto const& p : system_of(effect).particles())
        before.push_back(p.position);
    engine::Log::clear();
    frames(10);
    auto errors = engine::Log::errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "NO target!!!!"), 10);
    seconds(3);
    auto particles = system_of(effect).particles();
    ASSERT_EQ(particles.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(particles[i].position, before[i]);
}

TEST_F(ParticleTargetTest, ParticleSysActionTurnsLoopingOff)
{
    auto* effect = engine::GameObject::create("once");
    auto* system = effect->add_component<engine::anim::ParticleSystem>();
    system->settings().duration = 0.5f;
    system->settings().start_lifetime = 0.2f;
    effect->add_component<ParticleSysAction>();
    frames(1);
    EXPECT_FALSE(system->settings().looping);
    seconds(1);
    EXPECT_FALSE(system->is_alive());
}

} // namespace
