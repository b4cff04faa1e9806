/*
 * Makes and recycles copies of template objects. CreateGameObject looks for a free copy in the
 * pool filed under the template's InstanceId and otherwise calls Copy, which builds the tree
 * hidden and lets a shared list of copiers recreate the components. PutInPools files a finished
 * copy for the next request. Pools hold handles, so a copy destroyed while it waits is passed
 * over. EffectParticles gathers an object's particle systems and tells whether one is still alive.
 */
#include "app/CEffectPools.h"

#include "app/ParticleList.h"
#include "app/ParticleSysAction.h"
#include "app/ParticleTarget.h"
#include "engine/anim/ParticleGraphic.h"
#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace {

// Function-local, so the list exists whenever AddCopier is first called. Copiers are tried in
// order and the first to return true ends the search, so one added later cannot replace a built-in
// one for the same component.
std::vector<CEffectPools::Copier>& copiers()
{
    static std::vector<CEffectPools::Copier> s_copiers = {
        [](engine::Component const& from, engine::GameObject& to) {
            auto const* source = dynamic_cast<engine::AudioSource const*>(&from);
            if (!source)
                return false;
            auto* copy = to.add_component<engine::AudioSource>();
            copy->set_play_on_awake(source->play_on_awake());
            copy->set_clip(source->clip());
            copy->set_output(source->output());
            copy->set_pitch(source->pitch());
            copy->set_volume(source->volume());
            copy->set_loop(source->loop());
            return true;
        },
        [](engine::Component const& from, engine::GameObject& to) {
            auto const* system = dynamic_cast<engine::anim::ParticleSystem const*>(&from);
            if (!system)
                return false;
            auto* copy = to.add_component<engine::anim::ParticleSystem>();
            copy->settings() = system->settings();
            copy->set_custom_space(system->custom_space());
            return true;
        },
        [](engine::Component const& from, engine::GameObject& to) {
            auto const* graphic = dynamic_cast<engine::anim::ParticleGraphic const*>(&from);
            if (!graphic)
                return false;
            to.add_component<engine::anim::ParticleGraphic>()->set_color(graphic->color());
            return true;
        },
        [](engine::Component const& from, engine::GameObject& to) {
            if (!dynamic_cast<engine::anim::ParticleRenderer const*>(&from))
                return false;
            to.add_component<engine::anim::ParticleRenderer>();
            return true;
        },
        [](engine::Component const& from, engine::GameObject& to) {
            auto const* target = dynamic_cast<ParticleTarget const*>(&from);
            if (!target)
                return false;
            auto* copy = to.add_component<ParticleTarget>();
            // Taken over unchanged, not mapped into the copied tree, so the copy has the very
            // target of the template.
            copy->targetTransform = target->targetTransform;
            copy->speed = target->speed;
            copy->delaytime = target->delaytime;
            return true;
        },
        [](engine::Component const& from, engine::GameObject& to) {
            auto const* action = dynamic_cast<ParticleSysAction const*>(&from);
            if (!action)
                return false;
            to.add_component<ParticleSysAction>()->nType = action->nType;
            return true;
        },
        [](engine::Component const& from, engine::GameObject& to) {
            // Its systems are the template's; the copy's own are found by the watchers.
            if (!dynamic_cast<ParticleList const*>(&from))
                return false;
            to.add_component<ParticleList>();
            return true;
        },
    };
    return s_copiers;
}

// Fills `to` from `from`, depth first. Position and rotation are left to the caller: Copy sets
// them for the root, the child loop below for each child.
void copy_into(engine::GameObject const& from, engine::GameObject& to)
{
    to.set_layer(from.layer());
    to.set_tag(from.tag());
    to.transform().set_local_scale(from.transform().local_scale());
    for (auto const& c : from.components()) {
        // `to` already has its own transform, and a component on its way out must not live on in
        // the copy.
        if (dynamic_cast<engine::Transform const*>(c.get()) || c->is_destroying())
            continue;
        // A component that no copier accepts is left out of the copy without a message.
        for (auto const& copier : copiers()) {
            if (copier(*c, to))
                break;
        }
    }
    for (auto const& child : from.children()) {
        auto* copy = engine::GameObject::create(child->name(), &to);
        // Local values keep the child's offset from its parent wherever Copy has placed the root.
        copy->transform().set_local_position(child->transform().local_position());
        copy->transform().set_local_rotation(child->transform().local_rotation());
        copy_into(*child, *copy);
        // Uses the child's own flag, so a child hidden in the template stays hidden in the copy,
        // while one that is merely under a hidden parent does not become hidden itself. It is set
        // once the child's subtree is complete.
        copy->set_active(child->active_self());
    }
}

} // namespace

