// The hint and the magic pen as the painting screen's buttons drive them: the hint zooms to
// the last unpainted block of the selected colour, the magic pen fills blocks one after another
// for its time and moves on to the next colour, and both do nothing without a block to paint.

#include "tests/painting/uigame_fixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

class HintAndPen : public UIGameFixture {
protected:
    void open_grid(int id, int count, int colours)
    {
        add_picture(id, fixtures::grid_of_squares(count, colours));
        open_and_build(id);
        ASSERT_TRUE(NetLiving::inst->gameing);
    }
    int painted() const { return int(main->oneHistory->history.get().size()); }
    size_t uses() const { return events_named("UseItem").size(); }
    // Whether a block's number is on screen between the top row and the bottom bar.
    bool in_view(paintData const& b) const
    {
        engine::Vec2 p = screen_of(b);
        float scale = canvas->scale_factor();
        return p.x > 0 && p.x < float(input.screen_width) && p.y > 440 * scale
               && p.y < float(input.screen_height) - 170 * scale;
    }
};

} // namespace

TEST_F(HintAndPen, TheHintZoomsToTheLastUnpaintedBlockOfTheColour)
{
    open_grid(80, 64, 2);
    auto blocks = blocks_of(main->neonNow);
    ASSERT_EQ(blocks.size(), 32u);
    // The last block of the list is painted: the hint goes to the one before it.
    main->drawNeon(std::to_string(blocks.back()->no + 1));
    auto target = blocks[blocks.size() - 2];
    tap_ui(screen->btnHint.get());
    EXPECT_TRUE(main->hinted);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(main->Zoom(), float(main->MaxSize())) << "full zoom after a third of a second";
    seconds(0.7f);
    EXPECT_FALSE(main->hinted);
    EXPECT_TRUE(in_view(*target));
    EXPECT_TRUE(active(screen->btnRecover));
    tap(screen_of(*target));
    EXPECT_TRUE(target->beShow);
    EXPECT_EQ(uses(), 1u);
}

TEST_F(HintAndPen, BothToolsDoNothingWhenTheColourHasNoBlockLeft)
{
    open_grid(81, 6, 3);
    for (auto const& b : blocks_of(0))
        main->drawNeon(std::to_string(b->no + 1));
    // The completed colour is still selected while its swatch flies away.
    ASSERT_EQ(main->neonNow, 0);
    tap_ui(screen->btnHint.get());
    tap_ui(screen->btnMgPaint.get());
    EXPECT_FALSE(main->hinted);
    EXPECT_FALSE(main->autoPaint);
    EXPECT_FALSE(active(screen->magicPaintAnim));
    EXPECT_EQ(uses(), 0u) << "no use reported";
}

TEST_F(HintAndPen, TheMagicPenFillsBlocksApartAndMovesOnToTheNextColour)
{
    open_grid(82, 10, 2);
    ASSERT_EQ(main->neonNow, 0);
    tap_ui(screen->btnMgPaint.get());
    EXPECT_TRUE(main->autoPaint);
    EXPECT_TRUE(active(screen->magicPaintAnim));
    // The first fill comes at once, then one every 0.3 s.
    std::vector<float> fills;
    float start = engine::Time::time();
    int seen = painted();
    fills.push_back(0);
    while (engine::Time::time() - start < 4 && !main->missionFinished) {
        frames(1);
        if (painted() != seen) {
            seen = painted();
            fills.push_back(engine::Time::time() - start);
        }
    }
    EXPECT_TRUE(main->missionFinished);
    ASSERT_EQ(fills.size(), 10u);
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_GE(fills[i] - fills[i - 1], 0.29f) << "fill " << i;
    // The second colour waited for the first one's swatch to fly away.
    EXPECT_GT(fills[5] - fills[4], 0.5f);
    EXPECT_FALSE(main->autoPaint) << "the finish stops it";
    EXPECT_FALSE(active(screen->magicPaintAnim));
}

TEST_F(HintAndPen, TheMagicPenStopsAfterItsTimeAndIgnoresTheOtherTools)
{
    open_grid(83, 100, 1);
    tap_ui(screen->btnMgPaint.get());
    ASSERT_TRUE(main->autoPaint);
    seconds(5);
    auto* bar = engine::ui::rect_of(screen->mgAnimBar.get());
    EXPECT_NEAR(bar->size_delta().x, 120, 6) << "the bar is half grown";
    size_t before = uses();
    tap_ui(screen->btnHint.get());
    tap_ui(screen->btnMgPaint.get());
    EXPECT_EQ(uses(), before) << "both buttons are ignored while it runs";
    seconds(5.2f);
    EXPECT_FALSE(main->autoPaint);
    EXPECT_FALSE(active(screen->magicPaintAnim));
    EXPECT_GE(painted(), 33);
    EXPECT_LE(painted(), 35);
    int now = painted();
    seconds(1);
    EXPECT_EQ(painted(), now);
}

TEST_F(HintAndPen, WithAutoBlockOffTheMagicPenFirstSelectsTheNextColour)
{
    ud().setupPaintTool = 2;
    open_grid(84, 6, 3);
    ASSERT_EQ(SelectOne::lastOneId, -1);
    tap_ui(screen->btnMgPaint.get());
    EXPECT_EQ(SelectOne::lastOneId, 0);
    EXPECT_EQ(main->neonNow, 0);
    EXPECT_TRUE(main->autoPaint);
    EXPECT_EQ(painted(), 1);
}
