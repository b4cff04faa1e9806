#pragma once
// The audio output: the mixers of the run, the voices that sources play, and the SDL2 device
// they are mixed into when one is open. Without a device nothing is heard, and sources advance
// on the frame clock instead, so a sound still ends after its length (tests, headless runs).
// One lock guards the voices and the mixer gains between the main and the audio thread.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Result.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// One playback of a clip. Owned by its source and, while it plays, by the audio system.
struct AudioVoice {
    std::shared_ptr<AudioClip const> clip;
    AudioMixerGroup const* group = nullptr;
    double position = 0; // in frames of the clip
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    bool playing = false;

    // Moves the play position by `seconds` at the voice's pitch; ends it at the clip's end
    // unless it loops. Call under the audio lock.
    void advance(double seconds);
};

class AudioSystem {
public:
    static constexpr int kDefaultRate = 48000;

    static AudioSystem& instance();
    static std::mutex& mutex();

    // A mixer that lives for the rest of the run.
    AudioMixer* create_mixer(std::string const& name);

    // Opens the default output device through SDL2 (float stereo). Fails when there is none, and
    // then everything stays silent.
    Result<void> open_device();
    void close_device();
    bool device_open() const { return m_device != 0; }
    int output_rate() const { return m_rate; }

    void start(std::shared_ptr<AudioVoice> voice);
    void stop(AudioVoice& voice);
    size_t playing_count() const;

    // Mixes the playing voices into `frames` stereo frames, advancing them: what the device
    // callback runs, and what tests call to hear the mix.
    void mix(float* out, int frames);

private:
    AudioSystem() = default;
    ~AudioSystem();
    void mix_locked(float* out, int frames);

    std::vector<std::unique_ptr<AudioMixer>> m_mixers;
    std::vector<std::shared_ptr<AudioVoice>> m_voices;
    uint32_t m_device = 0;
    int m_rate = kDefaultRate;
};

} // namespace engine
