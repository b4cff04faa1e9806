#pragma once
// ParticleSystem: a component that emits and moves particles. An emitter runs in cycles of
// `duration` seconds (repeating when looping, once otherwise), emitting `rate_over_time`
// particles a second plus its bursts, from a shape (a point, a circle or a box in the local xy
// plane) in a direction (fixed, or away from the shape's centre) with a spread. Each particle
// draws its lifetime, speed, size, rotation, angular speed and colour from ranges; gravity
// accelerates it; curves over its life (0 at birth, 1 at death) scale its size and alpha, tint
// its colour and add to its rotation. At most `max_particles` live at once.
//
// Simulation space: Local particles move with the emitter; World particles stay where they
// were emitted as the emitter moves; Custom particles live in the space of a target transform
// supplied by the user (they follow the target, not the emitter). Positions and velocities of
// the live particles (particles(), set_particles()) are in that space. Sizes, speeds and gravity
// are given in the emitter's local units and carried into the simulation space at emission.
//
// Hiding the object stops the system and clears its particles; shown again, a system that plays
// on awake starts afresh, so a pooled effect plays at each use.
//
// The same seed with the same frame deltas gives the same particles, frame for frame; by
// default each system gets its own seed. A system that is not alive (not emitting, no particles
// left) does no work. Each frame that moved something bumps revision(); the drawers on the same
// object (ParticleGraphic on a canvas, ParticleRenderer in the scene) rebuild when it moves.

#include "engine/anim/QuadBatch.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/BlendMode.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine::anim {

// A value drawn uniformly between min and max.
struct Range {
    float min = 0, max = 0;
    constexpr Range() = default;
    constexpr Range(float v) : min(v), max(v) {}
    constexpr Range(float lo, float hi) : min(lo), max(hi) {}
};

struct ColorRange {
    Color min = Color::white(), max = Color::white();
    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}
    constexpr ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
};

// A value over a particle's life, linear between keys (life 0..1, value); empty reads the
// fallback the caller gives.
struct LifeCurve {
    std::vector<std::pair<float, float>> keys;
    float evaluate(float life, float fallback) const;
};

struct LifeGradient {
    std::vector<std::pair<float, Color>> keys;
    Color evaluate(float life) const; // white when empty
};

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 10;
    int cycles = 1;        // repeats within the cycle (those due before its end)
    float interval = 0.1f; // seconds between repeats
};

enum class ParticleShape { Point, Circle, Box };
enum class EmitDirection { Fixed, Outward };
enum class SimulationSpace { Local, World, Custom };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleSettings {
    float duration = 5; // seconds per cycle
    bool looping = true;
    float start_delay = 0;
    bool play_on_awake = true;

    Range start_lifetime{1};
    Range start_speed{100};  // units a second
    Range start_size{10};    // units
    Range start_rotation{0}; // degrees
    Range angular_speed{0};  // degrees a second
    ColorRange start_color;
    Vec3 gravity; // units a second squared, in the emitter's local axes

    float rate_over_time = 10; // particles a second
    std::vector<ParticleBurst> bursts;
    int max_particles = 1000;

    ParticleShape shape = ParticleShape::Point;
    float radius = 10;     // Circle
    Vec2 box_size{10, 10}; // Box
    bool emit_from_edge = false;
    EmitDirection direction_mode = EmitDirection::Fixed;
    float direction = 90; // degrees from +x, counter-clockwise (90: up)
    float spread = 0;     // degrees, the whole cone

    LifeCurve size_over_life;     // factor
    LifeGradient color_over_life; // tint
    LifeCurve alpha_over_life;    // factor
    LifeCurve rotation_over_life; // degrees added

    SimulationSpace simulation_space = SimulationSpace::Local;
    bool use_unscaled_time = false;

    // Drawing: the sprite (null: a soft round dot) and how it blends.
    std::shared_ptr<ui::Sprite> sprite;
    BlendMode blend = BlendMode::Alpha;
};

// A live particle. `size` and `color` are the particle's own; the curves over life scale and
// tint them when drawn.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float remaining_lifetime = 0;
    float start_lifetime = 0;
    float size = 0;
    Color color = Color::white();
    float rotation = 0;
    float angular_speed = 0;

    // 0 at birth, 1 at death.
    float life() const;
};

class ParticleSystem : public Component {
public:
    ParticleSettings& settings() { return m_settings; }
    ParticleSettings const& settings() const { return m_settings; }

    // Starts emitting; a stopped system starts its cycle (and its random sequence) afresh.
    void play();
    // Non-looping for `duration` seconds, then alive until its particles die.
    void play_once(float duration);
    void stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void clear();
    // Emits `count` particles now, playing or not.
    void emit(int count);

    bool is_playing() const { return m_playing; }
    bool is_emitting() const { return m_emitting; }
    // Emitting, or particles remain.
    bool is_alive() const { return m_emitting || !m_particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // A fixed seed; play() from a stop starts the sequence again from it.
    void set_seed(uint32_t seed);
    uint32_t seed() const { return m_seed; }

    // The target of SimulationSpace::Custom; without one, custom particles behave as World.
    void set_custom_space(Transform* target) { m_custom = target; }
    Transform* custom_space() const { return m_custom.get(); }

    std::span<Particle const> particles() const { return m_particles; }
    size_t particle_count() const { return m_particles.size(); }
    void get_particles(std::vector<Particle>& out) const { out.assign(m_particles.begin(), m_particles.end()); }
    // Replaces the live particles (at most max_particles; dead ones are dropped).
    void set_particles(std::span<Particle const> particles);

    // Advances by `delta` seconds; update() does this every frame with the frame's delta.
    void simulate(float delta);

    // Maps simulation space to the emitter's local space (identity for Local).
    Mat4 simulation_to_local() const;

    uint64_t revision() const { return m_revision; }

    // The sprite drawn (the settings' or the soft dot).
    std::shared_ptr<ui::Sprite> sprite() const;
    // One quad per visible particle, in the emitter's local space, oldest first.
    void build_quads(QuadBatch& out, Color tint = Color::white()) const;

protected:
    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    struct Random {
        uint64_t state = 0;
        uint32_t next();
        float next01() { return float(next() >> 8) * (1.0f / 16777216.0f); }
        float range(Range r) { return r.min + (r.max - r.min) * next01(); }
    };

    Mat4 emitter_to_simulation() const;
    // One particle that has already lived `age` seconds (emitted that long before the frame's end).
    void spawn(float age, Mat4 const& to_simulation, Vec3 gravity);
    void spawn_now(int count);
    // Emission due in [t0, t1) of the cycle, with `rest` seconds of the frame after t1.
    void emit_between(float t0, float t1, float rest, Mat4 const& to_simulation, Vec3 gravity);
    void restart();

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    Handle<Transform> m_custom;
    Random m_random;
    uint32_t m_seed = 0;
    float m_time = 0;
    float m_delay_left = 0;
    int m_emitted_in_cycle = 0; // by the rate
    bool m_fixed_seed = false;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_stopped_by_user = false; // play on awake does not undo a stop before the first frame
    bool m_was_started = false;
    uint64_t m_revision = 1;
};

// A white soft round dot, the particle sprite when none is given.
std::shared_ptr<ui::Sprite> soft_dot_sprite();

} // namespace engine::anim
