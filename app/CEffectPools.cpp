#include "app/CEffectPools.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace {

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
    };
    return s_copiers;
}

void copy_into(engine::GameObject const& from, engine::GameObject& to)
{
    to.set_layer(from.layer());
    to.set_tag(from.tag());
    to.transform().set_local_scale(from.transform().local_scale());
    for (auto const& c : from.components()) {
        if (dynamic_cast<engine::Transform const*>(c.get()) || c->is_destroying())
            continue;
        for (auto const& copier : copiers()) {
            if (copier(*c, to))
                break;
        }
    }
    for (auto const& child : from.children()) {
        auto* copy = engine::GameObject::create(child->name(), &to);
        copy->transform().set_local_position(child->transform().local_position());
        copy->transform().set_local_rotation(child->transform().local_rotation());
        copy_into(*child, *copy);
        copy->set_active(child->active_self());
    }
}

} // namespace

engine::GameObject* CObjectPool::getOne()
{
    while (!transFormFree.empty()) {
        auto handle = transFormFree.front();
        transFormFree.pop_front();
        if (handle.is_valid())
            return handle.get();
    }
    return nullptr;
}

void CObjectPool::PutOne(engine::GameObject* tf) { transFormFree.emplace_back(tf); }

int CEffectPools::InstanceId(engine::GameObject const* obj)
{
    if (!obj)
        return 0;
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
        reused->transform().set_position(pos);
        reused->transform().set_rotation(qua);
        reused->set_active(true);
        return reused;
    }
    return Copy(obj, pos, qua);
}

engine::GameObject* CEffectPools::GetTransFormFromPools(int GID)
{
    auto it = dictPools.find(GID);
    return it == dictPools.end() ? nullptr : it->second.getOne();
}

void CEffectPools::PutInPools(int GID, engine::GameObject* tf)
{
    ENGINE_CHECK(tf, "CEffectPools: PutInPools without an object");
    auto it = dictPools.try_emplace(GID, GID).first;
    it->second.PutOne(tf);
    tf->set_active(false);
}

void CEffectPools::on_destroy()
{
    if (Instance.get() == this)
        Instance.reset();
}

std::vector<engine::Handle<engine::Component>> EffectParticles::Collect(engine::GameObject* object)
{
    std::vector<engine::Handle<engine::Component>> out;
    if (!object)
        return out;
    std::vector<EffectParticleSystem*> found;
    object->get_components_in_children(found, true);
    for (auto* system : found) {
        if (auto* component = dynamic_cast<engine::Component*>(system))
            out.emplace_back(component);
    }
    return out;
}

bool EffectParticles::IsAlive(engine::Component* system)
{
    auto const* particles = dynamic_cast<EffectParticleSystem const*>(system);
    return particles && particles->IsAlive();
}
