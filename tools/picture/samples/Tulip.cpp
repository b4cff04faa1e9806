// A red tulip in a terracotta pot on a checked tablecloth: a few dozen large blocks, the first
// picture a new player paints.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

namespace tools::picture {

using namespace shapes;

SampleDrawing draw_tulip()
{
    enum { Sky, Cloud, Sun, Cloth, ClothDark, Pot, PotRim, PotBand, Soil, Stem, Leaf, LeafDark, Petal, PetalLight };
    Sketch s(1000, 1000, 1200,
             {"dbeef8", "ffffff", "ffd66b", "f4e3c9", "e3a587", "d9734e", "e8936c", "f2c14e", "6b4a3a", "4f8f45",
              "78bf5a", "5ea84a", "e2445f", "f27b93"});

    // Sky with the sun and two clouds.
    s.fill(circle({820, 840}, 80), Sun);
    for (Vec2 c : {Vec2{150, 740}, Vec2{245, 915}}) {
        s.fill(rounded_rect({c.x - 90, c.y - 30}, {c.x + 90, c.y + 20}, 25), Cloud);
        s.fill(circle({c.x - 30, c.y + 20}, 45), Cloud);
        s.fill(circle({c.x + 35, c.y + 25}, 35), Cloud);
    }

    // Checked tablecloth: alternating squares under a straight hem.
    // Checked tablecloth: every square its own shape, so squares of one colour that meet at a
    // corner stay separate blocks.
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 2; ++row)
            s.fill(rect({col * 125.0f, row * 125.0f}, {col * 125.0f + 125, row * 125.0f + 125}),
                   (col + row) % 2 ? Cloth : ClothDark);
    }

    // The pot: a tapered body, a rim and a painted band with dots.
    s.fill(Ring{{360, 170}, {640, 170}, {690, 430}, {310, 430}}, Pot);
    s.fill(rounded_rect({290, 420}, {710, 490}, 14), PotRim);
    s.fill(Ring{{335, 285}, {665, 285}, {675, 335}, {325, 335}}, PotBand);
    for (int i = 0; i < 5; ++i)
        s.fill(circle({380 + i * 60.0f, 230}, 16, 32), PotBand);
    s.fill(ellipse({500, 490}, {190, 22}), Soil);

    // Stem and leaves.
    s.fill(band(bezier({500, 495}, {490, 600}, {520, 700}, {505, 790}), 26), Stem);
    s.fill(petal({495, 520}, {330, 720}, 95), Leaf);
    s.fill(petal({510, 560}, {690, 700}, 80), LeafDark);

    // The flower: two side petals behind a middle one.
    s.fill(petal({505, 760}, {395, 960}, 170), PetalLight);
    s.fill(petal({505, 760}, {615, 960}, 170), PetalLight);
    s.fill(petal({505, 745}, {505, 975}, 185), Petal);

    s.decorate("fff3b0", {{{250, 620}, {250, 680}}, false, 6});
    s.decorate("fff3b0", {{{220, 650}, {280, 650}}, false, 6});
    s.decorate("fff3b0", {{{760, 560}, {760, 610}}, false, 5});
    s.decorate("fff3b0", {{{735, 585}, {785, 585}}, false, 5});
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
