// A cottage in a garden: scalloped roof tiles, windows with panes and shutters, an arched door,
// a picket fence with flowers, round trees, a stone path, and smoke curling from the chimney
// (a decoration).

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

// Composes the scene from far to near: sky objects and hill, trees, house, path, fence, bushes and
// flowers, with smoke as decorations. Most parts are plain outlines handed to fill, while the roof
// tiles are found by testing points against the roof triangle and the nearest tile centre. House
// parts share fixed coordinates, so moving the walls means moving roof, windows, door and path as
// well. The flowers take their scatter from one random sequence, in loop order.
SampleDrawing draw_cottage()
{
    // These index the colours passed to Sketch, entry for entry. Inserting a name without a colour
    // in the same place shifts all later ones.
    enum {
        Sky,
        Cloud,
        Sun,
        HillFar,
        Grass,
        Wall,
        WallShade,
        Roof,
        RoofDark,
        Chimney,
        Window,
        Glass,
        Shutter,
        Door,
        DoorFrame,
        Knob,
        Path,
        Stone,
        Fence,
        TreeTrunk,
        Tree,
        TreeLight,
        FlowerRed,
        FlowerYellow,
        FlowerBlue,
        Bush
    };
    Sketch s(1000, 1000, 1600,
             {"bfe3f2", "ffffff", "ffd35c", "a7d38b", "86c06a", "f4e2c4", "e3caa3", "c8553d", "a8432f",
              "9a8478", "fdf7ea", "9fd3e8", "5f8fb0", "8a5a3c", "6b4330", "f2c14e", "e9d9b8", "cbb892",
              "fffaf0", "7a5236", "4f9a4c", "6fbf5e", "e6505a", "f7cf3c", "6f8fe0", "3f8a4a"});

    s.fill(circle({860, 860}, 70), Sun);
    for (Vec2 c : {Vec2{180, 860}, Vec2{560, 900}}) {
        s.fill(ellipse({c.x, c.y}, {90, 28}), Cloud);
        s.fill(circle({c.x - 25, c.y + 22}, 36), Cloud);
        s.fill(circle({c.x + 30, c.y + 14}, 28), Cloud);
    }
    s.fill(polar(
               {300, -900}, [](float a) { return 1500.0f + 25 * std::sin(a * 9); }, 360),
           HillFar);
    s.fill(rect({0, 0}, {1000, 330}), Grass);

    // Trees behind the house.
    for (Vec2 t : {Vec2{110, 420}, Vec2{890, 430}}) {
        // The trunk starts at 280, below the grass line at 330, and ends just above the crown's
        // lower edge, so no gap shows at either end.
        s.fill(rect({t.x - 18, 280}, {t.x + 18, t.y}), TreeTrunk);
        s.fill(circle(t + Vec2{0, 90}, 95), Tree);
        s.fill(circle(t + Vec2{-55, 40}, 65), TreeLight);
        s.fill(circle(t + Vec2{55, 45}, 60), Tree);
        s.fill(circle(t + Vec2{10, 170}, 60), TreeLight);
    }

    // Chimney, walls and the roof of scalloped tiles.
    s.fill(rect({640, 600}, {700, 780}), Chimney);
    s.fill(rect({620, 770}, {720, 800}), Chimney);
    s.fill(rect({250, 280}, {750, 600}), Wall);
    s.fill(rect({700, 280}, {750, 600}), WallShade);
    // The roof: rows of round tiles, each row overlapping the lower half of the row above.
    Vec2 const ra{200, 590}, rb{800, 590}, rc{500, 820};
    auto in_roof = [=](Vec2 p) {
        auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        // side is positive when q lies left of the line from a to b, so the three tests hold
        // together only because ra, rb, rc run counter-clockwise. Points on an edge count as
        // inside.
        return side(ra, rb, p) >= 0 && side(rb, rc, p) >= 0 && side(rc, ra, p) >= 0;
    };
    // A plain base under the tiles, so the gaps between the round ones show roof colour and not
    // what lies behind.
    s.fill(Ring{ra, rb, rc}, Roof);
    float const tile = 24;
    int row = 0;
    // Nine rows, from y = 800 to 608. They must go downwards, as each later row covers part of the
    // one before. Odd rows shift by half the tile pitch of 48.
    for (float y = 800; y > 590; y -= tile, ++row) {
        float offset = row % 2 ? tile : 0;
        s.canvas.fill_where(
            {200, y - tile}, {800, y + tile},
            [=](Vec2 p) {
                if (!in_roof(p))
                    return false;
                // Rounds to the nearest tile centre in the row. For p.x = 510 an even row gives 11
                // * 48 = 528, an odd one 10 * 48 + 24 = 504.
                float xc = std::round((p.x - offset) / (2 * tile)) * (2 * tile) + offset;
                return (p.x - xc) * (p.x - xc) + (p.y - y) * (p.y - y) <= tile * tile;
            },
            row % 2 ? RoofDark : Roof);
    }

    // Windows with four panes and shutters.
    for (float wx : {290.0f, 592.0f}) {
        s.fill(rect({wx - 26, 400}, {wx, 530}), Shutter);
        s.fill(rect({wx + 118, 400}, {wx + 144, 530}), Shutter);
        s.fill(rect({wx, 395}, {wx + 118, 535}), Window);
        for (int i = 0; i < 4; ++i) {
            // i % 2 is the column and i / 2 the row. Panes 50 wide at a step of 56 leave bars of
            // 6, and the same margin at both sides of the 118 wide window.
            float x0 = wx + 6 + (i % 2) * 56.0f, y0 = 403 + (i / 2) * 67.0f;
            s.fill(rect({x0, y0}, {x0 + 50, y0 + 58}), Glass);
        }
    }
    // Arched door in its frame.
    auto arched = [](float x0, float x1, float y0, float y1) {
        Ring ring{{x0, y0}, {x1, y0}};
        float r = (x1 - x0) / 2;
        // The arc runs from the right side over the top to the left, continuing the two bottom
        // corners counter-clockwise; the straight sides are the edges joining arc and corners.
        for (int i = 0; i <= 24; ++i) {
            float a = engine::kPi * float(i) / 24;
            ring.push_back({x0 + r + r * std::cos(a), y1 + r * std::sin(a)});
        }
        return ring;
    };
    s.fill(arched(440, 560, 280, 440), DoorFrame);
    // Shares the frame's centre line and spring height, so 12 less on each side also leaves 12 at
    // the top: 488 against 500.
    s.fill(arched(452, 548, 280, 440), Door);
    s.fill(circle({528, 360}, 8, 20), Knob);

    // Stone path to the door.
    s.fill(Ring{{440, 280}, {560, 280}, {640, 0}, {360, 0}}, Path);
    Vec2 stones[] = {{500, 250}, {470, 190}, {530, 140}, {480, 80}, {540, 30}, {420, 40}, {590, 200}};
    for (Vec2 st : stones)
        s.fill(ellipse(st, {34, 18}, 10), Stone);

    // Picket fence with flowers in front.
    for (int side = 0; side < 2; ++side) {
        // The gap from 350 to 650 leaves room for the path, which is widest at the bottom, from
        // 360 to 640.
        float from = side == 0 ? 20 : 650, to = side == 0 ? 350 : 980;
        s.fill(rect({from, 170}, {to, 190}), Fence);
        // A picket is added only if its full width of 26 fits on the rail: on the left the last
        // one starts at 300, as 340 + 26 would pass 350.
        for (float x = from; x + 26 <= to; x += 40)
            s.fill(Ring{{x, 110}, {x + 26, 110}, {x + 26, 250}, {x + 13, 268}, {x, 250}}, Fence);
    }
    s.fill(ellipse({180, 90}, {180, 60}), Bush);
    s.fill(ellipse({820, 90}, {180, 60}), Bush);
    Random rnd(7);
    int flower_colours[3] = {FlowerRed, FlowerYellow, FlowerBlue};
    for (int i = 0; i < 14; ++i) {
        float x = i < 7 ? 40 + i * 45.0f : 660 + (i - 7) * 45.0f;
        Vec2 f{x + rnd.uniform(-8, 8), 105 + rnd.uniform(-20, 25)};
        // A five-pointed star looks the same after 72 degrees, so turns from 0 to 72 cover all its
        // distinct positions.
        s.fill(star(f, 22, 12, 5, rnd.uniform(0, 72)), flower_colours[i % 3]);
        // Hearts are yellow except on yellow flowers, where they would vanish and red is used.
        s.fill(circle(f, 7, 16), FlowerYellow == flower_colours[i % 3] ? FlowerRed : FlowerYellow);
    }

    // Smoke from the chimney.
    s.decorate("9aa3ad", {bezier({670, 810}, {640, 860}, {710, 890}, {670, 940}, 24), false, 7});
    s.decorate("9aa3ad", {bezier({690, 820}, {730, 870}, {680, 910}, {730, 960}, 24), false, 5});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
