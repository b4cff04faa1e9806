#pragma once
// Pools of one-shot copies (sounds, effects): a finished copy is hidden and filed under the
// instance id of the template it was copied from, and the next request for that template takes
// the oldest one back instead of making a new copy. CEffectPools lives on the root object;
// CObjectPool is one template's pool. Pools only grow; nothing empties them.
//
// Copies are made by CEffectPools::Copy: the template's tree of objects with their transforms,
// and of each component whatever a registered copier makes of it (the audio source, the
// particle systems with their drawers and the particle components have one; other kinds
// register theirs with AddCopier).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace engine::anim {
class ParticleSystem;
}

class CObjectPool {
public:
    explicit CObjectPool(int _gid) : GID(_gid) {}

    int GID;
    std::deque<engine::Handle<engine::GameObject>> transFormFree; // oldest first

    // The oldest free copy, removed from the list; null when none is left. Copies destroyed
    // by someone else meanwhile are skipped.
    engine::GameObject* getOne();
    void PutOne(engine::GameObject* tf);
};

class CEffectPools : public engine::Component {
public:
    static inline engine::Handle<CEffectPools> Instance;

    std::map<int, CObjectPool> dictPools;

    // A shown copy of `obj`: the oldest free copy of its pool placed at `pos` and `qua`, or a new
    // copy made there. Without a position it goes to (1, 1, 1); callers place it afterwards.
    engine::GameObject* CreateGameObject(engine::GameObject* obj);
    engine::GameObject* CreateGameObject(engine::GameObject* obj, engine::Vec3 pos, engine::Quat qua);
    engine::GameObject* GetTransFormFromPools(int GID);
    // Files the object at the end of the template's pool and hides it.
    void PutInPools(int GID, engine::GameObject* tf);

    // The instance id under which copies of `obj` are filed: unique among the objects alive.
    static int InstanceId(engine::GameObject const* obj);

    // Makes `to`'s counterpart of `from` when it knows the kind; false otherwise.
    using Copier = std::function<bool(engine::Component const& from, engine::GameObject& to)>;
    static void AddCopier(Copier copier);
    // A new root object copied from `original`, shown, at `pos` and `qua`.
    static engine::GameObject* Copy(engine::GameObject const* original, engine::Vec3 pos, engine::Quat qua);

protected:
    void start() override { Instance = this; }
    void on_destroy() override;
};

// The particle systems of an effect as its watchers (EffectAutoDestroy, EffectAutoDisable) see
// them. An effect without one ends at its time-out.
namespace EffectParticles {
// The particle systems in the tree of `object`, hidden ones included.
std::vector<engine::Handle<engine::anim::ParticleSystem>> Collect(engine::GameObject* object);
// Any of them still exists and is alive (emitting, or particles left).
bool AnyAlive(std::vector<engine::Handle<engine::anim::ParticleSystem>> const& systems);
} // namespace EffectParticles
