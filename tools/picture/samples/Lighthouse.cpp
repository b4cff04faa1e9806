// A striped lighthouse on the rocks at evening: beams from the lantern, waves rolling in,
// a keeper's cottage and seagulls (decorations).

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

// Paints back to front with y growing upwards: a later fill covers an earlier one, so the order of
// the calls sets the depth, from sky and sea through headland and cottage to beams and tower. The
// enum values index the Sketch palette by position, so a new colour must go in at the same place
// in both lists. The tower and its lantern take their x positions from lamp, while the cottage and
// rocks stand at fixed coordinates.
SampleDrawing draw_lighthouse()
{
    enum {
        Sky,
        SkyWarm,
        SkyPink,
        Sun,
        Sea,
        SeaLight,
        Foam,
        Rock,
        RockDark,
        Grass,
        Red,
        White,
        Lantern,
        Glass,
        Roof,
        Beam,
        Door,
        Cottage,
        CottageRoof,
        Window
    };
    Sketch s(800, 1000, 1400,
             {"bcd9ef", "f8d7a8", "f4b6a6", "ffe08a", "3f7fb0", "6aa6d0", "f3f8fb", "8c8680", "6c6660", "83b45a",
              "d8433b", "f7f3ea", "3d3a44", "ffe9a0", "2f2c36", "fff3c4", "5a4136", "efe2c8", "b55a3e", "9fd0e8"});

    s.fill(rect({0, 520}, {800, 640}), SkyWarm);
    s.fill(rect({0, 430}, {800, 520}), SkyPink);
    // The disc spans y 400 to 540, and the sea painted next reaches 440, which hides its lowest 40
    // units and makes the sun sit on the horizon.
    s.fill(circle({620, 470}, 70, 120), Sun);

    // The sea and its waves.
    s.fill(rect({0, 0}, {800, 440}), Sea);
    for (int i = 0; i < 6; ++i) {
        float y = 400 - i * 60.0f;
        Ring wave;
        for (int k = 0; k <= 80; ++k) {
            float x = k * 10.0f;
            // The 1.7 radian shift per row keeps the crests of neighbouring waves from lining up.
            wave.push_back({x, y + 10 * std::sin(x * 0.03f + i * 1.7f)});
        }
        s.fill(band(wave, 14), i % 2 ? SeaLight : Foam);
    }

    // Rocks and grass on the headland.
    s.fill(polar(
               {200, 110}, [](float a) { return 200 + 30 * std::sin(3 * a) + 15 * std::sin(7 * a); }, 180),
           Rock);
    // Whole-number multiples of the angle give the same radius after a full turn, so the outline
    // closes without a step.
    s.fill(polar(
               {420, 60}, [](float a) { return 130 + 20 * std::sin(4 * a + 1); }, 180),
           RockDark);
    s.fill(polar(
               {80, 40}, [](float a) { return 110 + 18 * std::sin(5 * a + 2); }, 180),
           RockDark);
    s.fill(Ring{{20, 240}, {380, 240}, {360, 290}, {250, 310}, {60, 300}}, Grass);

    // Keeper's cottage.
    s.fill(rect({40, 240}, {150, 330}), Cottage);
    s.fill(Ring{{30, 330}, {160, 330}, {95, 390}}, CottageRoof);
    s.fill(rect({62, 270}, {92, 305}), Window);
    s.fill(rect({105, 240}, {132, 295}), Door);

    // Beams first so the lantern sits on them.
    Vec2 const lamp{260, 860};
    s.fill(Ring{lamp, {800, 950}, {800, 760}}, Beam);
    s.fill(Ring{lamp, {0, 780}, {0, 930}}, Beam);

    // The tower: a tapered body in red and white bands.
    float const bottom = 250, top = 780;
    // Half the tower's width falls linearly from 80 at y 250 to 45 at y 780.
    auto half_width = [&](float y) { return 80 - 35 * (y - bottom) / (top - bottom); };
    for (int band_index = 0; band_index < 6; ++band_index) {
        // Each band is 530 / 6, about 88.3 high, and starts where the one below ends. Band 1
        // begins at y 338.3 with a half width of about 74.2, so the sloping sides run on unbroken.
        float y0 = bottom + band_index * (top - bottom) / 6, y1 = y0 + (top - bottom) / 6;
        Ring piece{{lamp.x - half_width(y0), y0},
                   {lamp.x + half_width(y0), y0},
                   {lamp.x + half_width(y1), y1},
                   {lamp.x - half_width(y1), y1}};
        s.fill(piece, band_index % 2 ? White : Red);
    }
    s.fill(rect({lamp.x - 20, bottom}, {lamp.x + 20, bottom + 70}), Door);
    s.fill(circle({lamp.x, 520}, 14, 32), Window);
    s.fill(circle({lamp.x, 650}, 12, 32), Window);
    s.fill(rect({lamp.x - 70, 780}, {lamp.x + 70, 805}), Lantern);
    s.fill(rect({lamp.x - 40, 805}, {lamp.x + 40, 905}), Lantern);
    // The panes are 18 wide at a step of 24, leaving dark bars of 6 between them.
    for (int k = 0; k < 3; ++k)
        s.fill(rect({lamp.x - 34 + k * 24.0f, 815}, {lamp.x - 16 + k * 24.0f, 895}), Glass);
    s.fill(ring_sector({lamp.x, 905}, 0, 48, 0, 180, 24), Roof);
    s.fill(circle({lamp.x, 958}, 9, 20), Red);

    for (Vec2 g : {Vec2{520, 640}, Vec2{580, 690}, Vec2{460, 700}, Vec2{650, 600}}) {
        // The two wings are mirror images that meet at g, the lowest point of the gull.
        s.decorate("4a4458", {bezier(g + Vec2{-26, 6}, g + Vec2{-16, 14}, g + Vec2{-6, 10}, g, 8), false, 3.5f});
        s.decorate("4a4458", {bezier(g, g + Vec2{6, 10}, g + Vec2{16, 14}, g + Vec2{26, 6}, 8), false, 3.5f});
    }
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
