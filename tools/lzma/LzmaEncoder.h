#pragma once
// The packaging side's LZMA "alone" writer, the counterpart of LZMA4::Decompress. By default it
// writes containers exactly as the app's packager does: properties byte 0x5D (lc 3, lp 0, pb 2),
// a 4 MiB dictionary, 32 fast bytes, the binary-tree match finder with 4-byte hashing, the exact
// plain length and no end marker. Tests change the settings to make other valid containers.

#include "engine/core/Result.h"
#include "engine/storage/Storage.h"

#include <lzma.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace tools {

struct LzmaSettings {
    uint32_t lc = 3;
    uint32_t lp = 0;
    uint32_t pb = 2;
    uint32_t dict_size = 4u << 20;
    uint32_t nice_len = 32;
    lzma_match_finder match_finder = LZMA_MF_BT4;
    lzma_mode mode = LZMA_MODE_NORMAL;
    // With an end marker the length field may be written as unknown (all ones).
    bool end_marker = false;
    bool unknown_length = false;
};

engine::Result<engine::Bytes> lzma_encode(std::span<uint8_t const> plain, LzmaSettings const& settings = {});
engine::Result<engine::Bytes> lzma_encode(std::string_view plain, LzmaSettings const& settings = {});

} // namespace tools
