// A bee landed on a pink garden flower, the third page of the garden diary: broad petals with
// a lighter middle around a dotted heart, a bud and leaves on the stems, daisies in the grass
// and the bee's looping flight path (a decoration).

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_garden_bee()
{
    enum {
        Sky,
        Cloud,
        Grass,
        GrassDark,
        Stem,
        Leaf,
        Petal,
        PetalLight,
        Disc,
        Dot,
        Bud,
        Daisy,
        DaisyHeart,
        Bee,
        BeeStripe,
        Wing
    };
    Sketch s(1000, 1000, 1200,
             {"d9eff7", "ffffff", "a5d47e", "86bf62", "4f8f45", "6fb04f", "f27fa8", "f9c3d6", "f4b942", "b8642a",
              "e0578a", "c9b6f0", "ffe27a", "ffdc55", "3a3030", "f2fbff"});

    for (Vec2 c : {Vec2{330, 920}, Vec2{830, 900}}) {
        int cloud = s.fill(ellipse(c, {110, 34}), Cloud);
        for (Ring const& r : {circle(c + Vec2{-30, 26}, 40), circle(c + Vec2{30, 22}, 32)})
            s.canvas.fill_into(cloud, std::span<Ring const>(&r, 1));
    }
    // Grass in two tones with daisies.
    s.fill(polar(
               {500, -1500}, [](float a) { return 1700.0f + 12 * std::sin(a * 30); }, 720),
           Grass);
    s.fill(polar(
               {700, -1650}, [](float a) { return 1740.0f + 10 * std::sin(a * 26 + 2); }, 720),
           GrassDark);
    for (Vec2 f : {Vec2{110, 120}, Vec2{850, 170}, Vec2{930, 60}}) {
        for (int k = 0; k < 8; ++k) {
            float a = k * 45.0f * engine::kDeg2Rad;
            s.fill(petal(f, f + Vec2{std::cos(a), std::sin(a)} * 48, 26, 16), Daisy);
        }
        s.fill(circle(f, 15, 32), DaisyHeart);
    }

    // Stems, leaves and a bud.
    Vec2 const c{460, 520};
    s.fill(band(bezier({470, 0}, {450, 180}, {480, 330}, c, 24), 30), Stem);
    s.fill(band(bezier({455, 120}, {330, 180}, {200, 230}, {150, 330}, 20), 18), Stem);
    s.fill(petal({150, 315}, {105, 450}, 80), Bud);
    s.fill(petal({156, 320}, {215, 400}, 44), Leaf);
    s.fill(petal({468, 200}, {680, 300}, 110), Leaf);
    s.fill(petal({462, 90}, {270, 150}, 100), Leaf);

    // The flower: eight petals, each with a lighter middle, around a dotted heart.
    for (int i = 0; i < 8; ++i) {
        float a = (i * 45.0f + 10) * engine::kDeg2Rad;
        Vec2 dir{std::cos(a), std::sin(a)};
        int p = s.fill(petal(c + dir * 40, c + dir * 300, 170), Petal);
        s.fill_over(petal(c + dir * 90, c + dir * 250, 60), PetalLight, p);
    }
    s.fill(circle(c, 85, 128), Disc);
    for (int i = 0; i < 9; ++i) {
        float a = i * 40.0f * engine::kDeg2Rad;
        s.fill(circle(c + Vec2{std::cos(a), std::sin(a)} * 52, 11, 24), Dot);
    }
    s.fill(circle(c, 20, 40), Dot);

    // The bee on the upper right petal: wings above a striped body, a dark head and a sting.
    Vec2 const b{660, 640};
    float const turn = 18;
    auto posed = [&](Ring ring) { return transformed(std::move(ring), {}, turn, 1, b); };
    s.fill(posed(ellipse(b + Vec2{-20, 70}, {42, 62}, 20)), Wing);
    s.fill(posed(ellipse(b + Vec2{30, 66}, {36, 56}, -15)), Wing);
    s.fill(posed(Ring{{b.x - 80, b.y + 16}, {b.x - 80, b.y - 16}, {b.x - 140, b.y}}), BeeStripe);
    int body = s.fill(posed(ellipse(b, {95, 62})), Bee);
    for (int k = 0; k < 3; ++k)
        s.fill_over(posed(rect({b.x - 62 + k * 42.0f, b.y - 70}, {b.x - 42 + k * 42.0f, b.y + 70})), BeeStripe, body);
    s.fill(posed(circle(b + Vec2{112, 0}, 40)), BeeStripe);
    Vec2 head = transformed({b + Vec2{112, 0}}, {}, turn, 1, b)[0];
    s.decorate("ffffff", {circle(head + Vec2{14, 10}, 8, 16), true, 6});
    s.decorate(
        "3a3030",
        {bezier(head + Vec2{-6, 36}, head + Vec2{-10, 70}, head + Vec2{0, 95}, head + Vec2{20, 105}, 12), false, 5});
    s.decorate(
        "3a3030",
        {bezier(head + Vec2{12, 34}, head + Vec2{22, 62}, head + Vec2{40, 80}, head + Vec2{62, 84}, 12), false, 5});
    // Its flight path, a loop in short dashes.
    Ring path = bezier({40, 560}, {40, 860}, {380, 880}, {520, 830}, 36);
    for (size_t i = 0; i + 2 < path.size(); i += 3)
        s.decorate("8a7f9a", {{path[i], path[i + 1]}, false, 5});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
