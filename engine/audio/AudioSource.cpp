/*
 * Drives one voice that belongs to the source. The settings are kept here and copied to the voice
 * under the audio lock, since the audio thread reads the voice while it mixes. play() takes the
 * voice out of the system, refills it and starts it again, and the component's enable, disable and
 * destroy events start or stop it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <mutex>

namespace engine {

AudioSource::AudioSource() : m_voice(std::make_shared<AudioVoice>()) {}

void AudioSource::set_clip(std::shared_ptr<AudioClip const> clip)
{
    // The voice keeps the old clip until the next play() hands it the new one.
    stop();
    m_clip = std::move(clip);
}

void AudioSource::set_output(AudioMixerGroup const* group)
{
    m_output = group;
    std::lock_guard lock(AudioSystem::mutex());
    m_voice->group = group;
}

void AudioSource::set_pitch(float pitch)
{
    // A negative pitch would carry the position below frame 0; pitch 0 holds it still.
    m_pitch = pitch < 0 ? 0 : pitch;
    std::lock_guard lock(AudioSystem::mutex());
    m_voice->pitch = m_pitch;
}

void AudioSource::set_volume(float volume)
{
    m_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    std::lock_guard lock(AudioSystem::mutex());
    m_voice->volume = m_volume;
}

void AudioSource::set_loop(bool loop)
{
    m_loop = loop;
    std::lock_guard lock(AudioSystem::mutex());
    m_voice->loop = loop;
}

void AudioSource::play()
{
    if (!m_clip || !game_object() || !game_object()->active_in_hierarchy())
        return;
    auto& system = AudioSystem::instance();
    // stop() and start() take the audio lock themselves and it is not recursive, so both stay
    // outside the locked block.
    system.stop(*m_voice);
    {
        std::lock_guard lock(AudioSystem::mutex());
        m_voice->clip = m_clip;
        m_voice->group = m_output;
        m_voice->position = 0;
        m_voice->pitch = m_pitch;
        m_voice->volume = m_volume;
        m_voice->loop = m_loop;
    }
    system.start(m_voice);
}

void AudioSource::stop() { AudioSystem::instance().stop(*m_voice); }

bool AudioSource::is_playing() const
{
    std::lock_guard lock(AudioSystem::mutex());
    return m_voice->playing;
}

float AudioSource::time() const
{
    std::lock_guard lock(AudioSystem::mutex());
    // The position counts clip frames, so frame 22050 of a 44100 Hz clip is 0.5 s at whatever
    // pitch.
    return m_voice->clip && m_voice->clip->sample_rate() ? float(m_voice->position / m_voice->clip->sample_rate())
                                                         : 0.0f;
}

void AudioSource::on_enable()
{
    if (m_play_on_awake)
        play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() { stop(); }

void AudioSource::update()
{
    auto& system = AudioSystem::instance();
    // An open device advances the voice from its callback; advancing here too would count the time
    // twice.
    if (system.device_open())
        return;
    bool ended = false;
    {
        std::lock_guard lock(AudioSystem::mutex());
        if (!m_voice->playing)
            return;
        m_voice->advance(Time::unscaled_delta_time());
        ended = !m_voice->playing;
    }
    if (ended)
        system.stop(*m_voice);
}

} // namespace engine
