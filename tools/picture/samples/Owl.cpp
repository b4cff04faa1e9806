// An owl on a branch under the moon: rows of scalloped breast feathers, round eyes in rings,
// ear tufts, wings, leaves and a starry sky.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

// Layers the owl over the night sky and the branch, with wings and tufts painted before the body
// so that it covers their inner parts. Most of the owl is placed relative to o, but the tufts and
// the height of the claws are absolute, so moving o means moving those too. The breast scallops
// are tested point by point on the canvas, while the other shapes are filled as outlines. The enum
// order must match the palette order.
SampleDrawing draw_owl()
{
    enum {
        Night,
        NightLight,
        Moon,
        Star,
        Branch,
        BranchDark,
        Leaf,
        LeafLight,
        Feather,
        FeatherDark,
        Breast,
        BreastDark,
        Face,
        EyeRing,
        Iris,
        Pupil,
        Beak,
        Claw,
        Wing
    };
    Sketch s(1000, 1000, 1800,
             {"27315c", "35427a", "f6eec2", "ffe07a", "7a5238", "5e3d28", "5f9e58", "8cc47a", "9a6b4a", "7b5238",
              "f1dcc0", "ddbf9c", "e8cfae", "f2a93b", "f7d24a", "2a2226", "e8893a", "5a4a3a", "6e4a34"});

    s.fill(circle({780, 800}, 185, 240), NightLight);
    s.fill(circle({780, 800}, 120, 160), Moon);
    Vec2 const stars[] = {{90, 740},  {200, 900}, {130, 560}, {300, 640}, {420, 930}, {560, 880},
                          {940, 520}, {860, 420}, {640, 600}, {40, 420},  {960, 960}, {250, 470}};
    // The outer radius cycles through 14, 18 and 22, and each star is turned 23 degrees further,
    // so neighbours in the list differ.
    for (size_t i = 0; i < std::size(stars); ++i)
        s.fill(star(stars[i], 14 + float(i % 3) * 4, 7, 5, float(i) * 23), Star);

    // Branch with leaves.
    s.fill(band(bezier({0, 200}, {300, 240}, {700, 170}, {1000, 230}, 40), 60), Branch);
    s.fill(band(bezier({760, 200}, {820, 260}, {880, 300}, {960, 320}, 16), 26), BranchDark);
    for (int i = 0; i < 7; ++i) {
        Vec2 base{90 + i * 140.0f, 205 + 12 * std::sin(i * 1.3f)};
        // Leaves alternate between hanging below the branch for even i and rising above it for odd
        // i.
        float side = i % 2 ? 1.0f : -1.0f;
        s.fill(petal(base, base + Vec2{50, side * 120}, 60), i % 3 ? Leaf : LeafLight);
    }

    Vec2 const o{480, 470};
    // Tufts, wings, body.
    s.fill(Ring{{330, 700}, {360, 820}, {420, 730}}, FeatherDark);
    s.fill(Ring{{630, 700}, {600, 820}, {540, 730}}, FeatherDark);
    s.fill(petal(o + Vec2{-150, 140}, o + Vec2{-190, -220}, 120), Wing);
    s.fill(petal(o + Vec2{150, 140}, o + Vec2{190, -220}, 120), Wing);
    s.fill(ellipse(o, {180, 250}), Feather);
    s.fill(ellipse(o + Vec2{0, 220}, {165, 130}), Feather);
    // Breast with rows of scalloped feathers.
    s.fill(ellipse(o + Vec2{0, -40}, {120, 175}), Breast);
    float const tile = 18;
    int row = 0;
    // Rows run from y 580 down towards 255, the bottom of the breast. Odd rows shift by half the
    // spacing of 36, so their scallops sit between those of the rows beside them.
    for (float y = o.y + 110; y > o.y - 215; y -= tile * 1.3f, ++row) {
        float offset = row % 2 ? tile : 0;
        s.canvas.fill_where(
            {o.x - 130, y - tile}, {o.x + 130, y + tile},
            [=](Vec2 p) {
                Vec2 d = p - (o + Vec2{0, -40});
                // Clips the scallops to the breast; the centre and the radii 120 and 175 must
                // match the ellipse filled above.
                if ((d.x * d.x) / (120.0f * 120) + (d.y * d.y) / (175.0f * 175) > 1)
                    return false;
                // Finds the nearest scallop centre in this row. For p.x = 500 an even row gives
                // 516 and an odd row 498.
                float xc = std::round((p.x - o.x - offset) / (2 * tile)) * (2 * tile) + o.x + offset;
                float dx = p.x - xc, dy = p.y - y;
                // Keeps the lower half of a disc of radius about 16.7, less than the row step of
                // 23.4, so the rows never overlap.
                return dy <= 0 && dx * dx + dy * dy <= tile * tile * 0.86f;
            },
            row % 2 ? BreastDark : Breast);
    }
    // Face disc, eyes, beak.
    s.fill(ellipse(o + Vec2{-62, 230}, {78, 74}), Face);
    s.fill(ellipse(o + Vec2{62, 230}, {78, 74}), Face);
    for (int side = -1; side <= 1; side += 2) {
        Vec2 e = o + Vec2{side * 62.0f, 232};
        s.fill(circle(e, 56, 96), EyeRing);
        s.fill(circle(e, 42, 96), Iris);
        s.fill(circle(e, 22, 64), Pupil);
        // The highlight has the same offset in both eyes, as from one light, and stays inside the
        // pupil: its far edge is about 19 from the centre, against 22.
        s.fill(circle(e + Vec2{8, 9}, 7, 24), Moon);
    }
    s.fill(Ring{{o.x - 18, o.y + 190}, {o.x + 18, o.y + 190}, {o.x, o.y + 140}}, Beak);
    // Claws on the branch.
    for (int side = -1; side <= 1; side += 2) {
        // Toes are 18 wide at a step of 20, so a gap of 2 separates them.
        for (int k = 0; k < 3; ++k)
            s.fill(ellipse({o.x + side * 50.0f + (k - 1) * 20.0f, 222}, {9, 22}), Claw);
    }
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
