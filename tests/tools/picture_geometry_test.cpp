/*
 * Checks the geometry helpers behind pictures by measuring what they produce instead of comparing
 * exact triangles. Polygons and strokes are turned into meshes whose total area must match a value
 * worked out by hand or from the rings. Label spots are checked by their distance to the nearest
 * edge. Damaged or empty shapes are included, where the main demand is that the call returns.
 */
#include "tools/picture/LabelPlacement.h"
#include "tools/picture/Shapes.h"
#include "tools/picture/Stroke.h"
#include "tools/picture/Triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace tools::picture;
using engine::Vec2;

namespace {

// Triangle indices count through the rings as one list, outline first and then each hole, so the
// points must be joined in that same order before an index can be looked up.
std::vector<Vec2> flatten(std::vector<Ring> const& rings)
{
    std::vector<Vec2> all;
    for (auto const& r : rings)
        all.insert(all.end(), r.begin(), r.end());
    return all;
}

// Twice the signed area, positive when a, b, c run counter-clockwise with y up. The subtraction is
// done in double so that float rounding does not blur the area comparison.
double triangle_area2(Vec2 a, Vec2 b, Vec2 c)
{
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Sum of the triangles' areas, and whether any winds clockwise.
std::pair<double, bool> mesh_area(std::vector<Vec2> const& pts, std::vector<uint32_t> const& idx)
{
    double sum = 0;
    bool clockwise = false;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        double a = triangle_area2(pts[idx[i]], pts[idx[i + 1]], pts[idx[i + 2]]);
        // The small margin lets triangles of practically zero area pass, since rounding can give
        // them either sign.
        clockwise |= a < -1e-9;
        // Areas are added without their sign, so an overlap raises the sum and a gap lowers it.
        // Signed areas could cancel and hide a flipped triangle.
        sum += std::abs(a) / 2;
    }
    return {sum, clockwise};
}

} // namespace

