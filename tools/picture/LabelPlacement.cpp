/*
 * Searches for the roomiest point of a region by covering the outline's box with square cells and
 * splitting those that might still beat the best point found. The signed distance scores each cell
 * centre, and no point of a cell can score higher than its centre's distance plus half the cell's
 * diagonal. The winning distance is the radius from which a label size is worked out.
 */
#include "tools/picture/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace tools::picture {

using engine::Vec2;

// Each edge updates both the inside flag and the nearest squared distance, so one square root at
// the end is enough. With no edges the result is minus infinity.
float signed_edge_distance(std::span<Ring const> rings, Vec2 p)
{
    bool inside = false;
    float best = std::numeric_limits<float>::infinity();
    for (auto const& ring : rings) {
        size_t n = ring.size();
        for (size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++) {
            Vec2 a = ring[i], b = ring[j];
            // Comparing with > on both ends counts a vertex shared by two edges once. It also
            // skips horizontal edges, so the division by b.y - a.y never meets zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            Vec2 d = b - a, q = p - a;
            float len2 = d.sqr_length();
            // Clamping keeps the nearest point on the segment instead of its endless line. A
            // zero-length edge is measured from its one point.
            float t = len2 > 0 ? std::clamp(Vec2::dot(q, d) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, (q - d * t).sqr_length());
        }
    }
    float dist = std::sqrt(best);
    return inside ? dist : -dist;
}

LabelSpot find_label_spot(std::span<Ring const> rings, float precision)
{
    if (rings.empty() || rings[0].size() < 3)
        return {};
    Vec2 lo = rings[0][0], hi = lo;
    for (Vec2 p : rings[0]) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float const w = hi.x - lo.x, h = hi.y - lo.y;
    // The shorter side sets the cell size, so a 400 x 100 box starts as four cells of 100. A flat
    // box has no interior and returns radius 0.
    float const cell = std::min(w, h);
    if (cell <= 0)
        return {lo, 0};
    // The floor of one ten-thousandth of the longer side lets the search finish even when the
    // caller passes zero.
    precision = std::max(precision, std::max(w, h) * 1e-4f);

    struct Cell {
        Vec2 c;
        float half;
        float d;
        float best_possible;
    };
    auto make = [&](Vec2 c, float half) {
        float d = signed_edge_distance(rings, c);
        return Cell{c, half, d, d + half * 1.41421356f};
    };
    // Puts the highest bound on top, so the most promising cell is split first.
    auto cmp = [](Cell const& a, Cell const& b) { return a.best_possible < b.best_possible; };
    std::priority_queue<Cell, std::vector<Cell>, decltype(cmp)> queue(cmp);

    float const half = cell / 2;
    for (float x = lo.x; x < hi.x; x += cell) {
        for (float y = lo.y; y < hi.y; y += cell)
            queue.push(make({x + half, y + half}, half));
    }

    // Start from the area centroid of the outline; it is a good first guess for round shapes.
    Vec2 centroid{};
    double area = 0, cx = 0, cy = 0;
    auto const& outer = rings[0];
    for (size_t i = 0, j = outer.size() - 1; i < outer.size(); j = i++) {
        double f = double(outer[j].x) * outer[i].y - double(outer[i].x) * outer[j].y;
        cx += (double(outer[j].x) + outer[i].x) * f;
        cy += (double(outer[j].y) + outer[i].y) * f;
        // The sum of f is twice the signed area and a centroid divides by six times the area,
        // hence the factor 3. The sign cancels, so either winding works.
        area += f * 3;
    }
    centroid = area != 0 ? Vec2{float(cx / area), float(cy / area)} : outer[0];
    Cell best = make(centroid, 0);
    Cell box_centre = make({lo.x + w / 2, lo.y + h / 2}, 0);
    if (box_centre.d > best.d)
        best = box_centre;

    int budget = 20000; // a hard stop for pathological shapes
    while (!queue.empty() && budget-- > 0) {
        Cell c = queue.top();
        queue.pop();
        if (c.d > best.d)
            best = c;
        // A cell that cannot improve the best by more than the precision is dropped unsplit, which
        // is how the queue drains.
        if (c.best_possible - best.d <= precision)
            continue;
        float q = c.half / 2;
        queue.push(make({c.c.x - q, c.c.y - q}, q));
        queue.push(make({c.c.x + q, c.c.y - q}, q));
        queue.push(make({c.c.x - q, c.c.y + q}, q));
        queue.push(make({c.c.x + q, c.c.y + q}, q));
    }
    return {best.c, std::max(0.0f, best.d)};
}

float label_size_for(float radius, int digits)
{
    // Visible glyphs are about 0.625 of their square cell wide and 0.8 high; the number's box
    // should reach about 85 % of the way to the edge.
    float const w = 0.625f * float(std::max(1, digits));
    // Sets half the diagonal of the number's box to 0.85 of the radius, hence 1.7. Radius 10 with
    // one digit gives 17 / 1.015 = 16.7, and a label size of about 41.9.
    float const glyph = 1.7f * radius / std::sqrt(w * w + 0.64f);
    return glyph / 0.4f;
}

} // namespace tools::picture
