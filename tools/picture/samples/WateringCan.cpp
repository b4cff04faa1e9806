// A watering can tipped over the vegetable bed, the second page of the garden diary: drops
// fall from its rose onto a row of sprouts, a flowering hedge behind, the sun and a cloud.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_watering_can()
{
    enum {
        Sky,
        Cloud,
        Sun,
        Hedge,
        HedgeLight,
        Blossom,
        BlossomHeart,
        Soil,
        Furrow,
        Stone,
        Sprout,
        SproutLight,
        Can,
        CanDark,
        CanBand,
        Rose,
        Water
    };
    Sketch s(1000, 1000, 1200,
             {"cde9f5", "ffffff", "ffd35c", "4f9a4c", "6fbf5e", "f6a5c0", "fff1a8", "8a5a3c", "a8754f", "c9b8a6",
              "5aa84a", "8fd46a", "5fa8c8", "3f7f9f", "f2c14e", "e0a84a", "bfe8fb"});

    // A cloud as one block: the union of a few ellipses.
    auto cloud = [&](Vec2 c, float size) {
        Vec2 const parts[] = {{0, 0}, {-0.55f, -0.15f}, {0.55f, -0.2f}, {-0.15f, 0.35f}, {0.3f, 0.25f}};
        float const radii[] = {0.55f, 0.4f, 0.38f, 0.42f, 0.36f};
        s.canvas.fill_where(
            c - Vec2{size * 1.2f, size * 0.8f}, c + Vec2{size * 1.2f, size * 0.8f},
            [=](Vec2 p) {
                for (int i = 0; i < 5; ++i) {
                    Vec2 d = p - (c + parts[i] * size);
                    if (d.x * d.x * 0.6f + d.y * d.y < radii[i] * radii[i] * size * size)
                        return true;
                }
                return false;
            },
            Cloud);
    };
    s.fill(circle({130, 870}, 85), Sun);
    cloud({760, 860}, 130);

    // The hedge with a few lighter clumps and blossoms on it.
    s.fill(polar(
               {500, -1300}, [](float a) { return 1760.0f + 22 * std::sin(a * 40); }, 720),
           Hedge);
    for (Vec2 c : {Vec2{90, 400}, Vec2{330, 420}, Vec2{600, 410}, Vec2{880, 400}})
        s.fill(ellipse(c, {85, 45}), HedgeLight);
    for (Vec2 f : {Vec2{200, 380}, Vec2{610, 350}, Vec2{720, 370}, Vec2{950, 440}}) {
        s.fill(polar(
                   f, [](float a) { return 30 * (0.55f + 0.45f * std::abs(std::cos(2.5f * a))); }, 90),
               Blossom);
        s.fill(circle(f, 10, 24), BlossomHeart);
    }

    // The bed: soil with two raised rows, stones, and sprouts along the back row.
    s.fill(rect({0, 0}, {1000, 290}), Soil);
    s.fill(rounded_rect({30, 170}, {970, 240}, 30), Furrow);
    s.fill(rounded_rect({30, 40}, {970, 110}, 30), Furrow);
    for (Vec2 st : {Vec2{120, 140}, Vec2{420, 135}, Vec2{700, 145}})
        s.fill(ellipse(st, {34, 16}, 8), Stone);
    for (int i = 0; i < 4; ++i) {
        Vec2 b{610 + i * 110.0f, 215};
        float lean = (i % 2 ? 8.0f : -8.0f);
        s.fill(band(bezier(b, b + Vec2{lean, 20}, b + Vec2{-lean, 40}, b + Vec2{0, 62}, 12), 11), Sprout);
        s.fill(petal(b + Vec2{-3, 60}, b + Vec2{-46, 84}, 36), i % 2 ? Sprout : SproutLight);
        s.fill(petal(b + Vec2{3, 60}, b + Vec2{46, 88}, 36), i % 2 ? SproutLight : Sprout);
    }
    // Lettuces on the front row.
    for (float x : {150.0f, 330.0f, 510.0f}) {
        s.fill(polar(
                   {x, 80}, [](float a) { return 58 + 6 * std::sin(a * 9); }, 144),
               Hedge);
        s.fill(polar(
                   {x, 86}, [](float a) { return 32 + 4 * std::sin(a * 7 + 1); }, 96),
               SproutLight);
    }

    // The can, drawn upright about its centre and tipped forward to pour.
    Vec2 const c{330, 560};
    float const tilt = -18;
    auto tipped = [&](Ring ring) { return transformed(std::move(ring), {}, tilt, 1, c); };
    s.fill(tipped(band(bezier(c + Vec2{-120, 115}, c + Vec2{-100, 270}, c + Vec2{90, 270}, c + Vec2{110, 115}), 30)),
           CanDark);
    s.fill(tipped(band(bezier(c + Vec2{140, -80}, c + Vec2{250, -60}, c + Vec2{330, 20}, c + Vec2{385, 85}), 42)),
           CanDark);
    s.fill(tipped(ellipse(c + Vec2{402, 104}, {26, 58}, 50)), Rose);
    int body = s.fill(tipped(rounded_rect(c + Vec2{-170, -125}, c + Vec2{170, 125}, 40)), Can);
    s.fill_over(tipped(rect(c + Vec2{-180, -40}, c + Vec2{180, 10})), CanBand, body);
    s.fill(tipped(ellipse(c + Vec2{-30, 125}, {75, 20})), CanDark);

    // Drops falling from the rose onto the sprouts.
    Random rnd(11);
    for (int i = 0; i < 12; ++i) {
        int line = i % 4, step = i / 4;
        Vec2 at{745 + line * 42.0f + step * 22.0f, 425 - step * 52.0f - line * 12.0f};
        at += Vec2{rnd.uniform(-6, 6), rnd.uniform(-6, 6)};
        s.fill(petal(at, at + Vec2{6, 46}, 34, 24), Water);
    }

    s.decorate("ffffff", {{{250, 640}, {290, 655}}, false, 7});
    s.decorate("ffffff", {{{225, 600}, {245, 607}}, false, 7});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
