#pragma once
// Runs every top-level tween in the Update phase of the current Engine, after the components'
// update. The manager attaches itself to an Engine the first time a tween is made there; its
// tweens live and die with that Engine, so a new Engine (a new test) starts with none.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace engine {

class TweenManager {
public:
    // Kills the top-level tweens of `target` (tweens inside sequences follow their sequence).
    // Returns how many were killed.
    static int kill(ObjectId target, KillMode mode = KillMode::Stop);
    template<typename T>
    static int kill(Handle<T> const& target, KillMode mode = KillMode::Stop)
    {
        return kill(target.id(), mode);
    }
    static int kill(Object const* target, KillMode mode = KillMode::Stop)
    {
        return target ? kill(target->object_id(), mode) : 0;
    }
    static int complete(ObjectId target) { return kill(target, KillMode::Complete); }
    static int kill_all(KillMode mode = KillMode::Stop);

    static bool is_tweening(ObjectId target);
    static bool is_tweening(Object const* target) { return target && is_tweening(target->object_id()); }
    // Live top-level tweens and sequences.
    static int count();

    // Tween side: registers a new top-level tween; false when there is no Engine to run it.
    static bool add(std::shared_ptr<TweenCore> const& tween);
    // Tween side: kills one tween; a tween inside a sequence is refused.
    static void kill(TweenCore& tween, KillMode mode);
    // Tween side: the tween moved into a sequence and is no longer run on its own.
    static void adopted(TweenCore& tween);
};

} // namespace engine
