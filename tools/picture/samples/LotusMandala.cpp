// A lotus mandala: rings of pointed petals, each with a lighter petal inside, bands of beads
// and segments around a flower at the centre, with quarter-circle fans in the corners.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

// Builds the mandala from the rim to the centre, because the discs drawn between the rings cover
// the inner ends of the petals before them and form the ground for the next band. Positions around
// the centre come from at(), which turns a radius and an angle in degrees into a point. Colours
// alternate by the parity of the loop index, and the rings around the centre have even counts, so
// the pattern also alternates where a ring closes. The enum order must match the palette order.
SampleDrawing draw_lotus_mandala()
{
    enum {
        Paper,
        Teal,
        TealLight,
        Coral,
        CoralLight,
        Plum,
        PlumLight,
        Gold,
        GoldLight,
        Sage,
        SageLight,
        Cream,
        Ink,
        Sky
    };
    Sketch s(1000, 1000, 2048,
             {"fbf6ec", "2b8c8c", "7cc8c0", "e9735f", "f6b3a2", "7d4e8c", "c3a1d6", "e8b53c", "f6dc8e", "7fa36b",
              "bcd6a6", "fff4dc", "3d3350", "9cc9e8"});
    Vec2 const c{500, 500};
    auto at = [&](float r, float deg) {
        return c + Vec2{std::cos(deg * engine::kDeg2Rad), std::sin(deg * engine::kDeg2Rad)} * r;
    };

    // Corner fans.
    Vec2 corners[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    // The corners are listed so that a quarter turn per step points the fan into the picture:
    // corner 1 at (1000, 0) covers 90 to 180 degrees.
    for (int k = 0; k < 4; ++k) {
        float base = 90.0f * k;
        for (int band = 0; band < 3; ++band) {
            float r0 = 60.0f + band * 50, r1 = r0 + 46;
            // The bands get 3, 5 and 7 pieces, so the pieces stay of similar length as the radius
            // grows. The outermost reaches 206, about 501 from the centre, which clears the petal
            // tips at 478.
            int pieces = 3 + band * 2;
            for (int i = 0; i < pieces; ++i) {
                float a0 = base + 90.0f * i / pieces, a1 = base + 90.0f * (i + 1) / pieces;
                s.fill(ring_sector(corners[k], r0, r1, a0 + 1, a1 - 1, 12), (i + band) % 2 ? Sage : SageLight);
            }
        }
        s.fill(ring_sector(corners[k], 0, 54, base, base + 90, 16), Gold);
    }

    // Outer ring: 24 big petals with inner petals.
    for (int i = 0; i < 24; ++i) {
        float a = i * 15.0f + 7.5f;
        s.fill(petal(at(300, a), at(478, a), 118), i % 2 ? Teal : Plum);
        s.fill(petal(at(330, a), at(448, a), 64), i % 2 ? TealLight : PlumLight);
    }
    for (int i = 0; i < 24; ++i) {
        // These angles lie halfway between those of the big petals, so the gold covers the seams
        // between them.
        float a = i * 15.0f;
        s.fill(petal(at(300, a), at(430, a), 60), Gold);
    }
    // Hides the petal roots between 300 and 330; the light inner petals start right at its edge.
    s.fill(circle(c, 330, 360), Cream);
    for (int i = 0; i < 48; ++i)
        s.fill(circle(at(315, i * 7.5f), 9, 24), i % 2 ? Coral : Gold);
    s.fill(circle(c, 300, 360), Sky);
    for (int i = 0; i < 36; ++i)
        s.fill(ring_sector(c, 276, 296, i * 10.0f + 1, (i + 1) * 10.0f - 1, 8), i % 2 ? Teal : TealLight);

    // Middle ring: 16 petals.
    for (int i = 0; i < 16; ++i) {
        float a = i * 22.5f;
        s.fill(petal(at(150, a), at(272, a), 100), i % 2 ? Coral : Plum);
        s.fill(petal(at(175, a), at(250, a), 52), i % 2 ? CoralLight : PlumLight);
        // The bead sits half a step, 11.25 degrees, past its petal, in the gap before the next
        // one.
        s.fill(circle(at(262, a + 11.25f), 10, 24), GoldLight);
    }
    s.fill(circle(c, 165, 240), Cream);
    for (int i = 0; i < 32; ++i)
        s.fill(ring_sector(c, 148, 162, i * 11.25f + 1, (i + 1) * 11.25f - 1, 6), i % 2 ? Gold : GoldLight);

    // Inner flower.
    for (int i = 0; i < 12; ++i) {
        float a = i * 30.0f + 15;
        s.fill(petal(at(50, a), at(144, a), 64), i % 2 ? Teal : Sage);
        s.fill(petal(at(66, a), at(124, a), 30), i % 2 ? TealLight : SageLight);
    }
    // Covers the petal roots, which start at 50, and stops short of the light petals at 66.
    s.fill(circle(c, 58, 160), Coral);
    for (int i = 0; i < 8; ++i)
        s.fill(circle(at(40, i * 45.0f), 8, 24), GoldLight);
    s.fill(circle(c, 24, 96), Gold);
    s.fill(star(c, 16, 8, 6, 90), Ink);
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
