// A tent under shooting stars, the last page of the starry night: a tent with its door open on
// a warm light, a campfire in a ring of stones, pines, snowy mountains and stars with long
// tails crossing the sky.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_starry_tent()
{
    enum {
        Sky,
        SkyLow,
        Star,
        Trail,
        Mountain,
        Snow,
        Meadow,
        MeadowLight,
        Pine,
        Tent,
        TentShade,
        Glow,
        Flame,
        FlameCore,
        Log,
        Stone
    };
    Sketch s(1000, 1000, 1200,
             {"1d2650", "34457e", "ffe07a", "a9bdf5", "5a6a9a", "eef2fa", "2f5a48", "3f7a5a", "1e4536", "f08a4b",
              "c8643a", "ffd36b", "ff9a3c", "ffe9a0", "7a5236", "9a9ab0"});

    s.canvas.fill_where(
        {0, 0}, {1000, 1000}, [](Vec2 p) { return p.y < 620 + 25 * std::sin(p.x / 140); }, SkyLow);

    // Shooting stars: a tail thinning away from the head, down to the left.
    for (auto [head, len] :
         {std::pair{Vec2{840, 900}, 300.0f}, std::pair{Vec2{520, 820}, 230.0f}, std::pair{Vec2{930, 690}, 190.0f}}) {
        Vec2 dir = Vec2{-0.82f, 0.57f} * len;
        s.fill(petal(head, head + dir, 46), Trail);
        s.fill(star(head, 34, 15, 5, 10), Star);
    }
    Vec2 const stars[] = {{80, 920}, {230, 860}, {120, 730}, {360, 950}, {300, 720}, {640, 960}, {700, 720}};
    for (size_t i = 0; i < std::size(stars); ++i)
        s.fill(star(stars[i], 18 + float(i % 3) * 5, 8, 5, float(i) * 19), Star);

    // Mountains with snowy peaks.
    for (auto [peak, half] : {std::pair{Vec2{230, 640}, 330.0f}, std::pair{Vec2{640, 600}, 300.0f}}) {
        Ring hill{{peak.x - half, 330}, {peak.x + half, 330}, peak};
        int m = s.fill(hill, Mountain);
        s.fill_over(Ring{{peak.x - 80, peak.y - 100},
                         {peak.x - 35, peak.y - 75},
                         {peak.x, peak.y - 110},
                         {peak.x + 40, peak.y - 72},
                         {peak.x + 90, peak.y - 110},
                         peak},
                    Snow, m);
    }

    // The meadow in two greens, pines near the edges (clear of them: no slivers between).
    s.fill(polar(
               {500, -1200}, [](float a) { return 1600.0f + 10 * std::sin(a * 24); }, 720),
           Meadow);
    s.fill(polar(
               {200, -1600}, [](float a) { return 1800.0f + 8 * std::sin(a * 30 + 1); }, 720),
           MeadowLight);
    auto pine = [](Vec2 foot, float h) {
        float w = h * 0.36f;
        return Ring{{foot.x - 8, foot.y},
                    {foot.x + 8, foot.y},
                    {foot.x + 8, foot.y + h * 0.1f},
                    {foot.x + w, foot.y + h * 0.1f},
                    {foot.x + w * 0.4f, foot.y + h * 0.45f},
                    {foot.x + w * 0.75f, foot.y + h * 0.42f},
                    {foot.x + w * 0.25f, foot.y + h * 0.75f},
                    {foot.x + w * 0.5f, foot.y + h * 0.72f},
                    {foot.x, foot.y + h},
                    {foot.x - w * 0.5f, foot.y + h * 0.72f},
                    {foot.x - w * 0.25f, foot.y + h * 0.75f},
                    {foot.x - w * 0.75f, foot.y + h * 0.42f},
                    {foot.x - w * 0.4f, foot.y + h * 0.45f},
                    {foot.x - w, foot.y + h * 0.1f},
                    {foot.x - 8, foot.y + h * 0.1f}};
    };
    for (auto [foot, h] :
         {std::pair{Vec2{110, 300}, 270.0f}, std::pair{Vec2{300, 330}, 210.0f}, std::pair{Vec2{860, 310}, 260.0f}})
        s.fill(pine(foot, h), Pine);

    // The tent: its lit side, its shaded side, and the open door with the light inside.
    Vec2 const top{380, 520};
    s.fill(Ring{{160, 180}, {380, 180}, top}, Tent);
    s.fill(Ring{{380, 180}, {600, 180}, top}, TentShade);
    s.fill(Ring{{290, 180}, {470, 180}, {380, 430}}, Glow);
    s.decorate("3b3547", {{top, top + Vec2{-25, 45}}, false, 6});
    s.decorate("3b3547", {{top, top + Vec2{25, 45}}, false, 6});

    // The campfire: stones in a ring, crossed logs and the flames.
    Vec2 const f{770, 150};
    for (int i = 0; i < 7; ++i) {
        float a = (200 + i * 23.0f) * engine::kDeg2Rad;
        s.fill(ellipse(f + Vec2{std::cos(a) * 120, std::sin(a) * 40 - 10}, {30, 20}), Stone);
    }
    s.fill(band({f + Vec2{-100, -40}, f + Vec2{90, 10}}, 30), Log);
    s.fill(band({f + Vec2{100, -40}, f + Vec2{-90, 10}}, 30), Log);
    s.fill(petal(f + Vec2{0, -10}, f + Vec2{0, 200}, 130), Flame);
    s.fill(petal(f + Vec2{-45, -5}, f + Vec2{-70, 130}, 70), Flame);
    s.fill(petal(f + Vec2{45, -5}, f + Vec2{75, 140}, 70), Flame);
    s.fill(petal(f + Vec2{0, 0}, f + Vec2{0, 120}, 60), FlameCore);
    s.decorate("ffd36b", {{f + Vec2{-30, 230}, f + Vec2{-34, 250}}, false, 6});
    s.decorate("ffd36b", {{f + Vec2{40, 250}, f + Vec2{44, 270}}, false, 6});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
