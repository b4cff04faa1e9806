/*
 * Builds the app's mixer tree and turns the volume switches into decibels on it. UseDefaultMixers
 * fills the mixer and group pointers from one shared set, and start then registers the instance
 * and applies the stored volumes. The pointers must be set before start, or setValue finds no
 * mixer and only logs a warning.
 */
#include "app/CSoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {

struct DefaultMixers {
    engine::AudioMixer* main;
    engine::AudioMixer* music;
    engine::AudioMixer* sound;
};

DefaultMixers const& default_mixers()
{
    // The lambda runs on the first call only, so later managers get the same mixers rather than a
    // second set.
    static DefaultMixers const s_mixers = [] {
        auto& system = engine::AudioSystem::instance();
        DefaultMixers m{system.create_mixer("Main"), system.create_mixer("Music"), system.create_mixer("Sound")};
        m.main->expose("mainVol");
        m.music->expose("musicMasterVol");
        m.sound->expose("soundMasterVol");
        m.music->set_output(m.main->master());
        m.sound->set_output(m.main->master());
        m.music->add_group("backgroundMusic");
        m.sound->add_group("backgroundSoundEffects");
        m.sound->add_group("soundeffect");
        return m;
    }();
    return s_mixers;
}

} // namespace

void CSoundManager::UseDefaultMixers()
{
    auto const& m = default_mixers();
    mainMixer = m.main;
    musicMixer = m.music;
    soundMixer = m.sound;
    backgroundMusic = m.music->find_group("backgroundMusic");
    backgroundSoundEffects = m.sound->find_group("backgroundSoundEffects");
    soundeffect = m.sound->find_group("soundeffect");
}

// Linear in decibels, not in amplitude: 0.5 gives -40. Values outside 0..1 are clamped first.
float CSoundManager::ToDecibels(float value) { return -80.0f + 80.0f * std::clamp(value, 0.0f, 1.0f); }

void CSoundManager::setValue(engine::AudioMixer* audioMix, std::string const& parm, float value)
{
    if (!audioMix || !audioMix->set_float(parm, ToDecibels(value)))
        engine::Log::warning("CSoundManager: no mixer parameter " + parm);
}

void CSoundManager::openVol()
{
    // The field is set before the mixer is touched, so a call made before start still counts:
    // start applies the stored value.
    mainVol = 1;
    setValue(mainMixer, "mainVol", mainVol);
}

void CSoundManager::openMusicVol()
{
    musicVol = 1;
    setValue(musicMixer, "musicMasterVol", musicVol);
}

void CSoundManager::openSoundVol()
{
    soundVol = 1;
    setValue(soundMixer, "soundMasterVol", soundVol);
}

void CSoundManager::closeSoundVol()
{
    soundVol = 0;
    setValue(soundMixer, "soundMasterVol", soundVol);
}

void CSoundManager::start()
{
    Instance = this;
    setValue(mainMixer, "mainVol", mainVol);
    setValue(musicMixer, "musicMasterVol", musicVol);
    setValue(soundMixer, "soundMasterVol", soundVol);
}

void CSoundManager::on_destroy()
{
    // Clears Instance only if it still points here, so destroying an older manager doesn't
    // unregister one that started later.
    if (Instance.get() == this)
        Instance.reset();
}
