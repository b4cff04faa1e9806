// The particle system.
//
// [SECTION] Curves and the default sprite
// [SECTION] Playing
// [SECTION] Simulation
// [SECTION] Spaces and drawing

#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

// [SECTION] Curves and the default sprite

float LifeCurve::evaluate(float life, float fallback) const
{
    // Keys must be in ascending order of life, as the scan stops at the first key not below it.
    // Outside the keys the end values hold. Keys (0, 1) and (0.5, 3) give 2 at life 0.25 and 3
    // from 0.5 on. Two keys at one life make a step: the earlier value at that life, the later
    // just after it.
    if (keys.empty())
        return fallback;
    if (life <= keys.front().first)
        return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        auto const& [t1, v1] = keys[i];
        if (life <= t1) {
            auto const& [t0, v0] = keys[i - 1];
            return t1 > t0 ? lerp(v0, v1, (life - t0) / (t1 - t0)) : v1;
        }
    }
    return keys.back().second;
}

Color LifeGradient::evaluate(float life) const
{
    // White leaves the colour unchanged when build_quads() multiplies it in. The key rules are
    // those of LifeCurve::evaluate().
    if (keys.empty())
        return Color::white();
    if (life <= keys.front().first)
        return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        auto const& [t1, c1] = keys[i];
        if (life <= t1) {
            auto const& [t0, c0] = keys[i - 1];
            return t1 > t0 ? Color::lerp(c0, c1, (life - t0) / (t1 - t0)) : c1;
        }
    }
    return keys.back().second;
}

// A particle without a lifetime counts as at its end, which avoids dividing by zero. With 0.5 of 2
// seconds left this gives 0.75. The clamp covers particles from set_particles() with more time
// left than they started with.
float Particle::life() const { return start_lifetime > 0 ? clamp01(1 - remaining_lifetime / start_lifetime) : 1; }

std::shared_ptr<ui::Sprite> soft_dot_sprite()
{
    // The weak reference lets users share one sprite without keeping it alive; after the last of
    // them lets go, the next call makes it again.
    static std::weak_ptr<ui::Sprite> cache;
    if (auto s = cache.lock())
        return s;
    constexpr int kSize = 32;
    engine::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map to -1..1 across the image: x = 0 gives -0.96875 and x = 31 gives
            // 0.96875. Alpha falls with the distance from the middle and is zero from distance 1,
            // so the corners stay clear.
            float dx = (x + 0.5f) / (kSize / 2.0f) - 1, dy = (y + 0.5f) / (kSize / 2.0f) - 1;
            float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
            // Smoothstep flattens the slope at the centre and the rim: 0.5 stays 0.5, while 0.25
            // drops to about 0.16.
            a = a * a * (3 - 2 * a);
            img.set_pixel(x, y, {255, 255, 255, uint8_t(std::lround(a * 255))});
        }
    }
    auto texture = Texture::from_image(std::move(img));
    texture->set_filter(FilterMode::Bilinear);
    auto s = ui::Sprite::from_texture(std::move(texture), "soft_dot");
    cache = s;
    return s;
}

// [SECTION] Playing

