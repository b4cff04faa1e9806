// A crescent moon over the hills, the first page of the starry night: a sky darkening upwards
// in bands, stars, three rows of hills with pines, and a cottage with a lit window at the end
// of a winding path.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_crescent_moon()
{
    enum { Sky, SkyMid, SkyLow, Moon, Crater, Star, HillFar, HillMid, HillNear, Pine, Wall, Roof, Window, Door, Path };
    Sketch s(1000, 1000, 1200,
             {"202b58", "2d3d77", "46609a", "f7e9a8", "e3cf86", "ffe07a", "51739a", "3a5f6e", "2c4a3c", "1d3b30",
              "eedcb8", "b0503a", "ffd35c", "7a5236", "cdb88c"});

    // The sky in bands, lighter towards the hills.
    s.canvas.fill_where(
        {0, 0}, {1000, 1000}, [](Vec2 p) { return p.y < 700 + 25 * std::sin(p.x / 160); }, SkyMid);
    s.canvas.fill_where(
        {0, 0}, {1000, 1000}, [](Vec2 p) { return p.y < 520 + 20 * std::sin(p.x / 130 + 1); }, SkyLow);

    // The crescent: the moon's disc less a disc moved up and to the right, and two craters.
    Vec2 const m{690, 790};
    int moon = s.canvas.fill_where(
        m - Vec2{130, 130}, m + Vec2{130, 130},
        [=](Vec2 p) {
            return (p - m).length() < 125 && (p - (m + Vec2{62, 40})).length() > 110;
        },
        Moon);
    s.fill_over(circle(m + Vec2{-70, -10}, 22), Crater, moon);
    s.fill_over(circle(m + Vec2{-30, -75}, 15), Crater, moon);

    Vec2 const stars[] = {{90, 900},  {230, 800}, {350, 930}, {470, 830}, {140, 640}, {400, 690},
                          {560, 950}, {900, 930}, {930, 700}, {820, 610}, {60, 770},  {300, 600}};
    for (size_t i = 0; i < std::size(stars); ++i)
        s.fill(star(stars[i], 22 + float(i % 3) * 6, 10, 5, float(i) * 17), Star);

    // Hills, far to near.
    s.fill(polar(
               {250, -700}, [](float) { return 1150.0f; }, 360),
           HillFar);
    s.fill(polar(
               {850, -800}, [](float) { return 1180.0f; }, 360),
           HillMid);
    s.fill(polar(
               {420, -1100}, [](float a) { return 1330.0f + 10 * std::sin(a * 20); }, 360),
           HillNear);

    // The cottage on the far hill, and the path winding down to it.
    s.fill(band(bezier({240, 372}, {320, 300}, {120, 220}, {330, 0}, 32), 36), Path);
    s.fill(rect({160, 380}, {320, 480}), Wall);
    s.fill(Ring{{140, 478}, {340, 478}, {240, 560}}, Roof);
    s.fill(rect({180, 405}, {230, 455}), Window);
    s.fill(rect({255, 380}, {295, 450}), Door);

    // Pines on the near hill.
    auto pine = [](Vec2 foot, float h) {
        float w = h * 0.42f;
        Ring r{{foot.x - 6, foot.y}, {foot.x + 6, foot.y}, {foot.x + 6, foot.y + h * 0.12f}};
        for (int tier = 0; tier < 3; ++tier) {
            float y0 = foot.y + h * (0.12f + tier * 0.27f), ww = w * (1 - tier * 0.25f);
            r.push_back({foot.x + ww, y0});
            r.push_back({foot.x + ww * 0.35f, y0 + h * 0.3f});
        }
        r.push_back({foot.x, foot.y + h});
        size_t half = r.size();
        for (size_t i = half - 2; i >= 3; --i)
            r.push_back({2 * foot.x - r[i].x, r[i].y});
        r.push_back({foot.x - 6, foot.y + h * 0.12f});
        return r;
    };
    for (auto [foot, h] : {std::pair{Vec2{620, 190}, 220.0f}, std::pair{Vec2{740, 150}, 260.0f},
                           std::pair{Vec2{880, 200}, 200.0f}, std::pair{Vec2{520, 110}, 170.0f}})
        s.fill(pine(foot, h), Pine);

    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
