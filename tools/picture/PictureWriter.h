#pragma once
// The picture writer: turns a description of a picture (regions with holes and a palette
// colour each, outlines, coloured decoration runs) into a picture file and its lighter "_less"
// preview. Regions are triangulated, outlines stroked into line-layer triangles, every block
// gets its label centre (the point farthest from its edge) and a label size that fits there.
// Layers that would pass the vertex limit of one mesh are split into several.
//
// Units: the description is in picture size units, y up, (0, 0) at the bottom left; the file
// holds vertex units, 0.01 of those.

#include "tools/picture/PictureLayout.h"
#include "tools/picture/Triangulate.h"

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <string>
#include <vector>

namespace tools::picture {

struct Region {
    std::vector<Ring> rings; // the outline, then its holes
    int colour = 0;          // index into PictureSource::palette
};

struct Stroke {
    Ring points;
    bool closed = false;
    float width = 1;
};

struct DecorationRun {
    engine::Color color;
    std::vector<Stroke> strokes;
};

enum class LayerKind : uint16_t { Line = 0, Block = 1, Decoration = 2 };
enum class Precision { Half, Full };

struct LayerSource {
    std::string name;
    LayerKind kind = LayerKind::Block;
    engine::Color color = engine::Color::black(); // line layers
    uint16_t finish_mat = 0;                      // block layers
    std::vector<Region> regions;                  // block layers
    std::vector<Stroke> strokes;                  // line layers
    std::vector<DecorationRun> runs;              // decoration layers
};

struct PictureSource {
    float width = 1000;
    float height = 1000;
    bool is_pic = false;
    Precision precision = Precision::Half;
    // The colours of the picture. Within a block layer, blocks are written in palette order,
    // so the numbers the user sees follow the palette (skipping unused colours).
    std::vector<engine::Color> palette;
    std::vector<LayerSource> layers;
};

struct PictureStats {
    int layers = 0;
    int blocks = 0;
    int colours = 0;
    int vertices = 0;
    int triangles = 0;
    int dropped_regions = 0; // regions with no area left after quantising
};

// One mesh holds at most this many vertices (the scene builder warns from 65535 on).
constexpr int kMaxLayerVertices = 65000;

struct CompileOptions {
    // Keep regions that have no triangles as empty blocks (used for the preview, whose block
    // numbering must match the picture's).
    bool keep_empty_blocks = false;
};

struct CompiledPicture {
    PictureLayout layout;
    PictureStats stats;
    // Per source layer: the source indices of the regions written, in block order.
    std::vector<std::vector<int>> written_regions;
};

engine::Result<CompiledPicture> compile_picture(PictureSource const& source, CompileOptions options = {});

// The preview's description: the written regions in block order, outlines and runs
// simplified by `tolerance` (picture units), half floats.
PictureSource preview_source(PictureSource const& source, CompiledPicture const& compiled, float tolerance);

struct PictureFiles {
    engine::Bytes pmv;  // compressed picture
    engine::Bytes less; // compressed preview
    PictureStats stats;
    PictureLayout layout;
};

// The picture and its preview, compressed as stored.
engine::Result<PictureFiles> write_picture(PictureSource const& source);

PictureStats stats_of(PictureLayout const& layout);

// The scene builder's colour key of a colour: RRGGBBAA of its 8-bit channels.
std::string colour_key(engine::Color c);

} // namespace tools::picture
