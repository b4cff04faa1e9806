/*
 * Draws a few rectangles and textured quads with a painter on 8 x 8 surfaces and checks single
 * pixels by exact colour. The first test nests save and restore so that clip, transform and alpha
 * each leave a mark on a different pixel. The second sends a draw list through the same painter
 * onto a render target. Pixels are read after the painter's scope has closed.
 */
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

// Painter coordinates start at the bottom left and image rows at the top, so y is flipped: in an 8
// x 8 image, at(0, 0) reads row 7.
Color32 at(Image const& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }

} // namespace

TEST(Painter, ClipTransformAndAlphaStack)
{
    Image image(8, 8, kBlack);
    {
        Painter p(image);
        p.save();
        p.clip({0, 0, 4, 8});
        p.multiply_alpha(0.5f);
        p.fill_rect({0, 0, 8, 8}, kWhite); // left half at half strength

        p.save();
        p.translate({1, 6});
        p.clip({0, 0, 1, 1}); // under the transform: pixel (1, 6)
        p.multiply_alpha(0.0f);
        p.fill_rect({0, 0, 8, 8}, kRed); // alpha 0: nothing
        p.restore();

        // The inner restore must bring alpha back from 0 to 0.5, or this fill would leave no
        // trace.
        p.translate({2, 0});
        p.fill_rect({0, 0, 1, 1}, kRed); // at (2, 0), at half alpha
        p.restore();

        p.fill_rect({6, 6, 2, 2}, kRed); // clip, transform and alpha are back
        // A clip of zero size has to mean nothing, not no clip; otherwise the next fill would turn
        // (5, 5) white.
        p.clip({0, 0, 0, 0});
        p.fill_rect({0, 0, 8, 8}, kWhite); // empty clip: nothing
    }
    Color32 grey{128, 128, 128, 255};
    EXPECT_EQ(at(image, 0, 0), grey);
    EXPECT_EQ(at(image, 3, 7), grey);
    EXPECT_EQ(at(image, 1, 6), grey);
    EXPECT_EQ(at(image, 4, 3), kBlack);
    // Half-strength red over grey: (128 + 255) / 2 rounds to 192, and 128 / 2 gives 64.
    EXPECT_EQ(at(image, 2, 0), (Color32{192, 64, 64, 255}));
    EXPECT_EQ(at(image, 6, 6), kRed);
    EXPECT_EQ(at(image, 7, 7), kRed);
    EXPECT_EQ(at(image, 5, 5), kBlack);
}

TEST(Painter, DrawListCommandsWithTexturesAndClips)
{
    // 2 x 2 texture: top row red, green; bottom row blue, white. Point filtering.
    Image checker(2, 2);
    checker.set_pixel(0, 0, kRed);
    checker.set_pixel(1, 0, {0, 255, 0, 255});
    checker.set_pixel(0, 1, {0, 0, 255, 255});
    checker.set_pixel(1, 1, kWhite);
    auto texture = Texture::from_image(checker, FilterMode::Point);
    // An alpha-only glyph drawn in a colour: coverage 255 and 0.
    uint8_t coverage[4] = {255, 0, 0, 255};
    auto glyph = Texture::from_alpha(2, 2, coverage);
    glyph->set_filter(FilterMode::Point);

    DrawList list;
    list.add_quad(texture, {0, 0, 4, 4}, {0, 0, 1, 1}, kWhite);
    list.add_quad(nullptr, {4, 0, 4, 4}, {0, 0, 1, 1}, {0, 0, 255, 128}, Rect{4, 0, 4, 2}); // clipped to the lower half
    list.add_quad(glyph, {0, 4, 2, 2}, {0, 0, 1, 1}, {255, 255, 0, 255});
    ASSERT_EQ(list.commands.size(), 3u);

    RenderTarget target(8, 8);
    target.clear(kBlack);
    {
        Painter p(target);
        p.draw(list);
    }
    Image const& out = target.image();
    EXPECT_EQ(at(out, 0, 3), kRed);
    EXPECT_EQ(at(out, 3, 3), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(at(out, 0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(at(out, 3, 0), kWhite);
    EXPECT_EQ(at(out, 5, 1), (Color32{0, 0, 128, 255}));
    EXPECT_EQ(at(out, 5, 2), kBlack);
    EXPECT_EQ(at(out, 0, 5), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(at(out, 1, 5), kBlack);
    EXPECT_EQ(at(out, 1, 4), (Color32{255, 255, 0, 255}));

    // Clearing empties the list but has to keep its vertex storage for the next fill.
    size_t capacity = list.vertices.capacity();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.vertices.capacity(), capacity);
}
