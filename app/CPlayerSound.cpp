/*
 * Plays named sounds through pooled copies of cached templates and passes vibration requests to
 * the Android bridge. playSound gets the template from SoundTemplate, has CEffectPools make a
 * copy, sets it up and starts it, leaving a SoundAutoDestroy on it with the template's pool id.
 * The templates and their holder are static, so all players share them.
 */
#include "app/CPlayerSound.h"

#include "app/CEffectPools.h"
#include "app/CSoundManager.h"
#include "app/SoundAutoDestroy.h"
#include "app/seams/AndroidBridge.h"
#include "app/seams/ContentLoader.h"
#include "app/seams/VibrateSetting.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"

#include <map>

engine::GameObject* CPlayerSound::SoundTemplate(std::string const& nm)
{
    static std::map<std::string, engine::Handle<engine::GameObject>> s_templates;
    static engine::Handle<engine::GameObject> s_holder;
    // The map holds handles, so a template destroyed since its last use fails is_valid and is
    // built again below, replacing its entry.
    if (auto it = s_templates.find(nm); it != s_templates.end() && it->second.is_valid())
        return it->second.get();
    auto* content = engine::seam<ContentLoader>();
    auto clip = content ? content->soundClip(nm) : nullptr;
    if (!clip)
        return nullptr;
    if (!s_holder.is_valid()) {
        s_holder = engine::GameObject::create("_soundTemplates");
        // The holder is inactive, which keeps the templates below it inactive in the scene.
        s_holder->set_active(false);
    }
    auto* object = engine::GameObject::create(nm, s_holder.get());
    auto* source = object->add_component<engine::AudioSource>();
    source->set_play_on_awake(false);
    source->set_clip(std::move(clip));
    s_templates[nm] = object;
    return object;
}

void CPlayerSound::playSound(std::string const& nm, float pitch)
{
    engine::GameObject* prefab = SoundTemplate(nm);
    CEffectPools* pools = CEffectPools::Instance.get();
    if (!prefab || !pools) {
        engine::Log::warning("CPlayerSound: cannot play " + nm
                             + (prefab ? " without the pools" : ", not in the sound table"));
        return;
    }
    engine::GameObject* copy = pools->CreateGameObject(prefab);
    if (engine::GameObject* container = soundContainer.get())
        copy->set_parent(container, false);
    auto* source = copy->get_component<engine::AudioSource>();
    if (!source)
        return;
    source->set_play_on_awake(false);
    // Without a sound manager the copy still plays, but its output is not routed to the
    // soundeffect group.
    if (CSoundManager* manager = CSoundManager::Instance.get())
        source->set_output(manager->soundeffect);
    source->set_pitch(pitch);
    auto* watcher = copy->add_component<SoundAutoDestroy>();
    watcher->PutInPools = true;
    // The id is taken from the template, not the copy, so it matches the prefab handed to
    // CreateGameObject.
    watcher->ResGID = CEffectPools::InstanceId(prefab);
    source->play();
}

void CPlayerSound::vibrate(int v)
{
    auto* setting = engine::seam<VibrateSetting>();
    // A missing setting counts as switched off.
    if (!setting || !setting->vibrateOn())
        return;
    if (auto* bridge = engine::seam<AndroidBridge>())
        bridge->Vibrator(v);
}
