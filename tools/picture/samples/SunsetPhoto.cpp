// A photo picture: a sunset over a bay with palm islands and a sailing boat. The blocks follow
// the scene's shapes; the "_di" underlay is the same scene rendered as a photograph (smooth
// sky gradient, sun glow, shimmering water, grainy sand), so a painted block shows the photo.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

namespace {

// Makes the sunset twice from one set of shapes. The drawing function first fills the sketch from
// back to front, sky to beach, then visits each pixel of a 1000 by 750 image, asks the canvas
// which colour number covers that spot and has photo_colour shade it. These values tie the two
// together: they index the palette and select the case in photo_colour, so a new entry needs a
// place in both. The pixel loop must come after the last fill, or the photo would miss shapes.
enum {
    SkyTop,
    SkyMauve,
    SkySalmon,
    SkyAmber,
    Sun,
    CloudWarm,
    CloudRose,
    SeaDeep,
    SeaMid,
    Glitter,
    Land,
    LandNear,
    Boat,
    Sail,
    Sand,
    SandDark
};

// Clamping the weight lets callers pass values below 0 or above 1, which the chained sky gradient
// depends on.
engine::Color mix(engine::Color a, engine::Color b, float t) { return engine::Color::lerp(a, b, engine::clamp01(t)); }

// The photograph's colour at a point, given which shape of the drawing covers it.
engine::Color photo_colour(int what, Vec2 p)
{
    using engine::Color;
    float const horizon = 300;
    Vec2 const sun{640, 370};
    // Falls from 1 at the sun's centre to about 0.37 at a distance of 140.
    float glow = std::exp(-(p - sun).length() / 140.0f);
    float grain = fractal_noise(p * 0.08f, 13, 3) - 0.5f;
    // Three mixes in a row make one gradient, each taking over where the one before is complete:
    // at heights 300, 450 and 620. At height 400 the first weight is 0.67 and the other two clamp
    // to 0, leaving the colour as it is.
    Color sky = mix(hex_colour("f9b95a"), hex_colour("e57f6c"), (p.y - horizon) / 150);
    sky = mix(sky, hex_colour("a55f8e"), (p.y - horizon - 150) / 170);
    sky = mix(sky, hex_colour("4d4486"), (p.y - horizon - 320) / 150);
    switch (what) {
    case Sun:
        return mix(hex_colour("fff7d6"), hex_colour("ffd98a"), (p - sun).length() / 58);
    case CloudWarm:
    case CloudRose: {
        Color cloud = what == CloudWarm ? hex_colour("f7a27a") : hex_colour("c8708c");
        return mix(cloud, hex_colour("ffe2b0"), glow * 1.3f + grain * 0.3f);
    }
    case SeaDeep:
    case SeaMid:
    case Glitter: {
        // Depth is 0 at the horizon and 1 at the bottom edge. With the factor 1.6 the dark sea
        // colour is reached at depth 0.625, height 112.5.
        float depth = (horizon - p.y) / horizon;
        Color sea = mix(hex_colour("e08a6a"), hex_colour("3b3c6c"), depth * 1.6f);
        // The noise changes far faster in y than in x, which stretches it into flat ripples.
        float streak = fractal_noise({p.x * 0.02f, p.y * 0.35f}, 7, 3);
        // The sun's path widens towards the viewer: its falloff distance grows from 40 at the
        // horizon to 160 at the bottom.
        float path = std::exp(-std::abs(p.x - sun.x) / (40 + depth * 120));
        return mix(sea, hex_colour("ffd28a"), path * std::pow(streak, 2.0f) * 1.6f + (what == Glitter ? 0.35f : 0));
    }
    case Land:
    case LandNear:
    case Boat:
        return mix(hex_colour("2a2034"), hex_colour("4a3446"),
                   glow * 0.8f + grain * 0.2f + (what == LandNear ? -0.2f : 0));
    case Sail:
        return mix(hex_colour("f2c79a"), hex_colour("fff0d0"), glow);
    case Sand:
    case SandDark:
        return mix(what == Sand ? hex_colour("c9906a") : hex_colour("a06e58"), hex_colour("e8b48a"),
                   0.3f + grain * 0.8f);
    // All four sky bands land here and share one gradient, so the borders between their blocks do
    // not show in the photo.
    default:
        return mix(sky, hex_colour("fff0c0"), glow * 0.9f + grain * 0.05f);
    }
}

Ring palm_leaf(Vec2 from, float deg, float length)
{
    float a = deg * engine::kDeg2Rad;
    // The tip sags by a quarter of the length: a leaf of 70 at 90 degrees ends 52.5 above its
    // root, not 70.
    Vec2 tip = from + Vec2{std::cos(a), std::sin(a)} * length + Vec2{0, -length * 0.25f};
    return petal(from, tip, length * 0.22f, 24);
}

} // namespace

