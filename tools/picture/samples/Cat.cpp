// A ginger cat on a windowsill at night: the window's panes show the moon and stars, curtains
// hang at the sides and a potted plant keeps the cat company. Whiskers are decorations.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

// Builds the picture in layers, from the window and curtains through the wall panel, sill and
// cushion to the cat and the plant. Where a detail must stay inside or join an earlier shape, the
// number returned by fill is kept and handed to fill_over or fill_into. The order of the fills
// therefore matters twice: it decides what hides what, and a shape must exist before its details.
// Whiskers and mouth are decorations with their own colour strings, outside the palette.
SampleDrawing draw_cat()
{
    // Order must follow the colour list given to Sketch: Night is 1 and takes the second colour. A
    // new entry needs its colour at the same position.
    enum {
        Wall,
        Night,
        NightLight,
        Moon,
        Star,
        Frame,
        Curtain,
        CurtainFold,
        Sill,
        Fur,
        FurDark,
        FurLight,
        EarPink,
        Eye,
        Pupil,
        Nose,
        Pot,
        Plant,
        PlantDark,
        Cushion,
        CushionDot,
        Panel,
        PanelInset
    };
    Sketch s(1000, 1000, 1400, {"f3e6d3", "2c3e6b", "3b5288", "f8eeb4", "ffe27a", "ffffff", "c75b5b", "a84646",
                                "d9b48f", "f29a4a", "d9782f", "fbd3a6", "f4a6a6", "8fcf6f", "2a2a2a", "e57f8f",
                                "5f8fbf", "5fae6a", "3f8a4e", "8a6fc1", "b9a5e3", "c9a57f", "b88f66"});

    // Window: frame, four panes of night sky, moon and stars.
    s.fill(rect({170, 300}, {830, 950}), Frame);
    // Top left, top right, bottom left, bottom right. The gaps of 30 between panes and around them
    // let the frame show through as bars.
    Vec2 panes[4][2] = {
        {{200, 640}, {485, 920}}, {{515, 640}, {800, 920}}, {{200, 330}, {485, 610}}, {{515, 330}, {800, 610}}};
    int pane_shape[4];
    // The test i % 3 == 0 picks panes 0 and 3, which lie on a diagonal, so the two night tones
    // alternate like a chequerboard.
    for (int i = 0; i < 4; ++i)
        pane_shape[i] = s.fill(rect(panes[i][0], panes[i][1]), i % 3 == 0 ? Night : NightLight);
    s.fill(circle({690, 800}, 70), Moon);
    Ring bite = circle({725, 825}, 60); // the pane's sky bites a crescent out of the moon
    // Joins the bite to the top right pane's own shape instead of adding another one. It spans x
    // 665 to 785 and y 765 to 885, inside that pane; if the moon moves to another pane, the index
    // must change too.
    s.canvas.fill_into(pane_shape[1], std::span<Ring const>(&bite, 1));
    Vec2 stars[] = {{260, 860}, {400, 760}, {300, 560}, {440, 420}, {600, 520}, {740, 420}, {580, 880}};
    for (Vec2 st : stars)
        s.fill(star(st, 24, 10, 5), Star);

    // Curtains with folds.
    for (int side = 0; side < 2; ++side) {
        float x0 = side == 0 ? 100 : 760, x1 = side == 0 ? 240 : 900;
        Ring curtain{{x0, 280}, {x1, 280}, {x1, 980}, {x0, 980}};
        // Pulls the lower inner corner 30 towards the middle, which is point 1 on the left and
        // point 0 on the right. The hems at 280 are later hidden by the sill, which covers 240 to
        // 310.
        if (side == 0)
            curtain[1] = {x1 + 30, 280};
        else
            curtain[0] = {x0 - 30, 280};
        int c = s.fill(curtain, Curtain);
        for (int k = 0; k < 2; ++k) {
            float fx = x0 + 40 + k * 55;
            // Runs 20 past the top and the lower edge on purpose, as fill_over keeps the fold
            // within curtain c.
            s.fill_over(rect({fx, 260}, {fx + 18, 990}), CurtainFold, c);
        }
    }
    s.fill(rect({0, 0}, {1000, 250}), Panel);
    for (int k = 0; k < 4; ++k)
        s.fill(rounded_rect({40 + k * 240.0f, 40}, {220 + k * 240.0f, 200}, 14), PanelInset);
    s.fill(rounded_rect({60, 240}, {940, 310}, 12), Sill);

    // Cushion on the sill.
    s.fill(rounded_rect({330, 300}, {700, 360}, 28), Cushion);
    for (int k = 0; k < 4; ++k)
        s.fill(circle({380 + k * 90.0f, 330}, 11, 24), CushionDot);

    // The cat: tail, body, head, ears, face.
    s.fill(band(bezier({650, 360}, {800, 360}, {790, 520}, {720, 600}), 42), FurDark);
    // Rounds off the tail's tip: radius 21 is half the band's width of 42, so both must change
    // together.
    s.fill(circle({720, 600}, 21, 32), FurDark);
    int body = s.fill(ellipse({520, 470}, {150, 130}), Fur);
    for (int k = 0; k < 3; ++k)
        s.fill_over(band(bezier({610 + k * 30.0f, 600}, {640 + k * 30.0f, 520}, {620 + k * 30.0f, 440},
                                {650 + k * 30.0f, 380}, 16),
                         18),
                    FurDark, body);
    s.fill(ellipse({520, 430}, {80, 95}), FurLight);
    s.fill(ellipse({450, 355}, {46, 26}), FurLight);
    s.fill(ellipse({590, 355}, {46, 26}), FurLight);
    // The ears go in before the head so that its ellipse covers the pink triangles' bases. Corner
    // (462, 695) gives (58/125)² + (70/105)² = 0.66, below 1 and thus inside.
    s.fill(Ring{{400, 660}, {420, 780}, {480, 690}}, Fur);
    s.fill(Ring{{640, 660}, {620, 780}, {560, 690}}, Fur);
    s.fill(Ring{{418, 680}, {428, 745}, {462, 695}}, EarPink);
    s.fill(Ring{{622, 680}, {612, 745}, {578, 695}}, EarPink);
    int head = s.fill(ellipse({520, 625}, {125, 105}), Fur);
    // The stripes start at 735, above the head's top at 730, and are trimmed to it. They narrow
    // from 16 to 8 and draw closer, from 30 apart to 22, on the way down.
    for (int k = -1; k <= 1; ++k)
        s.fill_over(Ring{{520 + k * 30.0f - 8, 735},
                         {520 + k * 30.0f + 8, 735},
                         {520 + k * 22.0f + 4, 680},
                         {520 + k * 22.0f - 4, 680}},
                    FurDark, head);
    s.fill(ellipse({520, 580}, {70, 48}), FurLight);
    for (int side = -1; side <= 1; side += 2) {
        s.fill(ellipse({520 + side * 52.0f, 640}, {26, 30}), Eye);
        s.fill(ellipse({520 + side * 52.0f, 640}, {8, 24}), Pupil);
    }
    s.fill(Ring{{505, 600}, {535, 600}, {520, 585}}, Nose);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            Vec2 from{520 + side * 40.0f, 590.0f - k * 10};
            // The rise 18 - k * 18 fans the whiskers out: the top one ends 18 higher than it
            // starts, the middle one stays level and the lowest drops 18.
            s.decorate("6b4a3a", {{from, from + Vec2{side * 110.0f, 18.0f - k * 18}}, false, 3});
        }
    }
    // Both halves of the mouth start at (520, 585), the nose's lower tip, so moving the nose means
    // moving them.
    s.decorate("6b4a3a", {bezier({520, 585}, {515, 565}, {495, 560}, {485, 570}, 10), false, 3});
    s.decorate("6b4a3a", {bezier({520, 585}, {525, 565}, {545, 560}, {555, 570}, 10), false, 3});

    // Plant in a pot on the left of the sill.
    s.fill(petal({200, 380}, {120, 560}, 70), PlantDark);
    s.fill(petal({205, 380}, {200, 600}, 80), Plant);
    s.fill(petal({210, 380}, {290, 540}, 70), PlantDark);
    // Filled after the leaves because its rim at 400 hides their lower ends at 380. Its base at
    // 300 lies just under the sill's top edge of 310, so it stands on the sill.
    s.fill(Ring{{140, 300}, {270, 300}, {285, 400}, {125, 400}}, Pot);
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
