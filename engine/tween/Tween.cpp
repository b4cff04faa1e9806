/*
 * Creates tween cores, registers them with TweenManager and offers the handles that configure and
 * control them. A factory fills in a core and returns a Tween that refers to it weakly; each later
 * setting or control call locks that reference through live() and does nothing if the core is gone
 * or killed. Sequence uses the same handle but places other tweens' cores on its own timeline,
 * which can change only until it starts. The motion itself is computed in the cores, from the
 * values stored here.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace engine {

// [SECTION] Factories
// [SECTION] Settings and control
// [SECTION] Sequence

namespace {

// Shared by the Tween::to overloads. The returned handle is weak, so once this function returns
// the core lives only through what TweenManager holds. A negative duration becomes 0.
template<typename T>
Tween make_value(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
{
    auto core = std::make_shared<ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end_value = end;
    core->duration = std::max(duration, 0.0f);
    TweenManager::add(core);
    return Tween(core);
}

// Each shake draws from its own generator, so two shakes started together differ.
std::mt19937& seeds()
{
    // The seed is fixed, so the same order of shake calls draws the same seeds in every run.
    static std::mt19937 gen(0x7eed);
    return gen;
}

// Number of waypoints for a punch or shake: a vibrato of 10 over 0.5 s gives 5, and over 0.1 s
// gives 1, raised to 2. The minimum of 2 leaves one real offset before the closing zero and keeps
// the n - 1 divisor in shake() above zero.
int segment_count(int vibrato, float duration) { return std::max(2, int(std::lround(vibrato * duration))); }

} // namespace

// [SECTION] Factories

Tween Tween::to(std::function<float()> g, std::function<void(float)> s, float end, float d)
{
    return make_value<float>(std::move(g), std::move(s), end, d);
}
Tween Tween::to(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d)
{
    return make_value<Vec2>(std::move(g), std::move(s), end, d);
}
Tween Tween::to(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d)
{
    return make_value<Vec3>(std::move(g), std::move(s), end, d);
}
Tween Tween::to(std::function<Color()> g, std::function<void(Color)> s, Color end, float d)
{
    return make_value<Color>(std::move(g), std::move(s), end, d);
}
Tween Tween::to(std::function<Quat()> g, std::function<void(Quat)> s, Quat end, float d)
{
    return make_value<Quat>(std::move(g), std::move(s), end, d);
}

Tween Tween::punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                   PunchSettings settings)
{
    auto core = std::make_shared<WaypointTween>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->duration = std::max(duration, 0.0f);
    core->snapping = settings.snapping;
    core->ease = Ease::Linear; // the decay is in the waypoints
    float elasticity = clamp01(settings.elasticity);
    int n = segment_count(settings.vibrato, duration);
    // Even waypoints go along the punch and odd ones against it, scaled by elasticity, while the
    // decay falls linearly. With n = 5 and elasticity 1 the factors are 1, -0.8, 0.6 and -0.4, and
    // the zero pushed after the loop brings the value back to its start.
    for (int i = 0; i < n - 1; ++i) {
        float decay = float(n - i) / float(n);
        core->offsets.push_back((i & 1) ? punch * (-elasticity * decay) : punch * decay);
    }
    core->offsets.push_back({});
    TweenManager::add(core);
    return Tween(core);
}

Tween Tween::shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
                   ShakeSettings settings)
{
    auto core = std::make_shared<WaypointTween>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->duration = std::max(duration, 0.0f);
    core->snapping = settings.snapping;
    core->ease = Ease::Linear;
    // The generator is used up here, while the offsets are built, so each loop of the tween
    // replays the same shake.
    std::mt19937 gen(seeds()());
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    float const randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    // With no strength on z the directions stay in the xy plane, so the tilt below does not
    // shorten the x and y offsets.
    bool const depth = settings.strength.z != 0;
    int n = segment_count(settings.vibrato, duration);
    float angle = (unit(gen) + 1) * 180.0f;
    for (int i = 0; i < n - 1; ++i) {
        // Each step turns roughly back on itself, off by up to `randomness` degrees.
        if (i > 0)
            angle += 180.0f + unit(gen) * randomness;
        float a = angle * kDeg2Rad;
        float b = depth ? unit(gen) * randomness * 0.5f * kDeg2Rad : 0.0f;
        Vec3 dir{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
        // With n = 5 the fade runs 1, 0.75, 0.5, 0.25, and the closing zero completes it.
        float fade = settings.fade_out ? float(n - 1 - i) / float(n - 1) : 1.0f;
        core->offsets.push_back(Vec3::scale(dir, settings.strength) * fade);
    }
    core->offsets.push_back({});
    TweenManager::add(core);
    return Tween(core);
}

Tween Tween::jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float power, int count,
                  float duration)
{
    auto core = std::make_shared<JumpTween>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end_value = end;
    core->power = power;
    core->count = std::max(count, 1);
    core->duration = std::max(duration, 0.0f);
    // The ease shapes only the travel toward the end; JumpTween takes the height of the hops from
    // uneased time.
    core->ease = Ease::Linear;
    TweenManager::add(core);
    return Tween(core);
}

// Stores fn in the on_complete slot, so calling on_complete() on the returned handle replaces it.
// With loops set, fn runs once, after the last loop.
Tween Tween::delay_call(float seconds, std::function<void()> fn)
{
    auto core = std::make_shared<ValueTween<float>>();
    core->duration = std::max(seconds, 0.0f);
    core->ease = Ease::Linear;
    core->on_complete = std::move(fn);
    TweenManager::add(core);
    return Tween(core);
}

// [SECTION] Settings and control

std::shared_ptr<TweenCore> Tween::live() const
{
    auto c = m_core.lock();
    return c && !c->killed ? c : nullptr;
}

Tween& Tween::set_ease(Ease ease, float overshoot)
{
    if (auto c = live()) {
        c->ease = ease;
        c->overshoot = overshoot;
    }
    return *this;
}

// Ignored once the tween has started: its position counts the delay, so a change then would shift
// it along its own timeline.
Tween& Tween::set_delay(float seconds)
{
    if (auto c = live(); c && !c->started)
        c->delay = std::max(seconds, 0.0f);
    return *this;
}

// Any negative count means endless and 0 becomes 1. The count is stored before the parent check
// because infinite() is asked about the new setting; inside a sequence an endless count falls back
// to 1.
Tween& Tween::set_loops(int loops, LoopType type)
{
    if (auto c = live()) {
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        if (c->parent && c->infinite()) {
            Log::warning("tween: a tween inside a sequence cannot loop forever");
            c->loops = 1;
        }
        c->loop_type = type;
    }
    return *this;
}

Tween& Tween::set_time_mode(TimeMode mode)
{
    if (auto c = live())
        c->time_mode = mode;
    return *this;
}

namespace {
// Finds the concrete type of a value tween and calls fn with it, so one generic lambda serves
// every value type. The list must match the types Tween::to accepts. Returns false for punches,
// shakes, jumps and sequences.
template<typename Fn>
bool with_value_tween(TweenCore* c, Fn const& fn)
{
    if (auto* t = dynamic_cast<ValueTween<float>*>(c))
        return fn(*t), true;
    if (auto* t = dynamic_cast<ValueTween<Vec2>*>(c))
        return fn(*t), true;
    if (auto* t = dynamic_cast<ValueTween<Vec3>*>(c))
        return fn(*t), true;
    if (auto* t = dynamic_cast<ValueTween<Color>*>(c))
        return fn(*t), true;
    if (auto* t = dynamic_cast<ValueTween<Quat>*>(c))
        return fn(*t), true;
    return false;
}
} // namespace

// Must be called before the tween starts; later calls are ignored without a warning.
Tween& Tween::set_relative()
{
    if (auto c = live(); c && !c->started) {
        if (!with_value_tween(c.get(), [](auto& t) { t.relative = true; }))
            Log::warning("tween: only value tweens can be relative");
    }
    return *this;
}

// The value passed as the end becomes the one to run from, which is why this must happen before
// start-up.
Tween& Tween::from()
{
    if (auto c = live(); c && !c->started) {
        if (!with_value_tween(c.get(), [](auto& t) { t.make_from(t.end_value); }))
            Log::warning("tween: only value tweens can run from a value");
    }
    return *this;
}

Tween& Tween::set_target(ObjectId target)
{
    if (auto c = live())
        c->target = target;
    return *this;
}

// Each event has one slot, so a second call replaces the earlier callback. The same holds for the
// other on_ methods.
Tween& Tween::on_start(std::function<void()> fn)
{
    if (auto c = live())
        c->on_start = std::move(fn);
    return *this;
}
Tween& Tween::on_update(std::function<void()> fn)
{
    if (auto c = live())
        c->on_update = std::move(fn);
    return *this;
}
Tween& Tween::on_step_complete(std::function<void()> fn)
{
    if (auto c = live())
        c->on_step_complete = std::move(fn);
    return *this;
}
Tween& Tween::on_complete(std::function<void()> fn)
{
    if (auto c = live())
        c->on_complete = std::move(fn);
    return *this;
}
Tween& Tween::on_kill(std::function<void()> fn)
{
    if (auto c = live())
        c->on_kill = std::move(fn);
    return *this;
}

void Tween::kill(KillMode mode)
{
    if (auto c = live())
        TweenManager::kill(*c, mode);
}

void Tween::pause()
{
    if (auto c = live())
        c->playing = false;
}

void Tween::play()
{
    if (auto c = live())
        c->playing = true;
}

bool Tween::is_alive() const { return live() != nullptr; }
bool Tween::is_playing() const
{
    auto c = live();
    return c && c->playing;
}
// Reads the core without live(), so a tween that completed and was then killed still answers true
// while something holds its core.
bool Tween::is_complete() const
{
    auto c = m_core.lock();
    return c && c->complete;
}
float Tween::duration() const
{
    auto c = live();
    return c ? c->duration : 0.0f;
}
float Tween::full_duration() const
{
    auto c = live();
    return c ? float(c->full_duration()) : 0.0f;
}
float Tween::elapsed() const
{
    auto c = live();
    return c ? float(c->position) : 0.0f;
}
int Tween::completed_loops() const
{
    auto c = live();
    return c ? c->completed_loops : 0;
}
ObjectId Tween::target() const
{
    auto c = live();
    return c ? c->target : ObjectId{};
}

// [SECTION] Sequence

Sequence Sequence::create()
{
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear;
    TweenManager::add(core);
    return Sequence(core);
}

// The core to edit, or null if the sequence is dead or already running; only the second case logs.
// The cast relies on create() being where a Sequence gets its core, a SequenceCore.
std::shared_ptr<SequenceCore> Sequence::seq() const
{
    auto c = live();
    if (c && c->started) {
        Log::warning("tween: a sequence cannot change once it has started");
        return nullptr;
    }
    return std::static_pointer_cast<SequenceCore>(c);
}

bool Sequence::adopt(Tween const& tween, std::shared_ptr<TweenCore>& out) const
{
    out = tween.core();
    if (!out || out->killed)
        return false;
    // A tween still waiting in its delay is not started but has a position above 0, so both are
    // checked. The last test keeps a sequence from containing itself.
    if (out->parent || out->started || out->position > 0 || out.get() == m_core.lock().get()) {
        Log::warning("tween: only a tween that has not started can join a sequence, once");
        return false;
    }
    return true;
}

// Places the tween at the current end. With a length of 3, a tween with a 0.5 s delay and a 2 s
// duration fills 3 to 5.5, and the next append begins at 5.5.
Sequence& Sequence::append(Tween const& tween)
{
    std::shared_ptr<TweenCore> t;
    if (auto s = seq(); s && adopt(tween, t)) {
        s->add(s->length, t);
        TweenManager::adopted(*t);
    }
    return *this;
}

// Starts with the tween placed last, whether by append(), join() or insert(), since add() records
// each start. After appending 2 s and then 1 s, a join starts at 2.
Sequence& Sequence::join(Tween const& tween)
{
    std::shared_ptr<TweenCore> t;
    if (auto s = seq(); s && adopt(tween, t)) {
        s->add(s->last_start, t);
        TweenManager::adopted(*t);
    }
    return *this;
}

Sequence& Sequence::insert(float at, Tween const& tween)
{
    std::shared_ptr<TweenCore> t;
    if (auto s = seq(); s && adopt(tween, t)) {
        s->add(at, t);
        TweenManager::adopted(*t);
    }
    return *this;
}

// Moves only the end, so a following join() still lines up with the last tween and not with the
// gap.
Sequence& Sequence::append_interval(float seconds)
{
    if (auto s = seq()) {
        s->length += std::max(seconds, 0.0f);
        s->duration = float(s->length);
    }
    return *this;
}

Sequence& Sequence::prepend_interval(float seconds)
{
    if (auto s = seq())
        s->shift(std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::append_callback(std::function<void()> fn)
{
    if (auto s = seq())
        s->add_callback(s->length, std::move(fn));
    return *this;
}

// A time past the end lengthens the sequence to reach it; a negative time becomes 0.
Sequence& Sequence::insert_callback(float at, std::function<void()> fn)
{
    if (auto s = seq())
        s->add_callback(at, std::move(fn));
    return *this;
}

} // namespace engine
