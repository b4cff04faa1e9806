#pragma once
// Polygon triangulation for the picture writer: ear clipping with hole bridging. The first ring
// is the outline, the others are holes; either winding is accepted. The returned indices point
// into the rings' points taken in order (ring 0's points, then ring 1's, ...), three per
// triangle, counter-clockwise with y up. Damaged input (self-touching rings, holes that cross
// the outline) still yields triangles and never loops forever; they may then overlap.

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tools::picture {

using Ring = std::vector<engine::Vec2>;

std::vector<uint32_t> triangulate(std::span<Ring const> rings);

// Twice the signed area (positive counter-clockwise).
double signed_area2(Ring const& ring);
double ring_area(Ring const& ring);

} // namespace tools::picture