uint32_t ParticleSystem::Random::next()
{
    // PCG-XSH-RR: small, fast and the same on every platform.
    uint64_t old = state;
    state = old * 6364136223846793005ull + 1442695040888963407ull;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // Rotates right by rot. The mask turns a left shift of 32, undefined for a 32-bit value, into
    // 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

namespace {

uint32_t next_auto_seed()
{
    // The counter starts from a constant, so automatic seeds depend only on how many were taken
    // before, not on the clock.
    static uint32_t s_counter = 0x2545f491u;
    s_counter = s_counter * 747796405u + 2891336453u;
    return s_counter ^ (s_counter >> 16);
}

} // namespace

void ParticleSystem::awake()
{
    // A seed set before awake() is kept. The low bit makes an automatic seed nonzero, matching
    // set_seed(), which turns 0 into 1.
    if (!m_fixed_seed)
        m_seed = next_auto_seed() | 1u;
    m_random.state = uint64_t(m_seed) * 0x9e3779b97f4a7c15ull + 1;
}

void ParticleSystem::set_seed(uint32_t seed)
{
    m_seed = seed == 0 ? 1 : seed;
    m_fixed_seed = true;
    // The sequence restarts at once, so an emit() without play() already follows the new seed.
    m_random.state = uint64_t(m_seed) * 0x9e3779b97f4a7c15ull + 1;
}

// Resets the random sequence, cycle time, delay and rate count together, but leaves live particles
// alone. Without a fixed seed each restart takes a new one.
void ParticleSystem::restart()
{
    if (!m_fixed_seed)
        m_seed = next_auto_seed() | 1u;
    m_random.state = uint64_t(m_seed) * 0x9e3779b97f4a7c15ull + 1;
    m_time = 0;
    m_delay_left = m_settings.start_delay;
    m_emitted_in_cycle = 0;
}

void ParticleSystem::start()
{
    m_was_started = true;
    if (m_settings.play_on_awake && !m_playing && !m_stopped_by_user)
        play();
}

void ParticleSystem::on_enable()
{
    // The first showing plays in start(), after the creator has set the system up.
    if (m_was_started && m_settings.play_on_awake)
        play();
}

void ParticleSystem::on_disable()
{
    // The flags are cleared directly rather than through stop(), so hiding the object is not
    // recorded as a stop by the user.
    m_playing = m_emitting = false;
    clear();
}

void ParticleSystem::play()
{
    // Calling play() on a playing system leaves its cycle and random sequence where they are.
    if (!m_playing)
        restart();
    m_playing = m_emitting = true;
}

void ParticleSystem::play_once(float duration)
{
    m_settings.looping = false;
    m_settings.duration = duration;
    // The stop makes play() restart the cycle even if the system was playing. Particles already
    // alive stay, and the changed settings remain in force afterwards.
    stop();
    play();
}

void ParticleSystem::stop(StopBehavior behavior)
{
    m_playing = m_emitting = false;
    m_stopped_by_user = true;
    if (behavior == StopBehavior::StopEmittingAndClear)
        clear();
}

void ParticleSystem::clear()
{
    // With nothing to remove the revision stays put, so the drawers do not rebuild.
    if (m_particles.empty())
        return;
    m_particles.clear();
    ++m_revision;
}

void ParticleSystem::emit(int count)
{
    if (count <= 0)
        return;
    spawn_now(count);
}

void ParticleSystem::set_particles(std::span<Particle const> particles)
{
    // A negative max_particles counts as 0; cast to size_t directly it would become a huge limit.
    size_t n = std::min(particles.size(), size_t(std::max(0, m_settings.max_particles)));
    m_particles.assign(particles.begin(), particles.begin() + ptrdiff_t(n));
    // The negated test also drops a particle whose remaining lifetime is NaN.
    std::erase_if(m_particles, [](Particle const& p) { return !(p.remaining_lifetime > 0); });
    ++m_revision;
}

// [SECTION] Simulation

void ParticleSystem::update()
{
    if (!is_alive())
        return;
    simulate(m_settings.use_unscaled_time ? Time::unscaled_delta_time() : Time::delta_time());
}

void ParticleSystem::spawn_now(int count)
{
    Mat4 to_simulation = emitter_to_simulation();
    for (int i = 0; i < count; ++i)
        spawn(0, to_simulation, Vec3{});
    ++m_revision;
}

void ParticleSystem::spawn(float age, Mat4 const& to_simulation, Vec3 gravity)
{
    // At the limit the new particle is dropped and no old one makes room. This comes before any
    // draw, so a dropped particle does not advance the random sequence.
    if (m_particles.size() >= size_t(std::max(0, m_settings.max_particles)))
        return;
    ParticleSettings const& s = m_settings;
    Random& r = m_random;
    // The draws are made in one fixed order, so a seed always gives the same particles.
    Vec2 position;
    // Drawn for every shape: a point uses it as the outward direction, a circle also as the
    // position's angle, and a box only when the position falls on its centre.
    float outward = r.next01() * 360.0f;
    switch (s.shape) {
    case ParticleShape::Point:
        break;
    case ParticleShape::Circle: {
        float u = r.next01();
        // The square root spreads positions evenly over the area: u = 0.25 gives half the radius,
        // and that inner circle holds a quarter of the area.
        float radius = s.emit_from_edge ? s.radius : s.radius * std::sqrt(u);
        position = {radius * std::cos(outward * kDeg2Rad), radius * std::sin(outward * kDeg2Rad)};
        break;
    }
    case ParticleShape::Box: {
        float u = r.next01(), v = r.next01();
        Vec2 half = s.box_size * 0.5f;
        if (s.emit_from_edge) {
            // A point along the perimeter, edges in proportion to their length.
            float w = s.box_size.x, h = s.box_size.y, d = u * 2 * (w + h);
            // The walk starts at the lower left corner and runs counter-clockwise. For a 4 by 2
            // box, u = 0.25 gives d = 3, the point (1, -1) on the bottom edge, and u = 0.5 gives d
            // = 6, the upper right corner.
            if (d < w)
                position = {-half.x + d, -half.y};
            else if (d < w + h)
                position = {half.x, -half.y + (d - w)};
            else if (d < 2 * w + h)
                position = {half.x - (d - w - h), half.y};
            else
                position = {-half.x, half.y - (d - 2 * w - h)};
        } else {
            position = {(u - 0.5f) * s.box_size.x, (v - 0.5f) * s.box_size.y};
        }
        if (position.sqr_length() > 1e-12f)
            outward = std::atan2(position.y, position.x) * kRad2Deg;
        break;
    }
    }
    float base = s.direction_mode == EmitDirection::Fixed ? s.direction : outward;
    // The spread is centred on the base direction: 90 degrees with a spread of 30 gives angles
    // from 75 to 105.
    float angle = (base + (r.next01() - 0.5f) * s.spread) * kDeg2Rad;
    float speed = r.range(s.start_speed);
    Particle p;
    // The floor keeps the lifetime above zero, so a particle of age 0 is born alive.
    p.start_lifetime = std::max(0.001f, r.range(s.start_lifetime));
    p.remaining_lifetime = p.start_lifetime;
    p.size = std::max(0.0f, r.range(s.start_size));
    p.rotation = r.range(s.start_rotation);
    p.angular_speed = r.range(s.angular_speed);
    p.color = Color::lerp(s.start_color.min, s.start_color.max, r.next01());
    p.position = to_simulation.transform_point(Vec3(position, 0));
    p.velocity = to_simulation.transform_direction(Vec3(std::cos(angle), std::sin(angle), 0) * speed);
    if (age > 0) {
        // Emitted part way through the frame: it has already lived the rest of it.
        p.remaining_lifetime -= age;
        // A particle that died within the frame is left out only after its draws, so the ones that
        // follow keep their values.
        if (p.remaining_lifetime <= 0)
            return;
        p.velocity += gravity * age;
        p.position += p.velocity * age;
        p.rotation += p.angular_speed * age;
    }
    m_particles.push_back(p);
}

void ParticleSystem::emit_between(float t0, float t1, float rest, Mat4 const& to_simulation, Vec3 gravity)
{
    ParticleSettings const& s = m_settings;
    // The i-th particle of a cycle is due at i / rate. The count due is taken from the cycle's
    // time (with a little slack for the rounding of summed frame times), never summed per frame.
    if (s.rate_over_time > 0) {
        // The slack covers a sum just short of a due time: at rate 10, t1 = 0.0999999 still counts
        // particle 1.
        int due_by_end = int(std::floor(double(s.rate_over_time) * t1 + 1e-3));
        for (int i = m_emitted_in_cycle + 1; i <= due_by_end; ++i) {
            // Clamping to t1 keeps the age from going negative when the slack lets a particle in
            // early. At rate 20, a first step from 0 to 0.1 has particles due at 0.05 and 0.1,
            // with ages 0.05 and 0 plus rest.
            float due = std::clamp(float(i) / s.rate_over_time, t0, t1);
            spawn(t1 - due + rest, to_simulation, gravity);
        }
        // The count never falls within a cycle, so lowering the rate does not emit the same
        // indices again. It also counts particles dropped at the limit, which are not made up
        // later.
        m_emitted_in_cycle = std::max(m_emitted_in_cycle, due_by_end);
    }
    for (ParticleBurst const& b : s.bursts) {
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            float due = b.time + float(c) * std::max(0.0f, b.interval);
            // The interval is half open, so a burst due exactly where two steps meet fires once,
            // in the later one.
            if (due >= t0 && due < t1) {
                for (int k = 0; k < b.count; ++k)
                    spawn(t1 - due + rest, to_simulation, gravity);
            }
        }
    }
}

