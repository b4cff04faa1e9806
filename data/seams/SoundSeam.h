#pragma once
// The sound layer's parts that the player object uses (CSoundManager and the sound player
// component CPlayerSound). The sound layer installs them; until then nothing is switched and
// the player object has no sound player.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>

struct SoundSeam {
    // CSoundManager.Instance's switches: main volume, music, sound effects.
    static inline std::function<void(bool)> setMainVolume;
    static inline std::function<void(bool)> setMusic;
    static inline std::function<void(bool)> setSound;
    // Adds a CPlayerSound to the object and gives it.
    static inline std::function<engine::Component*(engine::GameObject*)> addPlayerSound;

    static void SetMainVolume(bool on)
    {
        if (setMainVolume)
            setMainVolume(on);
    }
    static void SetMusic(bool on)
    {
        if (setMusic)
            setMusic(on);
    }
    static void SetSound(bool on)
    {
        if (setSound)
            setSound(on);
    }
    static engine::Component* AddPlayerSound(engine::GameObject* object)
    {
        return addPlayerSound ? addPlayerSound(object) : nullptr;
    }
    static void Reset()
    {
        setMainVolume = nullptr;
        setMusic = nullptr;
        setSound = nullptr;
        addPlayerSound = nullptr;
    }
};
