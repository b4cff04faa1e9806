// A mountain lake at dawn: bands of sky, three ranges of peaks with snow caps, pine forests on
// both shores, the lake with wavy reflections, rocks and reeds in front and birds in the sky
// (decorations).

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

namespace {

// A mountain range's skyline: peaks from a triangle wave, roughened by noise.
float ridge(float x, float base, float height, float roughness, uint32_t seed, int peaks)
{
    // One unit of t is one peak. The triangle wave is 0 at whole t and 1 halfway: with 4 peaks, x
    // = 125 gives t = 0.5 and tooth = 1. x must not be negative, as fmod keeps the sign and tooth
    // would drop below 0.
    float t = x / 1000.0f * float(peaks);
    float tooth = 1 - std::abs(std::fmod(t, 1.0f) * 2 - 1);
    float n = fractal_noise({x * 0.012f, float(seed)}, seed, 4);
    // Noise of 0.5 leaves the line unchanged. With base 330 and height 250 the valleys then lie at
    // 417.5 and the summits at 542.5.
    return base + height * (0.35f + 0.5f * tooth + roughness * (n - 0.5f));
}

Ring range(float base, float height, float roughness, uint32_t seed, int peaks)
{
    // The base runs right to left and the skyline left to right, so the ring closes down the right
    // edge without crossing itself.
    Ring ring{{1000, base}, {0, base}};
    for (int i = 0; i <= 200; ++i)
        ring.push_back({i * 5.0f, ridge(i * 5.0f, base, height, roughness, seed, peaks)});
    return ring;
}

Ring pine(Vec2 foot, float h)
{
    // All widths scale with the height. At h = 100 the tree is 42 wide at the foot, and at y 40
    // the outline steps from 11.8 out to 16 from the axis, which makes the ledge of the next tier.
    float w = h * 0.42f;
    return {{foot.x - w * 0.5f, foot.y},
            {foot.x + w * 0.5f, foot.y},
            {foot.x + w * 0.28f, foot.y + h * 0.4f},
            {foot.x + w * 0.38f, foot.y + h * 0.4f},
            {foot.x + w * 0.16f, foot.y + h * 0.72f},
            {foot.x + w * 0.24f, foot.y + h * 0.72f},
            {foot.x, foot.y + h},
            {foot.x - w * 0.24f, foot.y + h * 0.72f},
            {foot.x - w * 0.16f, foot.y + h * 0.72f},
            {foot.x - w * 0.38f, foot.y + h * 0.4f},
            {foot.x - w * 0.28f, foot.y + h * 0.4f}};
}

} // namespace

