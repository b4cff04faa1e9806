#pragma once
// The app's common sounds, synthesised: short tones for a tap ("click"), a filled block ("fill")
// and a finished colour ("complete"), as 16-bit mono PCM WAV clips for the sound bundle.

#include "engine/audio/SoundBundle.h"

#include <cstdint>
#include <vector>

namespace tools {

inline constexpr int kCommSoundRate = 44100;

std::vector<int16_t> synth_click();
std::vector<int16_t> synth_fill();
std::vector<int16_t> synth_complete();

// The bundle's entries, named "sounds/<name>.wav".
std::vector<engine::SoundBundleEntry> make_comm_sounds();

} // namespace tools
