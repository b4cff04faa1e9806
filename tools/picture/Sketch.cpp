/*
 * Collects filled shapes on a region canvas and coloured strokes in a list, then turns both into a
 * layered picture description. Settings such as trace and line_colour are plain members that
 * finish reads, so changes to them must come before that call.
 */
#include "tools/picture/Sketch.h"

#include <algorithm>
#include <charconv>

namespace tools::picture {

engine::Color hex_colour(std::string_view rrggbb)
{
    unsigned value = 0;
    // Parsing stops at the first non-hex character; text that starts with one, such as a leading
    // "#", leaves value at 0.
    std::from_chars(rrggbb.data(), rrggbb.data() + rrggbb.size(), value, 16);
    return engine::Color::from_bytes(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
}

Sketch::Sketch(float width_, float height_, int pixels_wide, std::initializer_list<std::string_view> colours)
    : width(width_), height(height_), canvas(width_, height_, pixels_wide, 0), line_colour(hex_colour("3b3547"))
{
    for (auto c : colours)
        palette.push_back(hex_colour(c));
    // Line width follows the longer side: 1000 units give 2.6.
    trace.line_width = std::max(width, height) * 0.0026f;
}

Ring Sketch::mirrored(Ring ring, float axis)
{
    for (auto& p : ring)
        p.x = 2 * axis - p.x;
    // Mirroring flips the winding, and reversing the order restores it.
    std::reverse(ring.begin(), ring.end());
    return ring;
}

void Sketch::decorate(std::string_view rrggbb, Stroke stroke)
{
    engine::Color c = hex_colour(rrggbb);
    auto it =
        std::find_if(decorations.begin(), decorations.end(), [&](DecorationRun const& r) { return r.color == c; });
    if (it == decorations.end()) {
        decorations.push_back({c, {}});
        // push_back may move the storage, so the iterator is taken afresh.
        it = decorations.end() - 1;
    }
    it->strokes.push_back(std::move(stroke));
}

PictureSource Sketch::finish()
{
    TracedPicture traced = canvas.trace(trace);
    PictureSource source;
    source.width = width;
    source.height = height;
    source.is_pic = is_pic;
    source.precision = precision;
    source.palette = palette;
    LayerSource blocks{.name = "blocks", .kind = LayerKind::Block};
    blocks.regions = std::move(traced.regions);
    LayerSource lines{.name = "lines", .kind = LayerKind::Line, .color = line_colour};
    lines.strokes = std::move(traced.outlines);
    source.layers.push_back(std::move(blocks));
    source.layers.push_back(std::move(lines));
    if (!decorations.empty()) {
        LayerSource deco{.name = "decoration", .kind = LayerKind::Decoration};
        // Copied, so the sketch keeps its decorations after finish.
        deco.runs = decorations;
        source.layers.push_back(std::move(deco));
    }
    return source;
}

} // namespace tools::picture
