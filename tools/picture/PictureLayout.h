#pragma once
// PictureLayout: the plain content of a picture file, record by record, as the writer emits it.
// encode_layout writes exactly what it is given, with no checks, so tests can also make
// malformed files from it. Coordinates are vertex units (0.01 of the picture size unit).

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/storage/Storage.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools::picture {

struct LayoutBlock {
    engine::Vec2 label_centre;
    engine::Vec2 label_size;
    engine::Color color;
    uint16_t vertices = 0;
    int32_t indices = 0;
};

struct LayoutDecoration {
    engine::Color color;
    uint16_t vertices = 0;
};

struct LayoutLayer {
    std::string name;
    uint16_t kind = 0; // 0 line, 1 block, 2 decoration
    uint16_t finish_mat = 0;
    engine::Color color;
    std::vector<LayoutBlock> blocks;
    std::vector<LayoutDecoration> decorations;
    std::vector<engine::Vec2> vertices;
    // Written only when there are vertices; indicesnum is always indices.size().
    std::vector<int32_t> indices;
};

struct PictureLayout {
    uint16_t version = 3;
    bool is_pic = false;
    float width = 0;  // svgWidth
    float height = 0; // svgHeight
    bool half = true;
    std::vector<LayoutLayer> layers;
};

engine::Bytes encode_layout(PictureLayout const& layout);

// Byte offsets of a layout's records, for tests that damage one field.
struct LayerOffsets {
    size_t record = 0;
    size_t blocks = 0;
    size_t decorations = 0;
    size_t vertices = 0;
    size_t indices = 0;
    size_t end = 0;
};
std::vector<LayerOffsets> layout_offsets(PictureLayout const& layout);

// Wraps plain bytes in the LZMA "alone" container the app reads.
engine::Result<engine::Bytes> compress_picture(std::span<uint8_t const> plain);

} // namespace tools::picture
