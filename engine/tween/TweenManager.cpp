/*
 * Keeps the list of tweens that run on their own and moves them in the Update phase. Adding a
 * tween creates the list for the current Engine if needed and hooks its update there; the other
 * entry points look the list up without creating it. Tweens that were killed or moved into a
 * sequence can stay listed until the next sweep, so each reader filters them out. Sweeps wait
 * while an update pass is running.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct ManagerState {
    Engine* engine = nullptr;
    std::vector<std::shared_ptr<TweenCore>> tweens;
    bool updating = false;

    // Gives up only this list's share of ownership; an adopted tween is still held by its
    // sequence's Child.
    void sweep()
    {
        std::erase_if(tweens, [](auto const& t) { return t->killed || t->parent; });
    }

    void update()
    {
        updating = true;
        uint64_t const frame = Time::frame_count();
        // The size is read again on each turn, so a tween added by a callback is reached in this
        // same pass, where the created_frame test skips it. One made in frame 10 moves in frame 11
        // at the earliest.
        for (size_t i = 0; i < tweens.size(); ++i) {
            std::shared_ptr<TweenCore> t = tweens[i]; // callbacks may add tweens and move the vector
            if (t->killed || t->parent || !t->playing || t->created_frame == frame)
                continue;
            if (!t->target_alive()) {
                t->mark_killed(false); // its target is gone: no callbacks that could reach it
                continue;
            }
            double dt = t->time_mode == TimeMode::Scaled ? Time::delta_time() : Time::unscaled_delta_time();
            // A false result means the tween was killed during the move, so it is not marked a
            // second time here.
            if (t->goto_position(t->position + dt) && t->complete)
                t->mark_killed(true);
        }
        updating = false;
        sweep();
    }
};

// The hook owns the state, so the state goes with its Engine.
std::weak_ptr<ManagerState> s_state;

std::shared_ptr<ManagerState> state(bool create)
{
    if (!Engine::exists()) {
        if (create)
            Log::error("tween: no Engine runs; the tween is dropped");
        return nullptr;
    }
    Engine* engine = &Engine::instance();
    // A state that belongs to another Engine fails the pointer comparison and is replaced below.
    auto s = s_state.lock();
    if (s && s->engine == engine)
        return s;
    if (!create)
        return nullptr;
    s = std::make_shared<ManagerState>();
    s->engine = engine;
    engine->add_phase_hook(Phase::Update, [s] { s->update(); });
    s_state = s;
    return s;
}

void finish(TweenCore& t, KillMode mode)
{
    // Runs before the kill mark, so the end value is shown ahead of on_kill.
    if (mode == KillMode::Complete)
        t.go_to_end();
    t.mark_killed(true);
}

// Finishes every free-standing tween `matches` picks and returns how many.
template<typename Match>
int finish_matching(ManagerState& s, KillMode mode, Match matches)
{
    int n = 0;
    // Callbacks may add tweens; index over a stable snapshot of owners.
    auto snapshot = s.tweens;
    for (auto const& t : snapshot) {
        // Tested when the tween's turn comes, since a callback of an earlier one may have killed
        // it; such a tween is not counted.
        if (t->killed || t->parent || !matches(*t))
            continue;
        finish(*t, mode);
        ++n;
    }
    // update() walks the vector by index, and erasing here would shift entries under it. It sweeps
    // by itself when its pass ends.
    if (!s.updating)
        s.sweep();
    return n;
}

} // namespace

bool TweenManager::add(std::shared_ptr<TweenCore> const& tween)
{
    auto s = state(true);
    if (!s)
        return false;
    tween->created_frame = Time::frame_count();
    s->tweens.push_back(tween);
    return true;
}

void TweenManager::adopted(TweenCore&)
{
    // Relies on the tween's parent being set already, because that is what sweep() tests.
    if (auto s = state(false); s && !s->updating)
        s->sweep();
}

void TweenManager::kill(TweenCore& tween, KillMode mode)
{
    if (tween.killed)
        return;
    if (tween.parent) {
        Log::warning("tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    finish(tween, mode);
    if (auto s = state(false); s && !s->updating)
        s->sweep();
}

int TweenManager::kill(ObjectId target, KillMode mode)
{
    auto s = state(false);
    if (!s || target.is_null())
        return 0;
    return finish_matching(*s, mode, [&](TweenCore const& t) { return t.target == target; });
}

int TweenManager::kill_all(KillMode mode)
{
    auto s = state(false);
    if (!s)
        return 0;
    return finish_matching(*s, mode, [](TweenCore const&) { return true; });
}

bool TweenManager::is_tweening(ObjectId target)
{
    auto s = state(false);
    if (!s || target.is_null())
        return false;
    return std::any_of(s->tweens.begin(), s->tweens.end(),
                       [&](auto const& t) { return !t->killed && !t->parent && t->target == target; });
}

int TweenManager::count()
{
    auto s = state(false);
    if (!s)
        return 0;
    return int(
        std::count_if(s->tweens.begin(), s->tweens.end(), [](auto const& t) { return !t->killed && !t->parent; }));
}

} // namespace engine
