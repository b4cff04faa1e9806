#pragma once
// The sound bundle ("sounds/comm.sds"): named WAV clips in one file. Layout, little endian:
//   "CBNSDS01"                       8-byte magic
//   u32 count                        at most 4096
//   count x { u16 name length, name (UTF-8, no NUL), u32 offset, u32 size }
//   the clip bytes, each at its offset from the start of the file, after the index; no two
//   clips share a byte
// Names are asset paths ("sounds/complete.wav"); the app keys a clip by the file name without
// folder and extension ("complete").

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundBundleEntry {
    std::string name;
    std::vector<uint8_t> data;
};

class SoundBundle {
public:
    static constexpr std::string_view kMagic = "CBNSDS01";

    static Result<SoundBundle> parse(std::span<uint8_t const> bytes);
    static Result<SoundBundle> load(std::filesystem::path const& path);
    static std::vector<uint8_t> write(std::vector<SoundBundleEntry> const& entries);

    // The part between the last "/" and the last "." of an asset name.
    static std::string asset_key(std::string_view name);

    std::vector<SoundBundleEntry> const& entries() const { return m_entries; }
    SoundBundleEntry const* find(std::string_view name) const;
    // Every entry decoded as a clip named by its asset key; fails on the first clip that does
    // not decode, and when the clips together would hold more than kMaxDecodedBytes.
    Result<std::vector<std::shared_ptr<AudioClip>>> clips() const;

    static constexpr size_t kMaxDecodedBytes = size_t(64) << 20;

private:
    std::vector<SoundBundleEntry> m_entries;
};

} // namespace engine
