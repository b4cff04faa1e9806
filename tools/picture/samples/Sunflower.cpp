// A sunflower against a summer sky: two rings of petals around a disc of seeds laid out on a
// golden-angle spiral, leaves on the stem and rolling hills.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

// Paints from back to front: sky stripes, hills, stem and leaves, two rings of petals, the disc
// with its seeds, and last the bee. Later shapes hide the rough ends of earlier ones, so moving a
// block of calls changes what is visible. The flower parts are all placed from the centre c, and
// the bee's from b, so either can be shifted by changing one point.
SampleDrawing draw_sunflower()
{
    enum {
        Sky,
        SkyLight,
        Hill,
        HillDark,
        Stem,
        Leaf,
        LeafDark,
        PetalBack,
        Petal,
        Disc,
        SeedDark,
        SeedLight,
        Bee,
        BeeStripe,
        Wing
    };
    Sketch s(1000, 1000, 1400,
             {"a9d8f0", "cdeaf7", "9fcf6a", "7fb556", "4e8a3c", "6fb04f", "588f3e", "f0a830", "fcd035", "7a4a26",
              "5b361c", "9a6434", "f6c94a", "3a3030", "eef6fb"});

    for (int i = 0; i < 3; ++i)
        s.fill(rect({0, 760.0f + i * 90}, {1000, 805.0f + i * 90}), SkyLight);
    // Hills are the tops of large circles centred below the picture: this one peaks at 560 - 250 =
    // 310.
    s.fill(polar(
               {200, -250}, [](float) { return 560.0f; }, 180),
           Hill);
    s.fill(polar(
               {850, -300}, [](float) { return 560.0f; }, 180),
           HillDark);

    Vec2 const c{520, 600};
    s.fill(band(bezier({520, 0}, {500, 200}, {540, 380}, {520, 560}), 34), Stem);
    s.fill(petal({515, 230}, {300, 360}, 120), Leaf);
    s.fill(petal({525, 330}, {760, 420}, 110), LeafDark);
    s.fill(petal({512, 120}, {690, 170}, 90), Leaf);

    // The back ring is turned by 10 degrees, half the 20 degree step, so its longer petals show
    // between the front ones. Both rings start 120 from the centre, and the disc of radius 150
    // covers their roots.
    for (int i = 0; i < 18; ++i) {
        float a = (10.0f + i * 20.0f) * engine::kDeg2Rad;
        Vec2 dir{std::cos(a), std::sin(a)};
        s.fill(petal(c + dir * 120, c + dir * 330, 92), PetalBack);
    }
    for (int i = 0; i < 18; ++i) {
        float a = (i * 20.0f) * engine::kDeg2Rad;
        Vec2 dir{std::cos(a), std::sin(a)};
        s.fill(petal(c + dir * 120, c + dir * 300, 86), Petal);
    }
    s.fill(circle(c, 150, 160), Disc);
    // Seeds on a golden-angle spiral, in two browns.
    float const golden = engine::kPi * (3 - std::sqrt(5.0f));
    for (int i = 1; i < 120; ++i) {
        // The square root gives each seed the same share of area, so the spiral is as dense at the
        // rim as in the middle. Seed 116 lies at about 135.7; seed 117 would pass 136 and ends the
        // loop.
        float r = 12.6f * std::sqrt(float(i));
        if (r > 136)
            break;
        float a = float(i) * golden;
        s.fill(circle(c + Vec2{std::cos(a), std::sin(a)} * r, 5.6f + r * 0.022f, 20), i % 2 ? SeedDark : SeedLight);
    }

    // A bee with a striped body and two wings.
    Vec2 b{180, 560};
    s.fill(ellipse(b + Vec2{-12, 42}, {30, 42}, -20), Wing);
    s.fill(ellipse(b + Vec2{24, 40}, {26, 38}, 25), Wing);
    int body = s.fill(ellipse(b, {56, 36}), Bee);
    // The stripes reach 40 above and below the centre, past the body's 36, so they are filled over
    // the body shape instead of freely.
    for (int k = 0; k < 3; ++k)
        s.fill_over(rect({b.x - 34 + k * 26.0f, b.y - 40}, {b.x - 20 + k * 26.0f, b.y + 40}), BeeStripe, body);
    s.fill(circle(b + Vec2{62, 4}, 20), BeeStripe);
    s.decorate("3a3030",
               {bezier(b + Vec2{72, 20}, b + Vec2{80, 45}, b + Vec2{95, 55}, b + Vec2{105, 52}, 10), false, 4});
    s.decorate("3a3030",
               {bezier(b + Vec2{66, 22}, b + Vec2{66, 50}, b + Vec2{75, 65}, b + Vec2{85, 68}, 10), false, 4});
    s.decorate("ffffff",
               {bezier(b + Vec2{-70, -20}, b + Vec2{-150, -60}, b + Vec2{-120, 60}, b + Vec2{-200, 40}, 24), false, 3});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