void ParticleSystem::simulate(float delta)
{
    // The negated test turns away zero, negative and NaN deltas, so a paused clock changes
    // nothing.
    if (!(delta > 0) || !is_alive())
        return;
    Mat4 to_simulation = emitter_to_simulation();
    Vec3 gravity = to_simulation.transform_direction(m_settings.gravity);
    if (!m_particles.empty()) {
        // Existing particles move before new ones are emitted, since spawn() already advances each
        // new one by its own age. Velocity changes before position: from rest, gravity -10 over
        // 0.1 seconds gives velocity -1 and a move of -0.1.
        for (Particle& p : m_particles) {
            p.remaining_lifetime -= delta;
            p.velocity += gravity * delta;
            p.position += p.velocity * delta;
            p.rotation += p.angular_speed * delta;
        }
        std::erase_if(m_particles, [](Particle const& p) { return !(p.remaining_lifetime > 0); });
        ++m_revision;
    }
    if (!m_emitting)
        return;
    float left = delta;
    if (m_delay_left > 0) {
        m_delay_left -= left;
        if (m_delay_left > 0)
            return;
        // Time beyond the delay goes to emission: a delay of 0.25 with frames of 0.1 ends in the
        // third frame with 0.05 left.
        left = -m_delay_left;
        m_delay_left = 0;
    }
    float duration = std::max(0.001f, m_settings.duration);
    size_t before = m_particles.size();
    // A long frame over a short looping cycle runs a bounded number of cycles.
    for (int cycles = 0; left > 0 && m_emitting && cycles < 1000; ++cycles) {
        // Cuts the frame at the cycle's end. With duration 1, time 0.9 and delta 0.3, the first
        // step is 0.1 with 0.2 left as rest, and the next cycle takes that 0.2. If the duration
        // was shortened below the current time, the step is 0 and the cycle ends at once.
        float step = std::max(0.0f, std::min(left, duration - m_time));
        left -= step;
        emit_between(m_time, m_time + step, left, to_simulation, gravity);
        m_time += step;
        // Summed frame times come within rounding of the end; that is the end.
        if (m_time >= duration - 1e-5f) {
            if (m_settings.looping) {
                m_time = 0;
                // The rate count belongs to the cycle's time, so both go back to zero together;
                // otherwise the new cycle would emit nothing until it passed the old count.
                m_emitted_in_cycle = 0;
            } else {
                m_time = duration;
                // Only emission ends here. Live particles keep is_alive() true, so update() moves
                // them until they die.
                m_emitting = m_playing = false;
            }
        }
    }
    if (m_particles.size() != before)
        ++m_revision;
}

