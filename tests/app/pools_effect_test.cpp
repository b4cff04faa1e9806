/*
 * Follows copies of sound and effect templates from CEffectPools through their watcher components,
 * back into the pool or to destruction. The helpers build a hidden template, request a copy,
 * attach a watcher that carries the template's id, and then let simulated time pass. free_count
 * reads the pool's free list to see what came back. The last test uses CObjectPool by itself, with
 * its own engine in place of the fixture's.
 */
#include "app/CEffectPools.h"
#include "app/EffectAutoDestroy.h"
#include "app/EffectAutoDisable.h"
#include "app/SoundAutoDestroy.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// A particle system whose particles all die `life` seconds after it starts (below 0: it loops).
engine::anim::ParticleSystem* add_particles(engine::GameObject* object, float life)
{
    auto* system = object->add_component<engine::anim::ParticleSystem>();
    auto& s = system->settings();
    // A life of 1 gives a 0.5 s system whose particles live 1 s, so emission is over before they
    // die. A negative life loops with one-second values and never ends by itself.
    s.looping = life < 0;
    s.duration = life < 0 ? 1.0f : life / 2;
    s.start_lifetime = life < 0 ? 1.0f : life;
    s.rate_over_time = 0;
    // With the rate at 0, the burst at time 0 is the only source: five particles that all die
    // together.
    s.bursts = {{0, 5}};
    return system;
}

class Pools : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        pools = engine::GameObject::create("root")->add_component<CEffectPools>();
        frames(1);
    }

    // A hidden template with an audio source of `seconds`.
    engine::GameObject* sound_template(float seconds)
    {
        // The clip has 1000 mono samples per second, so 0.3 s needs 300 samples. Play-on-awake is
        // off, so a sound starts only when a test calls play().
        auto* t = engine::GameObject::create("tone");
        auto* source = t->add_component<engine::AudioSource>();
        source->set_play_on_awake(false);
        source->set_clip(
            std::make_shared<engine::AudioClip>("tone", 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 1)));
        t->set_active(false);
        return t;
    }

    // The watcher is added on every request, because a returned copy has lost its old one. ResGID
    // has to be the template's InstanceId, the same key that free_count looks up.
    engine::GameObject* play(engine::GameObject* prefab)
    {
        auto* copy = pools->CreateGameObject(prefab);
        auto* watcher = copy->add_component<SoundAutoDestroy>();
        watcher->ResGID = CEffectPools::InstanceId(prefab);
        copy->get_component<engine::AudioSource>()->play();
        return copy;
    }

    // The particles sit on a child, so a watcher on the root has to find them below itself.
    engine::GameObject* effect_template(float life)
    {
        auto* t = engine::GameObject::create("spark");
        add_particles(engine::GameObject::create("part", t), life);
        t->set_active(false);
        return t;
    }

    // A copy of the effect with its watcher, as the effect's user makes it.
    engine::GameObject* fire(engine::GameObject* prefab, bool pool = true)
    {
        auto* copy = pools->CreateGameObject(prefab, {3, 4, 0}, engine::Quat::identity());
        auto* w = copy->add_component<EffectAutoDestroy>();
        w->ResGID = CEffectPools::InstanceId(prefab);
        w->PutInPools = pool;
        return copy;
    }

    size_t free_count(engine::GameObject* prefab)
    {
        // find leaves the dictionary unchanged; a template without a pool counts as 0 free copies.
        auto it = pools->dictPools.find(CEffectPools::InstanceId(prefab));
        return it == pools->dictPools.end() ? 0 : it->second.transFormFree.size();
    }

    CEffectPools* pools = nullptr;
};

