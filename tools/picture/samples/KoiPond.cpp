// A koi pond seen from above: three spotted koi among lily pads and a water lily, ripples on
// the water, a border of pebbles; bubbles and glints are decorations.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

namespace {

// A fish outline along its spine: from the head at `head` pointing at `deg`.
Ring fish_body(Vec2 head, float deg, float length, float width)
{
    float a = deg * engine::kDeg2Rad;
    // u points the way the fish faces and n is u turned a quarter counter-clockwise, so the
    // outline is placed by distance along and across the spine.
    Vec2 u{std::cos(a), std::sin(a)}, n{-u.y, u.x};
    Ring ring;
    int const steps = 40;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps;
        // t goes from 0 at the head to 1 at the tail. Starting the sine at 0.16 pi gives a blunt
        // front, about 32 to each side for a width of 50, and at t = 1 the width falls to zero.
        // The max keeps a rounding error below zero from making pow return NaN.
        float w = width * std::pow(std::max(0.0f, std::sin(engine::kPi * (0.16f + 0.84f * t))), 0.6f) * (1 - 0.6f * t);
        ring.push_back(head - u * (t * length) + n * w);
    }
    // Returns along the other flank. It begins one step before the tail, whose tip is already in
    // the ring and would be doubled. The width formula must stay equal to the one above or the
    // flanks differ.
    for (int i = steps - 1; i >= 1; --i) {
        float t = float(i) / steps;
        float w = width * std::pow(std::max(0.0f, std::sin(engine::kPi * (0.16f + 0.84f * t))), 0.6f) * (1 - 0.6f * t);
        ring.push_back(head - u * (t * length) - n * w);
    }
    return ring;
}

} // namespace

