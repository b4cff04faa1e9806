#pragma once
// The sprite-atlas bundle ("ui/atlasmain.sa"): named atlases, each one PNG texture with its
// sprites. Layout, little endian:
//   "CBNSA001"                                    8-byte magic
//   u32 atlas count                               at most 64
//   per atlas: u16 name length, name (UTF-8)
//              u32 PNG length, the PNG bytes
//              u32 sprite count                   at most 65536
//              per sprite: u16 name length, name, f32 x, y, w, h (texture pixels, origin
//                          bottom-left), f32 border left, bottom, right, top
// Every length is checked against the input.

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct AtlasSpriteRecord {
    std::string name;
    engine::Rect rect;
    engine::Vec4 border;
};

struct AtlasRecord {
    std::string name;
    std::vector<uint8_t> png;
    std::vector<AtlasSpriteRecord> sprites;
};

class AtlasBundle {
public:
    static constexpr std::string_view kMagic = "CBNSA001";

    static engine::Result<std::vector<AtlasRecord>> Parse(std::span<uint8_t const> bytes);
    static std::vector<uint8_t> Write(std::vector<AtlasRecord> const& atlases);
};
