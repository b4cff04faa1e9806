/*
 * Synthesises three short sounds from sine tones and returns them as named WAV entries. Each sound
 * starts from an empty mix of doubles, add_tone sums one or more tones into it, and to_pcm rounds
 * to 16 bits once at the end. Nothing is random or read from disk, so the sounds depend only on
 * the numbers here.
 */
#include "tools/sounds/CommSounds.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Adds a decaying tone with two overtones, starting `at` seconds in. The attack is a few
// milliseconds long so the tone does not click.
void add_tone(std::vector<double>& mix, double at, double seconds, double freq_from, double freq_to, double level,
              double decay)
{
    size_t start = size_t(at * kCommSoundRate);
    size_t count = size_t(seconds * kCommSoundRate);
    // Only ever grows the mix, so a tone that overlaps earlier ones is added to them.
    if (mix.size() < start + count)
        mix.resize(start + count, 0.0);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kCommSoundRate;
        double freq = freq_from + (freq_to - freq_from) * (t / seconds);
        // Summing the phase step by step keeps the wave continuous while the frequency glides.
        phase += kTwoPi * freq / kCommSoundRate;
        double attack = std::min(1.0, t / 0.004);
        // The last 10 ms fade linearly to zero, since the decay alone would leave an audible step.
        double release = std::min(1.0, (seconds - t) / 0.01);
        double envelope = attack * release * std::exp(-t * decay);
        double wave = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        // 1.4 is the sum of the partials' weights (1 + 0.3 + 0.1), so a tone never exceeds its
        // level.
        mix[start + i] += level * envelope * wave / 1.4;
    }
}

std::vector<int16_t> to_pcm(std::vector<double> const& mix)
{
    std::vector<int16_t> out(mix.size());
    // Clamping comes first because a sum beyond 1.0 would not fit in 16 bits.
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    return out;
}

} // namespace

std::vector<int16_t> synth_click()
{
    std::vector<double> mix;
    add_tone(mix, 0, 0.05, 1800, 1500, 0.5, 60);
    return to_pcm(mix);
}

std::vector<int16_t> synth_fill()
{
    std::vector<double> mix;
    add_tone(mix, 0, 0.14, 620, 940, 0.45, 18);
    return to_pcm(mix);
}

std::vector<int16_t> synth_complete()
{
    // C5 E5 G5 and a held C6.
    std::vector<double> mix;
    double const notes[] = {523.25, 659.26, 783.99, 1046.50};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.1 s apart and the short ones last 0.16 s, so neighbours overlap by 0.06 s.
        // At most two sound together, peaking below 0.7, and the last ends at 0.75 s.
        double length = i == 3 ? 0.45 : 0.16;
        add_tone(mix, 0.1 * i, length, notes[i], notes[i], 0.35, i == 3 ? 5 : 12);
    }
    return to_pcm(mix);
}

std::vector<engine::SoundBundleEntry> make_comm_sounds()
{
    auto wav = [](std::vector<int16_t> const& pcm) { return engine::encode_wav(pcm, kCommSoundRate, 1); };
    return {
        {"sounds/click.wav", wav(synth_click())},
        {"sounds/fill.wav", wav(synth_fill())},
        {"sounds/complete.wav", wav(synth_complete())},
    };
}

} // namespace tools
