// The garden gate under its rose arch, the last page of the garden diary: a painted picket
// gate between two hedges, roses and leaves climbing the arch, a stone path leading in and the
// garden beyond with a round tree.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_garden_gate()
{
    enum {
        Sky,
        Cloud,
        Far,
        Trunk,
        Crown,
        Hedge,
        HedgeLight,
        Arch,
        Rose,
        RoseHeart,
        Leaf,
        Gate,
        Rail,
        Latch,
        Grass,
        Path,
        Stone,
        Flower
    };
    Sketch s(1000, 1000, 1200,
             {"cfe8f4", "ffffff", "bfe09a", "8a5a3c", "7cc06a", "4f9a4c", "6dba5e", "fbf7ee", "e64f6a", "b8324f",
              "5aa84a", "8cc4da", "5f95b0", "f2c14e", "9fd07a", "eadcc0", "c9b8a0", "f7d24a"});

    for (Vec2 c : {Vec2{160, 900}, Vec2{780, 930}}) {
        int cloud = s.fill(ellipse(c, {100, 30}), Cloud);
        for (Ring const& r : {circle(c + Vec2{-25, 24}, 38), circle(c + Vec2{32, 20}, 30)})
            s.canvas.fill_into(cloud, std::span<Ring const>(&r, 1));
    }

    // The garden beyond the gate: a far lawn and a round tree.
    s.fill(polar(
               {500, -900}, [](float) { return 1390.0f; }, 360),
           Far);
    s.fill(rect({570, 470}, {600, 560}), Trunk);
    s.fill(polar(
               {585, 620}, [](float a) { return 80 + 8 * std::sin(a * 7); }, 144),
           Crown);

    // Hedges on either side, with lighter clumps.
    for (int side = 0; side < 2; ++side) {
        float x0 = side == 0 ? 0 : 720, x1 = side == 0 ? 280 : 1000;
        s.canvas.fill_where(
            {x0, 100}, {x1, 700}, [=](Vec2 p) { return p.y < 600 + 28 * std::sin(p.x / 38 + side); }, Hedge);
        for (Vec2 c : {Vec2{70, 470}, Vec2{200, 330}, Vec2{90, 200}}) {
            Vec2 at = side == 0 ? c : Vec2{1000 - c.x, c.y + 20};
            s.fill(ellipse(at, {60, 40}), HedgeLight);
        }
    }

    // The arch with its posts, and roses and leaves climbing it.
    Vec2 const top{500, 600};
    s.fill(std::vector<Ring>{ring_sector(top, 200, 245, 0, 180, 64), rect({255, 110}, {300, 600}),
                             rect({700, 110}, {745, 600})},
           Arch);
    for (int i = 0; i < 8; ++i) {
        float a = (12 + i * 22.0f) * engine::kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        float la = a + 11 * engine::kDeg2Rad;
        Vec2 ld{std::cos(la), std::sin(la)};
        s.fill(petal(top + ld * 222, top + ld * 300, 44), Leaf);
    }
    for (int i = 0; i < 8; ++i) {
        float a = (12 + i * 22.0f) * engine::kDeg2Rad;
        Vec2 at = top + Vec2{std::cos(a), std::sin(a)} * 222;
        s.fill(polar(
                   at, [](float t) { return 34 + 4 * std::sin(t * 5); }, 60),
               Rose);
        s.fill(circle(at, 14, 32), RoseHeart);
    }
    for (float y : {230.0f, 420.0f}) {
        for (float x : {278.0f, 722.0f}) {
            s.fill(petal({x, y}, {x + (x < 500 ? -60 : 60), y + 50}, 40), Leaf);
            s.fill(polar(
                       {x, y}, [](float t) { return 30 + 4 * std::sin(t * 5); }, 60),
                   Rose);
            s.fill(circle({x, y}, 12, 32), RoseHeart);
        }
    }

    // The gate: three pickets a side, crossed by two rails, and the latch where the sides meet.
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 3; ++k) {
            float x0 = 300 + (side * 3 + k) * (400.0f / 6), x1 = x0 + 400.0f / 6;
            float mid = (x0 + x1) / 2;
            s.fill(Ring{{x0, 120}, {x1, 120}, {x1, 440}, {mid, 480}, {x0, 440}}, Gate);
        }
        float x0 = side == 0 ? 300 : 500, x1 = x0 + 200;
        s.fill(rect({x0 + 4, 180}, {x1 - 4, 220}), Rail);
        s.fill(rect({x0 + 4, 360}, {x1 - 4, 400}), Rail);
    }
    s.fill(rounded_rect({480, 270}, {520, 320}, 8), Latch);

    // The lawn in front and the stone path through the gate.
    s.fill(rect({0, 0}, {1000, 120}), Grass);
    s.fill(Ring{{320, 120}, {680, 120}, {820, 0}, {180, 0}}, Path);
    for (Vec2 st : {Vec2{420, 90}, Vec2{560, 85}, Vec2{330, 35}, Vec2{490, 30}, Vec2{660, 35}})
        s.fill(ellipse(st, {55, 22}), Stone);
    Random rnd(5);
    for (Vec2 f : {Vec2{60, 60}, Vec2{130, 100}, Vec2{870, 95}, Vec2{940, 50}}) {
        float turn = rnd.uniform(0, 1.2f);
        s.fill(polar(
                   f, [=](float a) { return 30 * (0.55f + 0.45f * std::abs(std::cos(2.5f * a + turn))); }, 90),
               f.x < 500 ? Flower : Rose);
        s.fill(circle(f, 10, 24), f.x < 500 ? RoseHeart : Flower);
    }
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
