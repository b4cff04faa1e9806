// The particle system on the simulated clock: the same seed gives the same particles frame for
// frame, bursts and the cap count exactly, the spaces keep particles where they belong when
// the emitter or the target moves, and stopping, clearing and playing once end as they should.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::anim;

namespace {

class Particles : public cbn_test::EngineFixture {
protected:
    ParticleSystem* make(std::string name, ParticleSettings settings, Vec3 position = {})
    {
        GameObject* o = GameObject::create(std::move(name));
        o->transform().set_local_position(position);
        auto* ps = o->add_component<ParticleSystem>();
        ps->settings() = std::move(settings);
        return ps;
    }

    // A spray with every start value drawn from a range.
    static ParticleSettings spray()
    {
        ParticleSettings s;
        s.rate_over_time = 40;
        s.start_lifetime = {0.5f, 1.5f};
        s.start_speed = {20, 80};
        s.start_size = {2, 6};
        s.start_rotation = {0, 360};
        s.angular_speed = {-90, 90};
        s.start_color = {Color(1, 0, 0), Color(0, 0, 1)};
        s.gravity = {0, -50, 0};
        s.shape = ParticleShape::Circle;
        s.radius = 5;
        s.spread = 60;
        return s;
    }

    // Particles that sit still where they are born, for checking positions.
    static ParticleSettings still_burst(int count)
    {
        ParticleSettings s;
        s.rate_over_time = 0;
        s.bursts = {{0, count}};
        s.start_speed = 0;
        s.start_lifetime = 10;
        return s;
    }
};

bool same(std::span<Particle const> a, std::span<Particle const> b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity) || a[i].size != b[i].size
            || !(a[i].color == b[i].color) || a[i].remaining_lifetime != b[i].remaining_lifetime
            || a[i].rotation != b[i].rotation)
            return false;
    }
    return true;
}

} // namespace

TEST_F(Particles, SameSeedSameParticlesFrameForFrame)
{
    ParticleSystem* a = make("a", spray());
    ParticleSystem* b = make("b", spray());
    ParticleSystem* other = make("other", spray());
    a->set_seed(7);
    b->set_seed(7);
    other->set_seed(8);
    bool differed = false;
    for (int frame = 0; frame < 90; ++frame) {
        frames(1);
        ASSERT_TRUE(same(a->particles(), b->particles())) << "frame " << frame;
        differed = differed || !same(a->particles(), other->particles());
    }
    EXPECT_GT(a->particle_count(), 20u);
    EXPECT_TRUE(differed) << "another seed gives other particles";

    // Playing again after a stop starts the same sequence again.
    std::vector<Particle> first;
    a->stop(StopBehavior::StopEmittingAndClear);
    a->play();
    frames(10);
    a->get_particles(first);
    a->stop(StopBehavior::StopEmittingAndClear);
    a->play();
    frames(10);
    EXPECT_TRUE(same(first, a->particles()));
}

TEST_F(Particles, RateBurstsAndTheCap)
{
    ParticleSettings s;
    s.rate_over_time = 30;
    s.start_lifetime = 100;
    s.bursts = {{0, 5}, {0.51f, 4, 3, 0.25f}}; // 5 at once; 4 at 0.51, 0.76 and 1.01 s
    ParticleSystem* ps = make("burst", s);
    frames(1);
    EXPECT_EQ(ps->particle_count(), 5u) << "the burst at 0 and no rate particle yet (1/60 s x 30)";
    seconds(0.5f - 1 / 60.0f); // 0.5 s in: 15 by rate
    EXPECT_EQ(ps->particle_count(), 5u + 15u);
    frames(1);
    EXPECT_EQ(ps->particle_count(), 5u + 15u + 4u);
    seconds(0.75f);
    EXPECT_EQ(ps->particle_count(), 5u + 38u + 12u) << "76 frames of rate (38), every burst repeat";

    ParticleSettings capped = s;
    capped.max_particles = 8;
    ParticleSystem* small = make("capped", capped);
    seconds(2);
    EXPECT_EQ(small->particle_count(), 8u);
}