TEST(Triangulate, CoversPolygonsWithHolesExactly)
{
    using namespace shapes;
    struct Case {
        char const* name;
        std::vector<Ring> rings;
    };
    Ring l_shape{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    Ring comb;
    for (int i = 0; i < 20; ++i) {
        comb.push_back({float(i), 0});
        comb.push_back({float(i) + 0.5f, 5});
    }
    comb.push_back({20, 0});
    comb.push_back({20, -1});
    comb.push_back({0, -1});
    // The points were added along the spikes from left to right and back underneath, which is
    // clockwise. Reversing makes the outline counter-clockwise.
    std::reverse(comb.begin(), comb.end());
    Case const cases[] = {
        {"square", {rect({0, 0}, {2, 2})}},
        {"concave L, clockwise input", {Ring(l_shape.rbegin(), l_shape.rend())}},
        {"star", {star({0, 0}, 5, 2, 7)}},
        {"comb of 20 spikes", {comb}},
        {"collinear points on every side", {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}}},
        {"square with two holes", {rect({0, 0}, {10, 10}), rect({1, 1}, {4, 4}), circle({7, 7}, 2, 40)}},
        {"hole touching the rightmost edge's line", {rect({0, 0}, {10, 10}), rect({5, 4}, {9, 6})}},
        {"holes in one column",
         {rect({0, 0}, {3, 12}), rect({1, 1}, {2, 2}), rect({1, 4}, {2, 5}), rect({1, 7}, {2, 8})}},
        {"annulus of 200 points", {circle({0, 0}, 10, 100), circle({0, 0}, 9, 100)}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto idx = triangulate(c.rings);
        auto pts = flatten(c.rings);
        // The outline minus its holes: the column case gives 36 - 3 * 1 = 33. The clockwise L
        // needs a positive area here as well, because the mesh sum is never negative.
        double expected = ring_area(c.rings[0]);
        for (size_t h = 1; h < c.rings.size(); ++h)
            expected -= ring_area(c.rings[h]);
        auto [area, clockwise] = mesh_area(pts, idx);
        EXPECT_NEAR(area, expected, expected * 1e-5);
        EXPECT_FALSE(clockwise);
        EXPECT_EQ(idx.size() % 3, 0u);
        for (uint32_t i : idx)
            ASSERT_LT(i, pts.size());
    }
}

TEST(Triangulate, DamagedInputTerminates)
{
    // A bow tie crosses itself; a hole crosses the outline; repeated points. Some triangles must
    // come out and nothing may hang.
    std::vector<Ring> bow{{{0, 0}, {2, 2}, {2, 0}, {0, 2}}};
    EXPECT_FALSE(triangulate(bow).empty());
    std::vector<Ring> crossing{shapes::rect({0, 0}, {4, 4}), shapes::rect({3, 1}, {6, 2})};
    EXPECT_FALSE(triangulate(crossing).empty());
    std::vector<Ring> repeats{{{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}};
    EXPECT_FALSE(triangulate(repeats).empty());
    // Three points on one line enclose nothing, so an empty result is as good as any other and
    // only the return of the call matters.
    std::vector<Ring> degenerate{{{0, 0}, {1, 1}, {2, 2}}};
    (void)triangulate(degenerate);
}

TEST(Stroke, CoversTheLineItsWidthWide)
{
    TriangleMesh open;
    stroke_polyline(std::vector<Vec2>{{0, 0}, {10, 0}}, false, 1, open);
    auto [area, clockwise] = mesh_area(open.vertices, open.indices);
    EXPECT_NEAR(area, 10 + engine::kPi * 0.25, 0.05); // body plus two round caps
    EXPECT_FALSE(clockwise);

    TriangleMesh ring;
    stroke_polyline(shapes::rect({0, 0}, {10, 10}), true, 1, ring);
    auto [ring_area_sum, ring_cw] = mesh_area(ring.vertices, ring.indices);
    // The outer edge lies half a width outside, giving a side of 11, and the inner edge half a
    // width inside, giving 9: 121 - 81 = 40.
    EXPECT_NEAR(ring_area_sum, 11 * 11 - 9 * 9, 1e-3); // mitred square corners
    EXPECT_FALSE(ring_cw);
    // One outer and one inner point for each of the four corners; the closed stroke shares them
    // between neighbouring sides.
    EXPECT_EQ(ring.vertices.size(), 8u);

    TriangleMesh nothing;
    // Two equal points give the line no direction and no length, so not even a cap is expected.
    stroke_polyline(std::vector<Vec2>{{1, 1}, {1, 1}}, false, 1, nothing);
    EXPECT_TRUE(nothing.vertices.empty());
}

TEST(Stroke, SimplifyKeepsShapeWithinTolerance)
{
    Ring c = shapes::circle({0, 0}, 100, 400);
    // A chord may stray 0.5 from a circle of radius 100, which allows an angle of about 0.2
    // radians, or some 32 points. The bounds of 20 and 100 leave room around that.
    Ring s = simplify(c, 0.5f, true);
    EXPECT_LT(s.size(), 100u);
    EXPECT_GT(s.size(), 20u);
    EXPECT_NEAR(ring_area(s), ring_area(c), ring_area(c) * 0.01);
    Ring line{{0, 0}, {1, 0.001f}, {2, 0}, {3, 0}};
    // The second point is only 0.001 off the line, well under the tolerance of 0.01, so just the
    // two ends remain.
    EXPECT_EQ(simplify(line, 0.01f, false).size(), 2u);
}

TEST(LabelPlacement, FindsThePointFarthestFromTheEdge)
{
    using namespace shapes;
    std::vector<Ring> square{rect({0, 0}, {4, 4})};
    auto spot = find_label_spot(square, 0.001f);
    EXPECT_NEAR(spot.centre.x, 2, 0.01);
    EXPECT_NEAR(spot.centre.y, 2, 0.01);
    EXPECT_NEAR(spot.radius, 2, 0.01);

    // An L: the centroid lies outside the shape; the label must not.
    std::vector<Ring> l{{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}}};
    spot = find_label_spot(l, 0.001f);
    // The distance is positive inside the shape. Halfway across an arm 2 wide it is 1, so 0.9 is
    // within reach for a correct spot.
    EXPECT_GT(signed_edge_distance(l, spot.centre), 0.9f);

    // A square with a big hole in the middle: the label sits in a corner of the frame, where
    // it is 2 sqrt 2 / (1 + sqrt 2) from both the outline and the hole's corner.
    std::vector<Ring> frame{rect({0, 0}, {10, 10}), rect({2, 2}, {8, 8})};
    spot = find_label_spot(frame, 0.0001f);
    EXPECT_NEAR(spot.radius, 1.1716f, 0.001);
    EXPECT_NEAR(signed_edge_distance(frame, spot.centre), spot.radius, 1e-4);

    // The size shrinks when the second argument grows and scales in proportion to the first.
    EXPECT_GT(label_size_for(1, 1), label_size_for(1, 2));
    EXPECT_NEAR(label_size_for(2, 2), 2 * label_size_for(1, 2), 1e-5);
}
