#pragma once
// Sketch: the authoring surface of the sample pictures. Shapes are filled in painter's order
// onto a region canvas with palette colours; decorations are coloured strokes drawn over the
// line art. finish() traces the canvas into a picture description with a block layer
// "blocks", a line layer "lines" and, when there are decorations, a layer "decoration".

#include "tools/picture/RegionCanvas.h"
#include "tools/picture/Shapes.h"

#include <initializer_list>
#include <string_view>

namespace tools::picture {

// "RRGGBB" to a colour.
engine::Color hex_colour(std::string_view rrggbb);

class Sketch {
public:
    // Colour 0 of the palette is the background that the canvas starts with.
    Sketch(float width, float height, int pixels_wide, std::initializer_list<std::string_view> palette);

    int fill(Ring const& ring, int colour) { return canvas.fill(ring, colour); }
    int fill(std::vector<Ring> const& rings, int colour) { return canvas.fill(rings, colour); }
    int fill_over(Ring const& ring, int colour, int over) { return canvas.fill_over(ring, colour, over); }
    // Mirrored about the vertical line x = axis.
    static Ring mirrored(Ring ring, float axis);
    void decorate(std::string_view rrggbb, Stroke stroke);

    PictureSource finish();

    float width, height;
    RegionCanvas canvas;
    std::vector<engine::Color> palette;
    std::vector<DecorationRun> decorations;
    TraceOptions trace;
    Precision precision = Precision::Half;
    engine::Color line_colour;
    bool is_pic = false;
};

} // namespace tools::picture
