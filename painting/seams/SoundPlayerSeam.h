#pragma once
// The sound player (CPlayerSound) as the painting engine uses it: one sound of the common
// bundle, and a vibration that the player's setting may refuse. The sound layer installs the
// hooks; until then nothing sounds or vibrates.

#include <functional>
#include <string>

struct SoundPlayerSeam {
    // CPlayerSound.playSound(name, pitch).
    static inline std::function<void(std::string const&, float)> playSound;
    // CPlayerSound.vibrate(ms): only when UserData.setupVibrate is 1.
    static inline std::function<void(int)> vibrate;

    static void PlaySound(std::string const& name, float pitch)
    {
        if (playSound)
            playSound(name, pitch);
    }
    static void Vibrate(int ms)
    {
        if (vibrate)
            vibrate(ms);
    }
    static void Reset()
    {
        playSound = nullptr;
        vibrate = nullptr;
    }
};
