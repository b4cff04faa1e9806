#pragma once
// Strokes a polyline into triangles for a line layer: two vertices per point (mitred joins,
// the mitre clamped so sharp corners do not spike) and round caps on open ends.

#include "tools/picture/Triangulate.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tools::picture {

struct TriangleMesh {
    std::vector<engine::Vec2> vertices;
    std::vector<uint32_t> indices;
};

// Appends the stroke of `points` (width in the points' units) to `out`. Fewer than two distinct
// points add nothing.
void stroke_polyline(std::span<engine::Vec2 const> points, bool closed, float width, TriangleMesh& out);

// Douglas-Peucker simplification; a closed ring keeps at least three points.
Ring simplify(Ring const& points, float tolerance, bool closed);

} // namespace tools::picture