// Layers the pond from its stone border up to the fish, then adds bubbles and glints as
// decorations. Each koi is built around the shape number of its body, which its nose joins and its
// spots are confined to.
SampleDrawing draw_koi_pond()
{
    // Follows the order of the colour list. Pebble1 to Pebble3 must also stay consecutive, since
    // the border picks its colour as Pebble1 + i % 3.
    enum {
        Stone,
        Water,
        WaterLight,
        WaterDeep,
        Pad,
        PadLight,
        Lily,
        LilyCentre,
        KoiWhite,
        KoiOrange,
        KoiRed,
        KoiGold,
        Fin,
        Pebble1,
        Pebble2,
        Pebble3
    };
    Sketch s(1000, 1000, 1800,
             {"c9c2b4", "4d9fb8", "78bfd1", "3a7f9e", "4f9b52", "7cc46a", "f6b8c8", "f7d66b", "fbf6ee", "f08a3c",
              "d9412e", "f2c14e", "f7c6a3", "a99e8c", "8f8474", "ddd5c6"});

    // Pebble border, then the pond.
    Random rnd(21);
    // Stones sit 4 degrees apart, about 33 along the ring, which is less than their smallest width
    // of 36, so they overlap. The water is filled afterwards and covers their inner edges.
    for (int i = 0; i < 90; ++i) {
        float a = i * 4.0f * engine::kDeg2Rad;
        Vec2 p = Vec2{500, 500} + Vec2{std::cos(a) * 470, std::sin(a) * 470} * (1 + rnd.uniform(-0.03f, 0.03f));
        s.fill(ellipse(p, {rnd.uniform(26, 36), rnd.uniform(18, 26)}, rnd.uniform(0, 180), 32), Pebble1 + i % 3);
    }
    s.fill(polar(
               {500, 500}, [](float a) { return 440 + 10 * std::sin(5 * a); }, 240),
           Water);
    // Discs of radius 300, 230 and 160 shrink so that each leaves a ring 70 wide of the one
    // before; the last disc of 90 returns to plain water.
    for (int i = 0; i < 3; ++i) {
        float r = 300.0f - i * 70;
        s.fill(circle({620, 380}, r, 180), i % 2 ? WaterLight : WaterDeep);
    }
    s.fill(circle({620, 380}, 90, 120), Water);

    // Lily pads with a notch, one with a flower.
    struct PadSpec {
        Vec2 c;
        float r, notch;
    } pads[] = {{{250, 700}, 95, 30},
                {{380, 800}, 60, 200},
                {{770, 760}, 80, 120},
                {{200, 320}, 70, 300},
                {{800, 230}, 55, 60}};
    for (auto const& p : pads) {
        // Sweeps 324 degrees and leaves a 36 degree opening centred on notch: for 30 it spans 48
        // to 372, open from 12 to 48. A radius of exactly 70 gets the lighter colour.
        s.fill(ring_sector(p.c, 0, p.r, p.notch + 18, p.notch + 342, 40), p.r > 70 ? Pad : PadLight);
    }
    // Repeats the centre of the first pad, so the two must move together.
    Vec2 lily{250, 700};
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.0f * engine::kDeg2Rad;
        s.fill(petal(lily, lily + Vec2{std::cos(a), std::sin(a)} * 70, 34), Lily);
    }
    for (int i = 0; i < 8; ++i) {
        // The shorter inner petals are turned by half a step, 22.5 degrees, so the outer ones show
        // between them.
        float a = (i * 45.0f + 22.5f) * engine::kDeg2Rad;
        s.fill(petal(lily, lily + Vec2{std::cos(a), std::sin(a)} * 50, 26), KoiWhite);
    }
    s.fill(circle(lily, 16, 40), LilyCentre);

    // Three koi: fins, tail, body, spots.
    struct KoiSpec {
        Vec2 head;
        float deg;
        int spot1, spot2;
    } koi[] = {
        {{560, 560}, 20, KoiOrange, KoiRed}, {{700, 420}, 200, KoiRed, KoiGold}, {{420, 330}, 110, KoiGold, KoiOrange}};
    for (auto const& k : koi) {
        float a = k.deg * engine::kDeg2Rad;
        Vec2 u{std::cos(a), std::sin(a)}, n{-u.y, u.x};
        // Lies 200 behind the head while the body is 215 long. The fins start 16 further forward,
        // and as the body is filled after them it hides where they begin.
        Vec2 tail = k.head - u * 200;
        s.fill(petal(tail + u * 16, tail - u * 80 + n * 34, 52, 20), Fin);
        s.fill(petal(tail + u * 16, tail - u * 80 - n * 34, 52, 20), Fin);
        s.fill(petal(k.head - u * 60 + n * 20, k.head - u * 110 + n * 85, 36, 20), Fin);
        s.fill(petal(k.head - u * 60 - n * 20, k.head - u * 110 - n * 85, 36, 20), Fin);
        int body = s.fill(fish_body(k.head, k.deg, 215, 50), KoiWhite);
        Ring nose = circle(k.head - u * 14, 31, 48);
        // Adds the rounded nose to the body's own shape, so it must come before the spots: the one
        // on the head may then spread over body and nose alike.
        s.canvas.fill_into(body, std::span<Ring const>(&nose, 1));
        s.fill_over(ellipse(k.head - u * 60 + n * 10, {45, 26}, k.deg + 20, 48), k.spot1, body);
        // At 130 behind the head the body is about 29 wide to each side, while this spot reaches
        // 30 or more on one side, so fill_over trims it to the fish.
        s.fill_over(ellipse(k.head - u * 130 - n * 8, {36, 22}, k.deg - 15, 48), k.spot2, body);
        s.fill_over(circle(k.head - u * 22, 14, 32), k.spot2, body);
        s.decorate("2a2a2a", {circle(k.head - u * 18 + n * 20, 4, 12), true, 5});
        s.decorate("2a2a2a", {circle(k.head - u * 18 - n * 20, 4, 12), true, 5});
    }

    for (Vec2 b : {Vec2{480, 640}, Vec2{500, 675}, Vec2{470, 700}, Vec2{860, 520}, Vec2{880, 555}}) {
        // Takes the size from the position, between 6 and just under 13: 480 + 640 = 1120 divides
        // by 7 and gives 6, while 500 + 675 = 1175 leaves 6 and gives 12. Moving a bubble can
        // therefore resize it.
        float r = 6 + std::fmod(b.x + b.y, 7.0f);
        s.decorate("e8f6fa", {circle(b, r, 20), true, 3});
    }
    s.decorate("e8f6fa", {bezier({150, 520}, {180, 540}, {220, 540}, {250, 520}, 12), false, 4});
    s.decorate("e8f6fa", {bezier({700, 620}, {730, 640}, {770, 640}, {800, 620}, 12), false, 4});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
