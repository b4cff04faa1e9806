#pragma once
// AudioSource: plays a clip into a mixer group. Playback stops when the source's object is
// hidden or destroyed. Without an output device the play position follows the frame clock
// (unscaled), so is_playing() turns false after the clip's length at the source's pitch.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();

    void set_clip(std::shared_ptr<AudioClip const> clip);
    std::shared_ptr<AudioClip const> const& clip() const { return m_clip; }
    void set_output(AudioMixerGroup const* group);
    AudioMixerGroup const* output() const { return m_output; }
    void set_pitch(float pitch);
    float pitch() const { return m_pitch; }
    void set_volume(float volume);
    float volume() const { return m_volume; }
    void set_loop(bool loop);
    bool loop() const { return m_loop; }
    // Play when the object is shown (and when the source is added to a shown object).
    void set_play_on_awake(bool play) { m_play_on_awake = play; }
    bool play_on_awake() const { return m_play_on_awake; }

    // From the start of the clip.
    void play();
    void stop();
    bool is_playing() const;
    // Seconds into the clip.
    float time() const;

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void update() override;

private:
    std::shared_ptr<AudioClip const> m_clip;
    AudioMixerGroup const* m_output = nullptr;
    float m_pitch = 1;
    float m_volume = 1;
    bool m_loop = false;
    bool m_play_on_awake = true;
    std::shared_ptr<AudioVoice> m_voice;
};

} // namespace engine
