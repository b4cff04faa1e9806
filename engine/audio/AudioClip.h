#pragma once
// A sound as 16-bit PCM samples, interleaved by channel, with the WAV codec that carries it.
// Clips are shared by every source that plays them and never change once made.

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples);

    std::string const& name() const { return m_name; }
    int sample_rate() const { return m_sample_rate; }
    int channels() const { return m_channels; }
    size_t frames() const { return m_channels ? m_samples.size() / size_t(m_channels) : 0; }
    // Seconds at pitch 1.
    float length() const { return m_sample_rate ? float(double(frames()) / m_sample_rate) : 0.0f; }
    std::vector<int16_t> const& samples() const { return m_samples; }

private:
    std::string m_name;
    int m_sample_rate;
    int m_channels;
    std::vector<int16_t> m_samples;
};

// Reads a RIFF WAVE file of 8- or 16-bit PCM, one or two channels.
Result<std::shared_ptr<AudioClip>> decode_wav(std::span<uint8_t const> bytes, std::string name);
// Writes 16-bit PCM as a RIFF WAVE file.
std::vector<uint8_t> encode_wav(std::span<int16_t const> samples, int sample_rate, int channels);

} // namespace engine
