// A swallowtail-like butterfly over a meadow of daisies: the wings are cut into cells by their
// veins, with a dark rim of pale spots; antennae are decorations.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

// Paints back to front through one Sketch, since later fills cover earlier ones: meadow, daisies,
// wings, body, and antennae as decorations at the end. Each wing is a radius given as a function
// of the angle at the root. One nested loop uses these functions for both sides and both wings,
// testing canvas points to fill rims and cells, and placing the spots directly on the curve.
SampleDrawing draw_butterfly()
{
    // The values index the colour list passed to Sketch, so both orders must match: Rim is 3 and
    // picks the fourth colour.
    enum { Sky, Meadow, MeadowDark, Rim, Spot, WingA, WingB, WingC, WingD, Body, Eye, Daisy, DaisyHeart, Stem };
    Sketch s(1000, 1000, 1800,
             {"e4f1f7", "a8d5a0", "8cc187", "2f2a3a", "fff6d8", "f3a03c", "f7c948", "e66b4d", "58a8d8", "3f3446",
              "f7f2e6", "ffffff", "f3c33a", "5a9a4e"});

    s.fill(polar(
               {500, -1400}, [](float a) { return 1650 + 20 * std::sin(a * 14); }, 360),
           Meadow);
    s.fill(polar(
               {200, -1500}, [](float a) { return 1640 + 15 * std::sin(a * 11 + 1); }, 360),
           MeadowDark);
    Random rnd(9);
    for (int i = 0; i < 9; ++i) {
        // A flower stands at most 180 high and its stem runs 200 down, so the cut end stays below
        // the canvas.
        Vec2 f{60 + i * 110.0f + rnd.uniform(-20, 20), 120 + rnd.uniform(-40, 60)};
        s.fill(band({f + Vec2{0, -200}, f}, 8), Stem);
        for (int k = 0; k < 10; ++k) {
            float a = k * 36.0f * engine::kDeg2Rad;
            s.fill(petal(f, f + Vec2{std::cos(a), std::sin(a)} * 44, 20, 16), Daisy);
        }
        s.fill(circle(f, 13, 32), DaisyHeart);
    }

    Vec2 const root{500, 560};
    // One side's wings as closed curves around the root (mirrored for the other side).
    auto upper = [&](float a) {
        // a from the root: the upper wing spans roughly 15 to 95 degrees.
        float t = (a - 0.2f) / 1.5f;
        // Rounding can make sin(pi * t) slightly negative at t = 1, and pow of a negative base
        // with a fractional exponent is NaN, hence the max. Halfway, at a = 0.95, the radius is 40
        // + 360 * 0.925 = 373.
        return t < 0 || t > 1
                   ? 40.0f
                   : 40 + 360 * std::pow(std::max(0.0f, std::sin(engine::kPi * t)), 0.7f) * (0.8f + 0.25f * t);
    };
    auto lower = [&](float a) {
        float t = (a + 1.45f) / 1.4f; // about -83 to -3 degrees
        return t < 0 || t > 1
                   ? 30.0f
                   : 30 + 270 * std::pow(std::max(0.0f, std::sin(engine::kPi * t)), 0.8f) * (1.1f - 0.3f * t);
    };
    for (int side = 0; side < 2; ++side) {
        float mirror = side == 0 ? 1.0f : -1.0f;
        // Flips the left side onto the right so one set of angles serves both: (600, 660) on side
        // 0 and (400, 660) on side 1 both become (100, 100).
        auto to_local = [&](Vec2 p) { return Vec2{(p.x - root.x) * mirror, p.y - root.y}; };
        for (int wing = 0; wing < 2; ++wing) {
            auto radius = [&](float a) { return wing == 0 ? upper(a) : lower(a); };
            // Rim, then cells between veins, then spots on the rim.
            s.canvas.fill_where(
                {0, 150}, {1000, 1000},
                [&](Vec2 p) {
                    Vec2 q = to_local(p);
                    return q.x > 0 && q.length() < radius(std::atan2(q.y, q.x));
                },
                Rim);
            int const cells = wing == 0 ? 5 : 4;
            // Repeats the angle spans built into upper and lower (0.2 plus 1.5, -1.45 plus 1.4);
            // change them together or cells and spots slide off the wings.
            float const a0 = wing == 0 ? 0.2f : -1.45f, a1 = wing == 0 ? 1.7f : -0.05f;
            for (int k = 0; k < cells; ++k) {
                float from = a0 + (a1 - a0) * k / cells, to = a0 + (a1 - a0) * (k + 1) / cells;
                int colour = wing == 0 ? (k % 2 ? WingA : WingB) : (k % 2 ? WingC : WingD);
                s.canvas.fill_where(
                    {0, 150}, {1000, 1000},
                    [&, from, to](Vec2 p) {
                        Vec2 q = to_local(p);
                        float a = std::atan2(q.y, q.x), r = q.length();
                        // An angle of 5 / r is an arc of 5 at any distance, so veins keep an even
                        // width of 10 between cells. The max avoids dividing by zero at the root.
                        float gap = 5.0f / std::max(r, 1.0f);
                        // Starting beyond 45 keeps the upper cells clear of the lower wing's rim,
                        // which is filled later and reaches 30 outside its own span.
                        return q.x > 0 && a > from + gap && a < to - gap && r > 45 && r < radius(a) * 0.8f;
                    },
                    colour);
            }
            for (int k = 0; k < 7; ++k) {
                float a = a0 + (a1 - a0) * (k + 0.5f) / 7;
                // Cells stop at 0.8 of the radius, so 0.9 centres the spots in the rim: for 373,
                // cells end at 298 and the spot sits at 336.
                float r = radius(a) * 0.9f;
                Vec2 q{std::cos(a) * r, std::sin(a) * r};
                s.fill(circle(root + Vec2{q.x * mirror, q.y}, r * 0.045f + 5, 24), Spot);
            }
        }
    }
    // The body.
    s.fill(ellipse({500, 420}, {20, 150}), Body);
    // Overlaps the ellipse below and the head above, all in one colour, so the three read as a
    // single body covering the wings' inner edges.
    s.fill(ellipse({500, 600}, {26, 55}), Body);
    s.fill(circle({500, 675}, 26, 48), Body);
    s.fill(circle({486, 685}, 7, 20), Eye);
    s.fill(circle({514, 685}, 7, 20), Eye);
    s.decorate("2f2a3a", {bezier({494, 698}, {489, 740}, {482, 775}, {476, 805}, 16), false, 4});
    s.decorate("2f2a3a", {bezier({506, 698}, {511, 740}, {518, 775}, {524, 805}, 16), false, 4});
    s.decorate("2f2a3a", {circle({475, 810}, 5, 16), true, 5});
    s.decorate("2f2a3a", {circle({525, 810}, 5, 16), true, 5});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
