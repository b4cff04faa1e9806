#pragma once
// Where a block's number goes: the point inside the region farthest from its edge (outline and
// holes), found by refining square cells best-first, and the label size that fits there.

#include "tools/picture/Triangulate.h"

#include <span>

namespace tools::picture {

struct LabelSpot {
    engine::Vec2 centre;
    float radius = 0; // distance from the centre to the nearest edge
};

// `precision` is how close to the true farthest point the search stops (in the rings' units).
LabelSpot find_label_spot(std::span<Ring const> rings, float precision);

// Signed distance to the region's edge, positive inside (even-odd over all rings).
float signed_edge_distance(std::span<Ring const> rings, engine::Vec2 p);

// The label size y that a number of `digits` digits centred in a circle of `radius` fits.
// The scene builder draws digit glyphs of side 0.4 x the label size.
float label_size_for(float radius, int digits);

} // namespace tools::picture