engine::GameObject* CObjectPool::getOne()
{
    while (!transFormFree.empty()) {
        // Removed before the test, so a handle to a destroyed copy is dropped for good and the
        // loop always ends.
        auto handle = transFormFree.front();
        transFormFree.pop_front();
        if (handle.is_valid())
            return handle.get();
    }
    return nullptr;
}

// The list is not searched for duplicates: file an object once per use, or two later requests
// would get the same one.
void CObjectPool::PutOne(engine::GameObject* tf) { transFormFree.emplace_back(tf); }

int CEffectPools::InstanceId(engine::GameObject const* obj)
{
    if (!obj)
        return 0;
    // Slot 5 in generation 3 gives (3 << 20) ^ 5 = 3145733; slots below 1048576 stay clear of the
    // generation bits.
    auto id = obj->object_id();
    // Slot and generation in 32 bits, so a template freed and a new one in its slot differ.
    return int((id.generation << 20) ^ id.slot);
}

void CEffectPools::AddCopier(Copier copier) { copiers().push_back(std::move(copier)); }

engine::GameObject* CEffectPools::Copy(engine::GameObject const* original, engine::Vec3 pos, engine::Quat qua)
{
    ENGINE_CHECK(original, "CEffectPools: no template to copy", nullptr);
    // Made hidden, so that nothing of it runs before the whole copy is there.
    auto* copy = engine::GameObject::create(original->name() + "(Clone)");
    copy->set_active(false);
    copy->transform().set_position(pos);
    copy->transform().set_rotation(qua);
    copy_into(*original, *copy);
    // Shown whatever the state of the original, so a hidden template still yields a visible copy.
    copy->set_active(true);
    return copy;
}

engine::GameObject* CEffectPools::CreateGameObject(engine::GameObject* obj)
{
    return CreateGameObject(obj, engine::Vec3(1, 1, 1), engine::Quat::identity());
}

engine::GameObject* CEffectPools::CreateGameObject(engine::GameObject* obj, engine::Vec3 pos, engine::Quat qua)
{
    ENGINE_CHECK(obj, "CEffectPools: CreateGameObject without a template", nullptr);
    if (engine::GameObject* reused = GetTransFormFromPools(InstanceId(obj))) {
        // Placed while still hidden, so it does not appear at its old position. Its components are
        // as they were when filed; later changes to the template do not reach it.
        reused->transform().set_position(pos);
        reused->transform().set_rotation(qua);
        reused->set_active(true);
        return reused;
    }
    return Copy(obj, pos, qua);
}

engine::GameObject* CEffectPools::GetTransFormFromPools(int GID)
{
    // A plain lookup, so asking for an id that was never filed creates no pool.
    auto it = dictPools.find(GID);
    return it == dictPools.end() ? nullptr : it->second.getOne();
}

void CEffectPools::PutInPools(int GID, engine::GameObject* tf)
{
    ENGINE_CHECK(tf, "CEffectPools: PutInPools without an object");
    // Creates the pool for the first copy filed under this id; an existing pool keeps its waiting
    // copies.
    auto it = dictPools.try_emplace(GID, GID).first;
    it->second.PutOne(tf);
    tf->set_active(false);
}

void CEffectPools::on_destroy()
{
    // Only the registered instance clears the handle, so destroying an older one leaves its
    // successor registered.
    if (Instance.get() == this)
        Instance.reset();
}

std::vector<engine::Handle<engine::anim::ParticleSystem>> EffectParticles::Collect(engine::GameObject* object)
{
    std::vector<engine::Handle<engine::anim::ParticleSystem>> out;
    if (!object)
        return out;
    std::vector<engine::anim::ParticleSystem*> found;
    object->get_components_in_children(found, true);
    // Stored as handles because a system may be destroyed while its watcher still keeps the list.
    out.assign(found.begin(), found.end());
    return out;
}

bool EffectParticles::AnyAlive(std::vector<engine::Handle<engine::anim::ParticleSystem>> const& systems)
{
    // A destroyed system counts as finished, and an empty list gives false at once.
    for (auto const& system : systems) {
        if (auto* s = system.get(); s && s->is_alive())
            return true;
    }
    return false;
}
