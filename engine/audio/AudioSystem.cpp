/*
 * Keeps the list of playing voices and adds them up into float stereo. start() lists a voice and
 * stop() removes it; SDL's callback thread calls mix(), which resamples each voice, moves its
 * position and drops those that have ended. Everything the two threads share is touched under one
 * non-recursive lock, so code that holds it must not call the methods that take it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Half a second of a 44100 Hz clip at pitch 2 moves the position by 44100 frames. A looping voice
// wraps: position 2500 in a 1000-frame clip becomes 500.
void AudioVoice::advance(double seconds)
{
    if (!playing || !clip || clip->frames() == 0) {
        playing = false;
        return;
    }
    position += seconds * clip->sample_rate() * pitch;
    double frames = double(clip->frames());
    if (position >= frames) {
        if (loop)
            position = std::fmod(position, frames);
        else
            playing = false;
    }
}

AudioSystem& AudioSystem::instance()
{
    static AudioSystem s_instance;
    return s_instance;
}

std::mutex& AudioSystem::mutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

AudioSystem::~AudioSystem() { close_device(); }

AudioMixer* AudioSystem::create_mixer(std::string const& name)
{
    std::lock_guard lock(mutex());
    // The mixers are held by pointer, so their addresses stay the same when the vector grows.
    m_mixers.push_back(std::make_unique<AudioMixer>(name));
    return m_mixers.back().get();
}

Result<void> AudioSystem::open_device()
{
    if (m_device)
        return {};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return make_error(std::string("Audio: no audio subsystem: ") + SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = kDefaultRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* user, Uint8* stream, int len) {
        // SDL gives the length in bytes and a stereo float frame takes 8, so 8192 bytes are 1024
        // frames.
        static_cast<AudioSystem*>(user)->mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
    };
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request; SDL converts format and channels, so the callback
    // can count on float stereo.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        // Copied before the next SDL call, which may replace the error text.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return make_error("Audio: no output device: " + why);
    }
    {
        std::lock_guard lock(mutex());
        m_rate = have.freq > 0 ? have.freq : kDefaultRate;
        m_device = device;
    }
    // SDL opens a device paused. Starting it after the rate is stored lets the first callback use
    // the right step.
    SDL_PauseAudioDevice(device, 0);
    return {};
}

void AudioSystem::close_device()
{
    if (!m_device)
        return;
    // Closing waits for a running callback, which may itself be waiting for the audio lock, so the
    // lock is taken only afterwards.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(mutex());
    m_device = 0;
    m_rate = kDefaultRate;
}

void AudioSystem::start(std::shared_ptr<AudioVoice> voice)
{
    std::lock_guard lock(mutex());
    voice->playing = true;
    // A voice listed twice would be mixed twice and run at double speed.
    if (std::find(m_voices.begin(), m_voices.end(), voice) == m_voices.end())
        m_voices.push_back(std::move(voice));
}

void AudioSystem::stop(AudioVoice& voice)
{
    std::lock_guard lock(mutex());
    voice.playing = false;
    std::erase_if(m_voices, [&](auto const& v) { return v.get() == &voice; });
}

size_t AudioSystem::playing_count() const
{
    std::lock_guard lock(mutex());
    return size_t(std::count_if(m_voices.begin(), m_voices.end(), [](auto const& v) { return v->playing; }));
}

void AudioSystem::mix(float* out, int frames)
{
    std::lock_guard lock(mutex());
    mix_locked(out, frames);
}

void AudioSystem::mix_locked(float* out, int frames)
{
    // Voices are added onto the buffer, so it has to start at zero.
    std::memset(out, 0, sizeof(float) * 2 * size_t(frames));
    for (auto const& voice : m_voices) {
        if (!voice->playing || !voice->clip)
            continue;
        AudioClip const& clip = *voice->clip;
        size_t clip_frames = clip.frames();
        if (clip_frames == 0) {
            voice->playing = false;
            continue;
        }
        // Dividing by 32768 brings 16-bit samples into -1 to 1. The gain is read once per voice
        // and call, so a volume change is heard from the next buffer.
        float gain = voice->volume * (voice->group ? voice->group->gain() : 1.0f) / 32768.0f;
        // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz device at pitch 1 steps by
        // 0.5.
        double step = double(clip.sample_rate()) / m_rate * voice->pitch;
        int channels = clip.channels();
        auto const& s = clip.samples();
        for (int i = 0; i < frames; ++i) {
            size_t index = size_t(voice->position);
            float frac = float(voice->position - double(index));
            // The last frame blends into the first when looping and into itself otherwise, so
            // `next` stays inside the clip.
            size_t next = index + 1 < clip_frames ? index + 1 : (voice->loop ? 0 : index);
            for (int c = 0; c < 2; ++c) {
                int ch = channels == 1 ? 0 : c;
                float a = s[index * channels + ch];
                float b = s[next * channels + ch];
                // Linear interpolation: between samples 100 and 200 a fraction of 0.25 gives 125.
                out[2 * i + c] += (a + (b - a) * frac) * gain;
            }
            voice->position += step;
            if (voice->position >= double(clip_frames)) {
                if (voice->loop) {
                    voice->position = std::fmod(voice->position, double(clip_frames));
                } else {
                    voice->playing = false;
                    break;
                }
            }
        }
    }
    // Erased after the loop, since erasing inside it would invalidate its iterators.
    std::erase_if(m_voices, [](auto const& v) { return !v->playing; });
    // Voices can add up past full scale: two at 0.8 make 1.6, which becomes 1.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace engine
