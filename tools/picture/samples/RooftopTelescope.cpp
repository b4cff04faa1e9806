// A telescope on a tripod on the roof, the second page of the starry night: it points at a
// ringed planet; rows of scalloped tiles, a chimney and a lit dormer window below, stars and a
// constellation drawn in lines (decorations) above.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_rooftop_telescope()
{
    enum {
        Sky,
        SkyGlow,
        Star,
        Planet,
        PlanetRing,
        Tile,
        TileDark,
        Chimney,
        ChimneyCap,
        Dormer,
        Glass,
        Tube,
        TubeBand,
        Lens,
        Tripod,
        Mount
    };
    Sketch s(1000, 1000, 1200,
             {"1f2a55", "2e3d78", "ffe07a", "f2a95c", "f7dca6", "a9553f", "8a4232", "b87a62", "6e4a3e", "efe4d0",
              "ffd35c", "5a8fd0", "f2c14e", "c4ecfb", "7a6654", "3f4a5a"});

    s.fill(circle({820, 800}, 200, 160), SkyGlow);
    // The planet and its ring: the ring's far half behind the planet, its near half in front.
    Vec2 const pc{820, 800};
    float const tilt = 18 * engine::kDeg2Rad;
    auto ring_at = [=](Vec2 p, float rx, float ry) {
        Vec2 d = p - pc;
        float u = d.x * std::cos(tilt) + d.y * std::sin(tilt), v = -d.x * std::sin(tilt) + d.y * std::cos(tilt);
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) < 1;
    };
    auto in_ring = [=](Vec2 p) { return ring_at(p, 150, 42) && !ring_at(p, 105, 24); };
    s.canvas.fill_where(pc - Vec2{160, 160}, pc + Vec2{160, 160}, in_ring, PlanetRing);
    s.fill(circle(pc, 75, 128), Planet);
    s.canvas.fill_where(
        pc - Vec2{160, 160}, pc + Vec2{160, 160},
        [=](Vec2 p) {
            Vec2 d = p - pc;
            return in_ring(p) && -d.x * std::sin(tilt) + d.y * std::cos(tilt) < 0 && d.length() < 80;
        },
        PlanetRing);

    Vec2 const stars[] = {{80, 930},  {200, 820}, {330, 940}, {120, 680}, {420, 760}, {560, 900},
                          {600, 640}, {950, 560}, {40, 500},  {300, 560}, {470, 980}};
    for (size_t i = 0; i < std::size(stars); ++i)
        s.fill(star(stars[i], 20 + float(i % 3) * 6, 9, 5, float(i) * 13), Star);
    // A constellation joining five of the stars.
    s.decorate("b9c3f5", {{stars[0], stars[1], stars[4], stars[5], stars[2]}, false, 3});

    // The chimney behind the roof, then the roof: rows of round tiles under a sloping ridge.
    s.fill(rect({120, 330}, {220, 560}), Chimney);
    s.fill(rect({105, 540}, {235, 580}), ChimneyCap);
    auto ridge = [](float x) { return 430 - 0.13f * x; };
    s.canvas.fill_where(
        {0, 0}, {1000, 440}, [=](Vec2 p) { return p.y < ridge(p.x); }, Tile);
    // Each row of tiles overlaps the lower half of the row above it; the top row reaches above
    // the ridge, so no sliver of the roof is left between its tiles.
    float const tile = 70;
    int row = 0;
    for (float off = -tile * 0.6f; off < 500; off += tile, ++row) {
        float shift = row % 2 ? tile : 0;
        s.canvas.fill_where(
            {0, 0}, {1000, 440},
            [=](Vec2 p) {
                if (p.y > ridge(p.x))
                    return false;
                float xc = std::round((p.x - shift) / (2 * tile)) * (2 * tile) + shift;
                float yc = ridge(xc) - off;
                return (p.x - xc) * (p.x - xc) + (p.y - yc) * (p.y - yc) <= tile * tile;
            },
            row % 2 ? TileDark : Tile);
    }

    // A dormer with a lit window, four panes.
    s.fill(Ring{{660, 180}, {880, 180}, {880, 300}, {770, 390}, {660, 300}}, Dormer);
    s.fill(Ring{{640, 290}, {770, 400}, {900, 290}, {900, 320}, {770, 430}, {640, 320}}, TileDark);
    for (int i = 0; i < 4; ++i) {
        float x0 = 695 + (i % 2) * 78.0f, y0 = 195 + (i / 2) * 52.0f;
        s.fill(rect({x0, y0}, {x0 + 72, y0 + 46}), Glass);
    }

    // The telescope on its tripod, aimed at the planet.
    Vec2 const mount{470, 390};
    for (Vec2 foot : {Vec2{330, 215}, Vec2{610, 205}, Vec2{480, 150}})
        s.fill(band({mount, foot}, 18), Tripod);
    Vec2 const aim = pc - mount;
    float const angle = std::atan2(aim.y, aim.x) / engine::kDeg2Rad;
    auto aimed = [&](Ring r) { return transformed(std::move(r), {}, angle, 1, mount); };
    s.fill(aimed(rounded_rect(mount + Vec2{-150, -30}, mount + Vec2{230, 30}, 10)), Tube);
    s.fill(aimed(rounded_rect(mount + Vec2{220, -42}, mount + Vec2{300, 42}, 8)), Tube);
    s.fill(aimed(ellipse(mount + Vec2{300, 0}, {12, 36})), Lens);
    s.fill(aimed(rect(mount + Vec2{-60, -30}, mount + Vec2{-35, 30})), TubeBand);
    s.fill(aimed(rect(mount + Vec2{150, -30}, mount + Vec2{175, 30})), TubeBand);
    s.fill(aimed(rounded_rect(mount + Vec2{-200, -14}, mount + Vec2{-150, 14}, 4)), Mount);
    s.fill(circle(mount, 34, 64), Mount);
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