TEST_F(Particles, LocalSpaceFollowsTheEmitterWorldSpaceStaysBehind)
{
    ParticleSettings s = still_burst(1);
    ParticleSystem* local = make("local", s, {100, 0, 0});
    s.simulation_space = SimulationSpace::World;
    ParticleSystem* world = make("world", s, {100, 0, 0});
    frames(1);
    ASSERT_EQ(local->particle_count(), 1u);
    ASSERT_EQ(world->particle_count(), 1u);
    EXPECT_EQ(local->particles()[0].position, (Vec3{0, 0, 0})) << "local space";
    EXPECT_EQ(world->particles()[0].position, (Vec3{100, 0, 0})) << "world space";

    local->transform().set_local_position({150, 20, 0});
    world->transform().set_local_position({150, 20, 0});
    frames(1);
    EXPECT_EQ(local->particles()[0].position, (Vec3{0, 0, 0}));
    EXPECT_EQ(world->particles()[0].position, (Vec3{100, 0, 0}));
    // Drawn in the emitter's local space: the world particle is left behind.
    QuadBatch quads;
    world->build_quads(quads);
    ASSERT_EQ(quads.quad_count(), 1u);
    Vec3 centre = (quads.positions[0] + quads.positions[2]) * 0.5f;
    EXPECT_NEAR(centre.x, -50, 1e-3);
    EXPECT_NEAR(centre.y, -20, 1e-3);

    // Velocities and gravity given in local axes turn with the emitter into world space.
    ParticleSettings moving;
    moving.rate_over_time = 0;
    moving.bursts = {{0, 1}};
    moving.start_speed = 60;
    moving.direction = 0; // along local +x
    moving.simulation_space = SimulationSpace::World;
    ParticleSystem* turned = make("turned", moving);
    turned->transform().set_local_euler_angles({0, 0, 90});
    frames(1);
    ASSERT_EQ(turned->particle_count(), 1u);
    EXPECT_NEAR(turned->particles()[0].velocity.x, 0, 1e-3);
    EXPECT_NEAR(turned->particles()[0].velocity.y, 60, 1e-3);
}

TEST_F(Particles, CustomSpaceFollowsItsTarget)
{
    GameObject* target = GameObject::create("target");
    target->transform().set_local_position({50, 0, 0});
    ParticleSettings s = still_burst(1);
    s.simulation_space = SimulationSpace::Custom;
    ParticleSystem* ps = make("custom", s);
    ps->set_custom_space(&target->transform());
    frames(1);
    ASSERT_EQ(ps->particle_count(), 1u);
    EXPECT_EQ(ps->particles()[0].position, (Vec3{-50, 0, 0})) << "in the target's space";

    // The target moves: the particle goes with it, in its space and on screen.
    target->transform().set_local_position({80, 10, 0});
    frames(1);
    EXPECT_EQ(ps->particles()[0].position, (Vec3{-50, 0, 0}));
    QuadBatch quads;
    ps->build_quads(quads);
    Vec3 centre = (quads.positions[0] + quads.positions[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 30, 1e-3);
    EXPECT_NEAR(centre.y, 10, 1e-3);

    // Pulling a particle through the live list, as a target component does.
    std::vector<Particle> live;
    ps->get_particles(live);
    live[0].position = {-10, 0, 0};
    live[0].velocity = {60, 0, 0};
    Particle dead = live[0];
    dead.remaining_lifetime = 0; // dropped
    live.push_back(dead);
    ps->set_particles(live);
    EXPECT_EQ(ps->particle_count(), 1u);
    frames(1);
    EXPECT_NEAR(ps->particles()[0].position.x, -9, 1e-3);
}

TEST_F(Particles, StopClearPlayOnceAndAlive)
{
    ParticleSettings s;
    s.rate_over_time = 20;
    s.start_lifetime = 1;
    ParticleSystem* stopping = make("stop", s);
    ParticleSystem* clearing = make("clear", s);
    ParticleSystem* once = make("once", s);
    once->play_once(0.5f);
    seconds(0.5f);
    EXPECT_EQ(once->particle_count(), 10u);
    EXPECT_FALSE(once->is_emitting());
    EXPECT_TRUE(once->is_alive());

    stopping->stop();
    clearing->stop(StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(stopping->is_emitting());
    EXPECT_GT(stopping->particle_count(), 0u);
    EXPECT_TRUE(stopping->is_alive()) << "alive while its particles remain";
    EXPECT_EQ(clearing->particle_count(), 0u);
    EXPECT_FALSE(clearing->is_alive());

    seconds(1.1f);
    EXPECT_FALSE(stopping->is_alive());
    EXPECT_FALSE(once->is_alive());
    uint64_t revision = once->revision();
    frames(5);
    EXPECT_EQ(once->revision(), revision) << "a dead system changes nothing";

    // Stopped before its first frame: play on awake does not start it.
    ParticleSystem* never = make("never", s);
    never->stop();
    frames(2);
    EXPECT_FALSE(never->is_alive());
    never->emit(3);
    EXPECT_EQ(never->particle_count(), 3u);
}
