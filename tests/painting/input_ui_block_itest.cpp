// Touches that begin on the painting screen's interface stay there: a tap on a swatch selects
// the colour and fills nothing behind it, a drag on the palette bar scrolls it and does not pan
// the picture, while touches on the picture itself still reach the gestures.

#include "tests/painting/uigame_fixture.h"

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

class InputUiBlock : public UIGameFixture {
protected:
    void SetUp() override
    {
        UIGameFixture::SetUp();
        // The block-choice tip, which a swatch tap offers, takes the next touch on the picture.
        ud().nTipBlockChs = 1;
        add_picture(41, fixtures::grid_of_squares(20, 20));
        open_and_build(41);
        ASSERT_TRUE(NetLiving::inst->gameing);
        ASSERT_TRUE(active(bar));
    }
    engine::Vec3 const kUntouched{-1, -1, -1};
};

} // namespace

TEST_F(InputUiBlock, ATapOnASwatchSelectsWithoutReachingThePicture)
{
    main->scrPos = kUntouched;
    tap_ui(swatches()[2]);
    EXPECT_EQ(SelectOne::lastOneId, 2);
    EXPECT_EQ(main->scrPos, kUntouched) << "the swatch tap also went to the picture";

    // The same tap on the picture is the picture's.
    engine::Vec2 middle{float(input.screen_width) / 2, float(input.screen_height) / 2};
    ASSERT_FALSE(engine::ui::EventSystem::current()->raycast(middle).is_valid());
    input.pointers = {{8, middle, true}};
    frames(1);
    input.pointers.clear();
    frames(1);
    EXPECT_EQ(main->scrPos, engine::Vec3(middle, 0));
}

TEST_F(InputUiBlock, ADragOnThePaletteScrollsItAndLeavesThePictureStill)
{
    engine::Vec3 before = main->moveToTargetV3;
    engine::Vec2 from = centre_of(swatches()[4]);
    input.pointers = {{3, from, true}};
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        input.pointers = {{3, from - engine::Vec2{60.0f * float(i), 0}, true}};
        frames(1);
    }
    input.pointers.clear();
    frames(1);
    EXPECT_GT(bar->mLoopListView->scroll_offset(), 300);
    EXPECT_EQ(main->moveToTargetV3, before);
    EXPECT_FALSE(inputRoot->swiped());
}