// [SECTION] Spaces and drawing

Mat4 ParticleSystem::emitter_to_simulation() const
{
    switch (m_settings.simulation_space) {
    case SimulationSpace::Local:
        return Mat4::identity();
    case SimulationSpace::World:
        return transform().local_to_world();
    case SimulationSpace::Custom:
        // The product applies right to left: emitter to world, then world to target.
        // simulation_to_local() is the reverse and must handle the same cases, or particles would
        // be drawn away from where they were emitted.
        if (Transform* target = m_custom.get())
            return target->world_to_local() * transform().local_to_world();
        return transform().local_to_world();
    }
    return Mat4::identity();
}

Mat4 ParticleSystem::simulation_to_local() const
{
    switch (m_settings.simulation_space) {
    case SimulationSpace::Local:
        return Mat4::identity();
    case SimulationSpace::World:
        return transform().world_to_local();
    case SimulationSpace::Custom:
        if (Transform* target = m_custom.get())
            return transform().world_to_local() * target->local_to_world();
        return transform().world_to_local();
    }
    return Mat4::identity();
}

std::shared_ptr<ui::Sprite> ParticleSystem::sprite() const
{
    return m_settings.sprite ? m_settings.sprite : soft_dot_sprite();
}

void ParticleSystem::build_quads(QuadBatch& out, Color tint) const
{
    // Cleared before the early return, so a system without particles leaves an empty batch rather
    // than the last frame's quads.
    out.clear();
    if (m_particles.empty())
        return;
    ParticleSettings const& s = m_settings;
    Rect uv = sprite()->uv_rect();
    // Turning the round default dot shows nothing; upright quads also cost the rasteriser less.
    bool turn = s.sprite != nullptr;
    bool local = s.simulation_space == SimulationSpace::Local;
    Mat4 to_local = local ? Mat4::identity() : simulation_to_local();
    for (Particle const& p : m_particles) {
        float life = p.life();
        float size = p.size * s.size_over_life.evaluate(life, 1);
        Color c = p.color * s.color_over_life.evaluate(life) * tint;
        c.a *= s.alpha_over_life.evaluate(life, 1);
        // Particles with no size or alpha add no quad, so the batch can hold fewer quads than
        // there are particles.
        if (!(size > 0) || !(c.a > 0))
            continue;
        // The half size is folded into the cosine and sine, and the starting values give an
        // upright quad. For size 10 turned by 90 degrees, cs is 0 and sn is 5, so the corner (-5,
        // -5) goes to (5, -5).
        float h = size * 0.5f, cs = h, sn = 0;
        if (turn) {
            float angle = (p.rotation + s.rotation_over_life.evaluate(life, 0)) * kDeg2Rad;
            cs = std::cos(angle) * h;
            sn = std::sin(angle) * h;
        }
        Vec3 centre = local ? p.position : to_local.transform_point(p.position);
        // (-h, -h), (-h, h), (h, h), (h, -h) turned by the angle.
        Vec3 corners[4] = {
            {centre.x - cs + sn, centre.y - sn - cs, centre.z},
            {centre.x - cs - sn, centre.y - sn + cs, centre.z},
            {centre.x + cs - sn, centre.y + sn + cs, centre.z},
            {centre.x + cs + sn, centre.y + sn - cs, centre.z},
        };
        out.add(corners, uv, Color32::from(c));
    }
}

} // namespace engine::anim