TEST_F(Pools, FinishedSoundsAreReusedOldestFirst)
{
    // The sounds start at 0 and 0.1 s and last 0.3 s, so at 0.7 s both are back, a before b.
    auto* prefab = sound_template(0.3f);
    engine::Handle<engine::GameObject> a = play(prefab);
    seconds(0.1f);
    engine::Handle<engine::GameObject> b = play(prefab);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(free_count(prefab), 0u);
    seconds(0.6f);
    ASSERT_EQ(free_count(prefab), 2u);
    EXPECT_FALSE(a->active_self());
    EXPECT_FALSE(b->active_self());
    EXPECT_EQ(a->get_component<SoundAutoDestroy>(), nullptr); // the watcher went with the return

    // The next two requests take them back in the order they were returned.
    EXPECT_EQ(play(prefab), a.get());
    EXPECT_EQ(play(prefab), b.get());
    // A request without a position puts the copy at (1, 1, 1), a reused one as well.
    EXPECT_EQ(a->transform().position(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(free_count(prefab), 0u);
}

TEST_F(Pools, ALongSoundIsCutOffAfterEightSeconds)
{
    auto* prefab = sound_template(20);
    engine::Handle<engine::GameObject> copy = play(prefab);
    // The checks at 7.9 s and 8.2 s enclose the eight-second limit, far short of the 20 s clip.
    seconds(7.9f);
    EXPECT_TRUE(copy->active_self());
    seconds(0.3f);
    EXPECT_FALSE(copy->active_self());
    EXPECT_EQ(free_count(prefab), 1u);
}

TEST_F(Pools, ASoundNotForThePoolIsDestroyed)
{
    auto* prefab = sound_template(0.1f);
    auto* copy = pools->CreateGameObject(prefab);
    copy->add_component<SoundAutoDestroy>()->PutInPools = false;
    copy->get_component<engine::AudioSource>()->play();
    // The handle turns null once the object is destroyed; the raw pointer must not be used after
    // time has passed.
    engine::Handle<engine::GameObject> handle = copy;
    seconds(0.5f);
    EXPECT_TRUE(handle.is_null());
    EXPECT_EQ(free_count(prefab), 0u);
}

TEST_F(Pools, EffectsReturnWhenTheirParticlesDieOrTimeOut)
{
    struct Case {
        float life;
        float back_after; // seconds
    };
    // Each case is checked 0.2 s before and 0.15 s after back_after. The one-second effect is
    // active at 0.9 s and gone at 1.25 s; the looping one is active at 2.9 s and timed out at 3.25
    // s.
    for (Case c : {Case{1.0f, 1.1f}, Case{-1.0f, 3.1f}}) {
        auto* prefab = effect_template(c.life);
        engine::Handle<engine::GameObject> copy = fire(prefab);
        seconds(c.back_after - 0.2f);
        EXPECT_TRUE(copy->active_self()) << c.life;
        seconds(0.35f);
        EXPECT_FALSE(copy->active_self()) << c.life;
        EXPECT_EQ(free_count(prefab), 1u) << c.life;
    }
}

TEST_F(Pools, AReusedEffectPlaysAgainAndReturnsAgain)
{
    auto* prefab = effect_template(1);
    engine::Handle<engine::GameObject> copy = fire(prefab);
    seconds(1.3f);
    ASSERT_EQ(free_count(prefab), 1u);
    EXPECT_EQ(fire(prefab), copy.get());
    frames(1);
    auto* system = copy->get_component_in_children<engine::anim::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->particle_count(), 5u) << "shown again, it plays from the start";
    // The second showing is timed from its own start: still active after about 0.8 s, back after
    // about 1.25 s.
    seconds(0.8f);
    EXPECT_TRUE(copy->active_self());
    seconds(0.45f);
    EXPECT_FALSE(copy->active_self());
    EXPECT_EQ(free_count(prefab), 1u);
}

TEST_F(Pools, AnEffectHiddenByItsOwnerGoesBackOnceAtOnce)
{
    auto* prefab = effect_template(5);
    engine::Handle<engine::GameObject> copy = fire(prefab);
    seconds(0.5f);
    // The count is read with no frame in between, so hiding must return the copy at once. The
    // second later shows that the watcher does not return it again.
    copy->set_active(false);
    EXPECT_EQ(free_count(prefab), 1u);
    seconds(1);
    EXPECT_EQ(free_count(prefab), 1u);
    // Reused where it is asked for.
    EXPECT_EQ(fire(prefab), copy.get());
    EXPECT_EQ(copy->transform().position(), engine::Vec3(3, 4, 0));
}

TEST_F(Pools, AnEffectOutsideThePoolIsDestroyed)
{
    auto* prefab = effect_template(0.5f);
    engine::Handle<engine::GameObject> copy = fire(prefab, false);
    seconds(0.8f);
    EXPECT_TRUE(copy.is_null());
    EXPECT_EQ(free_count(prefab), 0u);
}

TEST_F(Pools, AutoDisableHidesEachTimeItIsShown)
{
    auto* effect = engine::GameObject::create("glow");
    add_particles(engine::GameObject::create("part", effect), 0.5f);
    effect->add_component<EffectAutoDisable>();
    seconds(0.7f);
    EXPECT_FALSE(effect->active_self());
    // Showing the object restarts the wait: 0.4 s later it is still visible, at 0.7 s it is
    // hidden. It is never destroyed, so its owner can show it again.
    effect->set_active(true);
    seconds(0.4f);
    EXPECT_TRUE(effect->active_self());
    seconds(0.3f);
    EXPECT_FALSE(effect->active_self());
    EXPECT_FALSE(effect->is_destroying());
}

TEST(CObjectPool, SkipsCopiesDestroyedMeanwhile)
{
    engine::Engine e;
    CObjectPool pool(7);
    auto* a = engine::GameObject::create("a");
    auto* b = engine::GameObject::create("b");
    // a goes in first and would come out first. The frame after destroy() carries out the
    // destruction, so getOne has to pass over a, give b, and then report an empty pool with null.
    pool.PutOne(a);
    pool.PutOne(b);
    engine::destroy(a);
    e.run_frame(1.0f / 60, {});
    EXPECT_EQ(pool.getOne(), b);
    EXPECT_EQ(pool.getOne(), nullptr);
    e.destroy_all();
}

} // namespace