SampleDrawing draw_sunset_photo()
{
    Sketch s(1000, 750, 1400,
             {"4d4486", "a55f8e", "e57f6c", "f9b95a", "fff0c0", "f7a27a", "c8708c", "3b3c6c", "7a5a7e", "f5c27e",
              "2a2034", "3a2a3e", "1f1828", "f6d6a8", "c9906a", "a06e58"});
    s.is_pic = true;

    float const horizon = 300;
    // Sky bands with soft wavy edges.
    float const edges[3] = {610, 500, 400};
    // Each band reaches down to the horizon and the next, lower one covers part of it, so the
    // highest must come first. The waves move an edge by at most 26, too little for edges 100
    // apart to cross. SkyMauve + i needs the sky names to stay consecutive.
    for (int i = 0; i < 3; ++i) {
        Ring sky{{1000, horizon}, {0, horizon}};
        for (int k = 0; k <= 100; ++k) {
            float x = k * 10.0f;
            sky.push_back({x, edges[i] + 18 * std::sin(x * 0.009f + i * 2.1f) + 8 * std::sin(x * 0.031f + i)});
        }
        s.fill(sky, SkyMauve + i);
    }
    s.fill(circle({640, 370}, 58, 120), Sun);
    s.fill(petal({80, 560}, {460, 585}, 46, 40), CloudRose);
    s.fill(petal({520, 655}, {930, 640}, 40, 40), CloudRose);
    s.fill(petal({280, 470}, {600, 460}, 28, 40), CloudWarm);
    s.fill(petal({700, 500}, {980, 520}, 24, 40), CloudWarm);

    // Sea in bands, the sun's path of glitter.
    s.fill(rect({0, 0}, {1000, horizon}), SeaMid);
    s.fill(rect({0, 0}, {1000, 200}), SeaDeep);
    for (int i = 0; i < 9; ++i) {
        float y = 285 - i * 22.0f;
        float w = 30 + i * 9.0f;
        s.fill(petal({640 - w, y}, {640 + w, y + 2}, 8 + i * 0.7f, 24), Glitter);
    }

    // Headland on the left, an island with palms on the right.
    Ring headland{{0, 200}, {0, horizon + 120}};
    // Starts at 1 because the point at x = 0 is already in the ring. The slope ends at x = 420,
    // height 275.
    for (int k = 1; k <= 42; ++k) {
        float x = k * 10.0f, t = x / 420;
        headland.push_back({x, horizon + 120 * (1 - std::pow(t, 1.5f)) + 8 * std::sin(x * 0.07f) * (1 - t) - 25 * t});
    }
    headland.push_back({300, 215});
    s.fill(headland, Land);
    s.fill(ellipse({850, horizon + 5}, {150, 28}), LandNear);
    for (Vec2 base : {Vec2{810, horizon + 20}, Vec2{890, horizon + 18}}) {
        Vec2 top = base + Vec2{base.x < 850 ? -30.0f : 25.0f, 150};
        s.fill(band(bezier(base, base + Vec2{0, 60}, top + Vec2{0, -40}, top, 16), 10), LandNear);
        for (float deg : {10.0f, 50.0f, 130.0f, 170.0f, 90.0f})
            s.fill(palm_leaf(top, deg, 70), LandNear);
    }
    // A sailing boat.
    s.fill(Ring{{430, 250}, {530, 250}, {515, 232}, {445, 232}}, Boat);
    s.fill(Ring{{482, 256}, {482, 360}, {440, 258}}, Sail);
    s.fill(Ring{{488, 256}, {488, 340}, {520, 258}}, Sail);

    // The beach in front.
    Ring beach{{1000, 0}, {0, 0}};
    for (int k = 0; k <= 50; ++k) {
        float x = k * 20.0f;
        beach.push_back({x, 90 + 25 * std::sin(x * 0.006f + 0.5f)});
    }
    Ring wet{{1000, 0}, {0, 0}};
    for (int k = 0; k <= 50; ++k) {
        float x = k * 20.0f;
        wet.push_back({x, 90 + 25 * std::sin(x * 0.006f + 0.5f)});
    }
    s.fill(wet, SandDark);
    // Lowering the dry sand by 22 leaves a strip of wet sand along the water. The wavy edge stays
    // above 0, so the clamp acts only on the two bottom corners.
    for (auto& p : beach)
        p.y = std::max(0.0f, p.y - 22);
    s.fill(beach, Sand);

    // The photograph, from the same shapes.
    engine::Image photo(1000, 750);
    RegionCanvas const& canvas = s.canvas;
    float const to_canvas = float(canvas.pixels_wide()) / 1000.0f;
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            // Image rows count down from the top while the drawing's y grows upwards, so row 0
            // samples height 749.5, the middle of the pixel.
            Vec2 p{x + 0.5f, 750 - (y + 0.5f)};
            // Scales to canvas pixels; the minimum keeps rounding at the far edge from indexing
            // past the last column.
            int cx = std::min(canvas.pixels_wide() - 1, int(p.x * to_canvas));
            int cy = std::min(canvas.pixels_high() - 1, int((750 - p.y) * to_canvas));
            int what = canvas.colour_of(canvas.shape_at(cx, cy));
            photo.set_pixel(x, y, engine::Color32::from(photo_colour(what, p)));
        }
    }
    return {s.finish(), std::move(photo)};
}

} // namespace tools::picture
