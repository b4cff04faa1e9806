#pragma once
// CSoundManager: the mixers of the app and its three volume switches (master, music, sound
// effects). A switch value v in 0..1 becomes -80 + 80 v decibels on the mixer's exposed
// parameter: 1 is full volume, 0 silence. The master starts silent, so nothing is heard before
// the player object opens it. One instance, on the launch scene, reached as Instance.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <string>

class CSoundManager : public engine::Component {
public:
    static inline engine::Handle<CSoundManager> Instance;

    engine::AudioMixer* mainMixer = nullptr;
    engine::AudioMixer* musicMixer = nullptr;
    engine::AudioMixer* soundMixer = nullptr;
    engine::AudioMixerGroup* backgroundMusic = nullptr;
    engine::AudioMixerGroup* backgroundSoundEffects = nullptr;
    engine::AudioMixerGroup* soundeffect = nullptr;
    float mainVol = 0;
    float musicVol = 1;
    float soundVol = 1;

    // The app's mixers: "mainVol" on the main mixer, "musicMasterVol" and "soundMasterVol" on
    // the music and sound mixers, which feed the main one. Made once per run.
    void UseDefaultMixers();

    void setValue(engine::AudioMixer* audioMix, std::string const& parm, float value);
    void openVol();
    void openMusicVol();
    void openSoundVol();
    void closeSoundVol();

    static float ToDecibels(float value);

protected:
    void start() override;
    void on_destroy() override;
};
