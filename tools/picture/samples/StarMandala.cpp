// A geometric mandala: interlaced eight-pointed stars, octagons, a sawtooth ring of triangles
// and chequered bands, built from regular shapes only.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_star_mandala()
{
    // Each name is an index into the colour list below, so both must keep the same order and
    // length.
    enum { Ground, Navy, Blue, Azure, Ice, Rust, Orange, Sand, Cream, Olive, Lime, Rose, Berry };
    Sketch s(1000, 1000, 2048,
             {"f1ead8", "22335e", "3a5fa0", "6d9fd6", "cfe2f3", "a8482c", "e88a3a", "f2cf8c", "fff8e8", "6b7d2a",
              "b6cc5a", "e27a8e", "96305a"});
    Vec2 const c{500, 500};
    auto at = [&](float r, float deg) {
        return c + Vec2{std::cos(deg * engine::kDeg2Rad), std::sin(deg * engine::kDeg2Rad)} * r;
    };

    // A frame of triangles round the square.
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < 20; ++i) {
            float t0 = i * 50.0f, t1 = t0 + 50, tm = t0 + 25;
            Ring tri;
            switch (side) {
            case 0:
                tri = {{t0, 0}, {t1, 0}, {tm, 40}};
                break;
            case 1:
                tri = {{1000, t0}, {1000, t1}, {960, tm}};
                break;
            case 2:
                // The last two sides swap t0 and t1 so that all four triangles run round in the
                // same direction.
                tri = {{t1, 1000}, {t0, 1000}, {tm, 960}};
                break;
            default:
                tri = {{0, t1}, {0, t0}, {40, tm}};
                break;
            }
            s.fill(tri, i % 2 ? Rust : Orange);
        }
    }

    for (Vec2 corner : {Vec2{0, 0}, Vec2{1000, 0}, Vec2{1000, 1000}, Vec2{0, 1000}}) {
        Vec2 centre{corner.x ? 930.0f : 70.0f, corner.y ? 930.0f : 70.0f};
        s.fill(regular_polygon(centre, 44, 4, 45), Berry);
        s.fill(star(centre, 30, 13, 8, 0), Sand);
    }
    s.fill(regular_polygon(c, 470, 16, 11.25f), Navy);
    // Sawtooth ring.
    for (int i = 0; i < 32; ++i) {
        float a = i * 11.25f;
        s.fill(Ring{at(400, a), at(400, a + 11.25f), at(452, a + 5.625f)}, i % 2 ? Azure : Ice);
    }
    // The triangles' straight bases dip to 400 * cos(5.625°), about 398, so this circle overlaps
    // them and no Navy shows between.
    s.fill(circle(c, 400, 240), Blue);
    // Two interlaced big stars.
    s.fill(star(c, 395, 250, 8, 0), Sand);
    s.fill(star(c, 395, 250, 8, 22.5f), Cream);
    s.fill(star(c, 300, 250, 8, 0), Orange);
    // Chequered band.
    for (int ring = 0; ring < 2; ++ring) {
        // The rings span 200 to 224 and 224 to 248, just inside the 250 of the stars.
        float r0 = 200.0f + ring * 24, r1 = r0 + 24;
        for (int i = 0; i < 32; ++i)
            s.fill(ring_sector(c, r0, r1, i * 11.25f, (i + 1) * 11.25f, 6), (i + ring) % 2 ? Olive : Lime);
    }
    s.fill(regular_polygon(c, 200, 8, 22.5f), Navy);
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.0f;
        // A medallion reaches at most 150 + 34 = 184 from the centre, within the octagon's flat
        // sides at 200 * cos(22.5°), about 184.8.
        s.fill(regular_polygon(at(150, a), 34, 8, 22.5f), Rose);
        s.fill(regular_polygon(at(150, a), 18, 4, 45), Cream);
    }
    s.fill(star(c, 118, 70, 8, 22.5f), Berry);
    s.fill(regular_polygon(c, 70, 8, 0), Sand);
    for (int i = 0; i < 8; ++i)
        s.fill(Ring{c, at(66, i * 45.0f), at(66, i * 45.0f + 45)}, i % 2 ? Azure : Blue);
    s.fill(circle(c, 24, 64), Rust);
    s.fill(star(c, 16, 7, 8, 0), Cream);
    // Beads between the star points, diamonds inside the pale points.
    for (int i = 0; i < 16; ++i)
        s.fill(circle(at(382, i * 22.5f + 11.25f), 13, 32), i % 2 ? Lime : Rose);
    for (int i = 0; i < 8; ++i)
        s.fill(regular_polygon(at(340, i * 45.0f + 22.5f), 20, 4, i * 45.0f + 22.5f), Berry);
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
