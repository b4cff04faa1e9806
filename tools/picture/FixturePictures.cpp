/*
 * Builds picture sources as plain data from rectangle and circle rings, with no triangulation or
 * file writing. One picture has a layer of each kind, the other a single block layer that grows
 * with the requested count.
 */
#include "tools/picture/FixturePictures.h"

#include "tools/picture/Shapes.h"

#include <cmath>

namespace tools::picture::fixtures {

using engine::Color;

PictureSource three_squares()
{
    PictureSource p;
    p.palette = {Color::from_bytes(230, 80, 60), Color::from_bytes(70, 140, 220)};
    LayerSource blocks{.name = "blocks", .kind = LayerKind::Block};
    blocks.regions.push_back({{shapes::rect({100, 100}, {300, 300})}, 0});
    // Colours are zero-based palette indices, so 1 is the second entry. The smaller ring lies
    // inside the larger and cuts the hole.
    blocks.regions.push_back({{shapes::rect({400, 100}, {700, 400}), shapes::rect({500, 200}, {600, 300})}, 1});
    blocks.regions.push_back({{shapes::rect({100, 500}, {300, 900})}, 0});
    LayerSource lines{.name = "lines", .kind = LayerKind::Line, .color = Color::from_bytes(40, 40, 40)};
    // Reads the block rings, so it must run before blocks is moved into the picture. The hole gets
    // its own stroke, which makes four.
    for (auto const& r : blocks.regions) {
        for (auto const& ring : r.rings)
            lines.strokes.push_back({ring, true, 6});
    }
    LayerSource deco{.name = "deco", .kind = LayerKind::Decoration};
    deco.runs.push_back({Color::from_bytes(250, 200, 40), {{{{800, 100}, {900, 300}, {800, 500}}, false, 8}}});
    deco.runs.push_back({Color::from_bytes(40, 160, 90), {{shapes::circle({850, 800}, 60, 24), true, 5}}});
    p.layers = {std::move(blocks), std::move(lines), std::move(deco)};
    return p;
}

PictureSource grid_of_squares(int count, int colours, Precision precision)
{
    PictureSource p;
    p.precision = precision;
    // The remainders keep each channel within a byte: red runs from 40 to at most 239, and i = 4
    // gives 40 + 212 % 200 = 52.
    for (int i = 0; i < colours; ++i)
        p.palette.push_back(Color::from_bytes(uint8_t(40 + (i * 53) % 200), uint8_t(60 + (i * 97) % 180),
                                              uint8_t(80 + (i * 31) % 170)));
    // The smallest square grid that holds the count: 10 squares give side 4 and cells of 250
    // units, with the last places left empty.
    int side = int(std::ceil(std::sqrt(double(count))));
    float cell = 1000.0f / float(side);
    LayerSource blocks{.name = "grid", .kind = LayerKind::Block};
    for (int i = 0; i < count; ++i) {
        float x = float(i % side) * cell, y = float(i / side) * cell;
        // A tenth of the cell stays free on each side, so neighbours do not touch: a 250-unit cell
        // holds a square from 25 to 225. The remainder needs at least one colour.
        blocks.regions.push_back(
            {{shapes::rect({x + cell * 0.1f, y + cell * 0.1f}, {x + cell * 0.9f, y + cell * 0.9f})}, i % colours});
    }
    p.layers.push_back(std::move(blocks));
    return p;
}

} // namespace tools::picture::fixtures
