#pragma once
// CPlayerSound: plays the common sounds once each, through the sound pool and the sound-effect
// group, and vibrates the phone when the user's setting allows. The player object carries it.
//
// The sound table (the start-up loader's clips by name), the vibration setting and the Android
// side's vibrator live above this layer: it reaches them through app/seams (ContentLoader,
// VibrateSetting, AndroidBridge).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

class CPlayerSound : public engine::Component {
public:
    // The root's "_soundContainer": sounds that play hang below it.
    static inline engine::Handle<engine::GameObject> soundContainer;

    void playSound(std::string const& nm, float pitch);
    void vibrate(int v);

    // The sound's template: a hidden object with an audio source of the named clip, made once
    // per run from the sound table; null when the table lacks the name.
    static engine::GameObject* SoundTemplate(std::string const& nm);
};