// Works from the sky forward, each layer covering the foot of what stands behind it. One random
// generator serves the trees, reflections and reeds in turn, so an extra draw early on changes
// everything after it.
SampleDrawing draw_mountain_lake()
{
    enum {
        Sky,
        SkyBand1,
        SkyBand2,
        SkyBand3,
        Sun,
        FarRange,
        MidRange,
        NearRange,
        Snow,
        Forest,
        ForestLight,
        Lake,
        LakeLight,
        LakeDark,
        Shore,
        Rock,
        RockDark,
        Reed,
        Grass
    };
    Sketch s(1000, 750, 1600,
             {"fbe3c8", "f9cfb0", "f4b7a0", "e79f9c", "fff1b8", "9a8fbf", "7d78ad", "5f6a9a", "f7f5ff", "3f6b5a",
              "578a6c", "7fb1cf", "a6cde0", "5f93b8", "d8c39a", "9b948a", "7b746b", "6f8f3f", "8fb25a"});

    float const horizon = 330;
    float const bands[4] = {650, 560, 470, 330};
    // The edges run downwards, so bands[i + 1] is the lower one. SkyBand1 + i needs the three band
    // colours to stay next to each other in the enum.
    for (int i = 0; i < 3; ++i)
        s.fill(rect({0, bands[i + 1]}, {1000, bands[i]}), SkyBand1 + i);
    s.fill(circle({620, 560}, 62), Sun);

    s.fill(range(horizon, 330, 0.35f, 3, 3), FarRange);
    s.fill(range(horizon, 250, 0.45f, 11, 4), MidRange);
    // Snow caps: the top of each peak of the middle range, down to a ragged snow line.
    s.canvas.fill_where(
        {0, horizon + 120}, {1000, 750},
        [horizon](Vec2 p) {
            // These arguments must equal those of the MidRange fill, or the snow leaves the
            // summits. With top at 540 and noise of 0.5 the depth is 43, so snow lies from 497 to
            // 540. The limit at horizon + 165 keeps it out of the valleys.
            float top = ridge(p.x, horizon, 250, 0.45f, 11, 4);
            float depth = 28 + 30 * fractal_noise({p.x * 0.05f, 3}, 41, 3);
            return p.y <= top && p.y > top - depth && p.y > horizon + 165;
        },
        Snow);
    s.fill(range(horizon, 150, 0.6f, 17, 5), NearRange);

    // Forests on both shores.
    Random rnd(5);
    for (int i = 0; i < 16; ++i) {
        // Eight trees stand on the left from x 10 to 262 and eight on the right from 690 to 970,
        // leaving the middle open. Their feet are 12 below the horizon, where the lake covers
        // them.
        float x = i < 8 ? 10 + i * 36.0f : 690 + (i - 8) * 40.0f;
        s.fill(pine({x + rnd.uniform(-6, 6), horizon - 12}, rnd.uniform(90, 150)), i % 3 ? Forest : ForestLight);
    }

    // The lake with its reflection bands.
    s.fill(rect({0, 120}, {1000, horizon}), Lake);
    for (int i = 0; i < 7; ++i) {
        float y = 300 - i * 26.0f;
        // Before the jitter, the bands shrink from 660 wide at y 300 to 300 wide at y 144.
        float x0 = 170.0f + i * 32 + rnd.uniform(-20, 20), x1 = 830.0f - i * 28 + rnd.uniform(-20, 20);
        s.fill(petal({x0, y}, {x1, y + rnd.uniform(-4, 4)}, 12 + i * 1.2f, 40), i % 2 ? LakeLight : LakeDark);
    }
    // The lowest point of the upper edge, 125, is above the lake's bottom at 120, so no gap opens
    // between them.
    s.fill(Ring{{0, 0}, {1000, 0}, {1000, 140}, {700, 160}, {400, 125}, {0, 150}}, Shore);
    s.fill(polar(
               {90, 120}, [](float a) { return 70 + 12 * std::sin(3 * a); }, 90),
           Rock);
    s.fill(polar(
               {190, 100}, [](float a) { return 45 + 8 * std::sin(4 * a + 1); }, 90),
           RockDark);
    s.fill(polar(
               {880, 110}, [](float a) { return 60 + 10 * std::sin(3 * a + 2); }, 90),
           RockDark);
    s.fill(Ring{{0, 0}, {1000, 0}, {1000, 60}, {600, 75}, {300, 50}, {0, 70}}, Grass);
    for (int i = 0; i < 9; ++i) {
        float x = 500 + i * 22.0f;
        // The reeds are rooted at y 40, inside the grass, and lean up to 25 to either side.
        s.fill(petal({x, 40}, {x + rnd.uniform(-25, 25), 170 + rnd.uniform(0, 50)}, 16, 16), Reed);
    }

    for (Vec2 b : {Vec2{300, 600}, Vec2{350, 630}, Vec2{410, 590}, Vec2{780, 640}}) {
        s.decorate("4a4458", {bezier(b + Vec2{-22, 6}, b + Vec2{-14, 12}, b + Vec2{-6, 8}, b, 8), false, 3});
        s.decorate("4a4458", {bezier(b, b + Vec2{6, 8}, b + Vec2{14, 12}, b + Vec2{22, 6}, 8), false, 3});
    }
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
