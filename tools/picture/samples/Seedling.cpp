// A seedling in a clay pot on the windowsill, the first page of the garden diary: two round
// leaves and a new one on a thin stem, a seed tag in the soil, the sun through the window
// panes, curtains and a panelled wall below the sill.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_seedling()
{
    enum {
        Wall,
        Sky,
        Cloud,
        Sun,
        Frame,
        Curtain,
        CurtainFold,
        Sill,
        SillEdge,
        Panel,
        Pot,
        PotRim,
        Soil,
        Stem,
        Leaf,
        LeafLight,
        Tag
    };
    Sketch s(1000, 1000, 1200,
             {"f6e6d6", "cfe9f6", "ffffff", "ffd66b", "f7f1e6", "f3a6b8", "e2859c", "c99a6e", "a87a52", "ecd2bd",
              "d9734e", "e8936c", "6b4a3a", "4f8f45", "78bf5a", "a4d97e", "f4dca6"});

    // The window: a frame with four panes of sky, the sun and a cloud behind them.
    s.fill(rect({170, 360}, {830, 960}), Frame);
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 2; ++row) {
            float x0 = 200 + col * 310.0f, y0 = 390 + row * 290.0f;
            s.fill(rect({x0, y0}, {x0 + 290, y0 + 270}), Sky);
        }
    }
    s.fill(circle({690, 800}, 85), Sun);
    s.fill(rounded_rect({250, 740}, {430, 790}, 25), Cloud);
    s.fill(circle({310, 795}, 42), Cloud);
    s.fill(circle({375, 790}, 32), Cloud);

    // Curtains gathered to the sides, each with a fold.
    for (int side = 0; side < 2; ++side) {
        Ring curtain{{0, 380}, {120, 380}, {150, 560}, {235, 990}, {0, 990}};
        Ring fold = band(bezier({60, 400}, {80, 560}, {110, 760}, {150, 980}), 34);
        if (side == 1) {
            curtain = Sketch::mirrored(curtain, 500);
            fold = Sketch::mirrored(fold, 500);
        }
        s.fill(curtain, Curtain);
        s.fill(fold, CurtainFold);
    }

    // The sill, and panels on the wall below it.
    s.fill(rect({0, 300}, {1000, 380}), Sill);
    s.fill(rect({0, 270}, {1000, 300}), SillEdge);
    for (int i = 0; i < 4; ++i)
        s.fill(rounded_rect({40 + i * 240.0f, 40}, {200 + i * 240.0f, 220}, 16), Panel);

    // The pot on the sill.
    s.fill(Ring{{390, 350}, {610, 350}, {650, 560}, {350, 560}}, Pot);
    s.fill(rounded_rect({330, 550}, {670, 615}, 14), PotRim);
    s.fill(heart({500, 450}, 70), PotRim);
    s.fill(ellipse({500, 615}, {150, 18}), Soil);

    // The seedling: a thin stem, two round leaves and a small new one at the top.
    s.fill(band(bezier({500, 620}, {495, 680}, {512, 730}, {505, 800}), 18), Stem);
    s.fill(petal({500, 740}, {330, 790}, 120), Leaf);
    s.fill(petal({508, 760}, {680, 820}, 115), LeafLight);
    s.fill(petal({505, 795}, {545, 880}, 50), Leaf);
    // The seed tag: a stick and its label, one block.
    s.fill(std::vector<Ring>{rect({596, 590}, {614, 650}),
                             Ring{{570, 650}, {640, 650}, {640, 720}, {605, 745}, {570, 720}}},
           Tag);

    s.decorate("ffffff", {{{230, 600}, {270, 640}}, false, 6});
    s.decorate("ffffff", {{{700, 440}, {750, 490}}, false, 6});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
