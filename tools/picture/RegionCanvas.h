#pragma once
// RegionCanvas: draws a picture as overlapping filled shapes, painter's order, on a raster of
// shape ids, and then traces it into the writer's regions: every connected piece of a shape
// left visible becomes one block, its outline and holes smoothed and simplified, and every
// boundary becomes a stroke of the line art, drawn once. So pictures are authored like
// drawings while the blocks never overlap. Pieces of one shape that touch only at a corner are
// joined into one block (that keeps every outline simple): give each square of a chequer its
// own shape.

#include "tools/picture/PictureWriter.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tools::picture {

struct TraceOptions {
    float line_width = 2.5f;   // picture units
    int smoothing_passes = 2;  // of the traced pixel staircase
    float tolerance_px = 0.6f; // Douglas-Peucker tolerance in pixels
    int min_area_px = 24;      // smaller pieces are merged into a neighbour
};

struct TracedPicture {
    std::vector<Region> regions;
    std::vector<Stroke> outlines;
};

class RegionCanvas {
public:
    // A canvas over the picture rectangle (0, 0)-(width, height), y up, `pixels_wide` pixels
    // across; the whole canvas starts as one background shape of colour `background`.
    RegionCanvas(float width, float height, int pixels_wide, int background);

    // Fills the rings (even-odd) with a new shape of palette colour `colour`; returns its id.
    int fill(std::span<Ring const> rings, int colour);
    int fill(Ring const& ring, int colour) { return fill(std::span<Ring const>(&ring, 1), colour); }
    // The same, but only over the pixels that still show shape `over` (stripes on a body).
    int fill_over(std::span<Ring const> rings, int colour, int over);
    int fill_over(Ring const& ring, int colour, int over)
    {
        return fill_over(std::span<Ring const>(&ring, 1), colour, over);
    }
    // A new shape covering the points of the box where `inside` holds.
    int fill_where(engine::Vec2 lo, engine::Vec2 hi, std::function<bool(engine::Vec2)> const& inside, int colour);
    // `count` new shapes at once: each point of the box takes the shape of cell_at(point) (0 to
    // count - 1; -1 leaves the point as it is). Returns the first new shape; cell k is
    // that + k, coloured colour_of(k).
    int fill_cells(engine::Vec2 lo, engine::Vec2 hi, int count, std::function<int(engine::Vec2)> const& cell_at,
                   std::function<int(int)> const& colour_of);
    // Adds to an existing shape instead of making a new one.
    void fill_into(int shape, std::span<Ring const> rings);

    TracedPicture trace(TraceOptions const& options);

    int pixels_wide() const { return m_w; }
    int pixels_high() const { return m_h; }
    // Shape and colour at a pixel (row 0 at the top).
    int shape_at(int x, int y) const { return int(m_ids[size_t(y) * m_w + x]); }
    int colour_of(int shape) const { return m_colours[size_t(shape)]; }
    int shape_count() const { return int(m_colours.size()); }
    // The picture point at a pixel's centre.
    engine::Vec2 point_of(int x, int y) const { return {(x + 0.5f) * m_sx, (m_h - y - 0.5f) * m_sy}; }

private:
    void scan_fill(std::span<Ring const> rings, uint32_t id, int64_t over = -1);

    float m_width, m_height;
    int m_w, m_h;
    float m_sx, m_sy; // picture units per pixel
    std::vector<uint32_t> m_ids;
    std::vector<int> m_colours;
};

} // namespace tools::picture
