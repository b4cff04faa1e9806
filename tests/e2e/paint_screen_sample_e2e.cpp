// One sample picture painted to the end by taps on the painting screen, at the phone sizes
// 1080x1920 and 540x960, with pictures of the screen at the start, half way, with one block
// left and finished (written under build/.../screenshots/painting for a look by eye); and
// leaving half way with the back button, then finding the progress again.

#include "data/NetLiving.h"
#include "tests/painting/uigame_fixture.h"

#include "data/tbl_history.h"
#include "tools/picture/SamplePictures.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <iostream>

using namespace cbn_test;

namespace {

class PaintScreen : public UIGameFixture {
protected:
    void open_sample(int id, std::string const& sample)
    {
        auto const* s = tools::picture::find_sample(sample);
        ASSERT_TRUE(s);
        add_picture(id, s->draw().source);
        open_and_build(id);
        ASSERT_TRUE(NetLiving::inst->gameing);
        ASSERT_TRUE(active(screen));
    }

    // Whether a window point is clear of the screen's bars, where a tap would press a button.
    bool over_picture(engine::Vec2 p) const
    {
        float scale = canvas->scale_factor();
        return p.y > 470 * scale && p.y < float(input.screen_height) - 200 * scale && p.x > 20 * scale
               && p.x < float(input.screen_width) - 20 * scale;
    }

    // Paints the selected colour's last unpainted block with a tap on its number; when the
    // number is hidden under the bars or too small to hit, the hint button zooms to it first.
    // Returns false when there is nothing left to paint.
    bool paint_one()
    {
        if (main->neonNow < 0)
            return false;
        std::shared_ptr<paintData> target;
        for (auto const& b : blocks_of(main->neonNow))
            if (!b->beShow)
                target = b;
        if (!target)
            return false;
        engine::Vec2 at = screen_of(*target);
        if (over_picture(at)) {
            tap(at);
            if (target->beShow) {
                ++taps;
                return true;
            }
        }
        tap_ui(screen->btnHint.get());
        seconds(1.1f);
        at = screen_of(*target);
        EXPECT_TRUE(over_picture(at)) << "the hint brings block " << target->no << " into view";
        tap(at);
        EXPECT_TRUE(target->beShow) << "block " << target->no << " at " << at.x << "," << at.y;
        if (!target->beShow)
            return false;
        ++hinted;
        return true;
    }

    // After a colour is complete, its swatch's fly-away and the next colour's selection take a
    // little over half a second.
    void settle()
    {
        if (main->neonNow < 0)
            return;
        GroupInfo const& g = *main->paintGroup.at(size_t(main->neonNow));
        if (g.drawnum >= g.num && !main->missionFinished)
            seconds(0.7f);
    }
    void paint_until(float percent)
    {
        while (progress(id) < percent && paint_one())
            settle();
    }

    void zoom_out()
    {
        if (active(screen->btnRecover))
            tap_ui(screen->btnRecover.get());
        seconds(1.2f);
    }

    int id = 300;
    int taps = 0;
    int hinted = 0;
};

} // namespace

TEST_F(PaintScreen, PaintsASamplePictureToTheEndWithPicturesOfTheScreen)
{
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        make_canvas(w, h);
        ++id;
        taps = hinted = 0;
        open_sample(id, "tulip");
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        int blocks = main->svgHead->allBlockCount;
        seconds(0.5f);
        screenshot(shot_dir() / ("paint_" + size + "_1_start.png"));
        EXPECT_TRUE(active(bar));
        EXPECT_EQ(screen->txtHint->text(), "∞");

        paint_until(50);
        EXPECT_GE(progress(id), 50);
        zoom_out();
        // Half way the selected swatch's ring shows its colour's share.
        SelectOne* selected = SelectOne::lastOne.get();
        ASSERT_TRUE(selected);
        GroupInfo const& g = *main->paintGroup.at(size_t(SelectOne::lastOneId));
        EXPECT_FLOAT_EQ(selected->imgProg->fill_amount(), float(g.drawnum) / float(g.num));
        engine::Image half = screenshot(shot_dir() / ("paint_" + size + "_2_half.png"));
        write_bottom(half, h * 3 / 10, shot_dir() / ("paint_" + size + "_2_half_bottom.png"));

        // All but the last block.
        while (main->PaintedBlockCount() < blocks - 1 && paint_one())
            settle();
        ASSERT_EQ(main->PaintedBlockCount(), blocks - 1);
        zoom_out();
        screenshot(shot_dir() / ("paint_" + size + "_3_last_block.png"));

        ASSERT_TRUE(paint_one());
        EXPECT_EQ(progress(id), 100.0f);
        EXPECT_TRUE(main->missionFinished);
        EXPECT_FALSE(active(bar)) << "the finish closes the palette";
        seconds(1.5f);
        EXPECT_FALSE(active(screen->btnBack)) << "the finish show hides the buttons";
        screenshot(shot_dir() / ("paint_" + size + "_4_done.png"));
        std::cout << size << ": " << blocks << " blocks, " << taps << " by a tap, " << hinted
                  << " after the hint; pictures in " << shot_dir() << "\n";
        EXPECT_GT(taps, 0);

        screen->OnBack("over");
        frames(2);
    }
}

TEST_F(PaintScreen, TheBackButtonLeavesWithTheProgressSaved)
{
    open_sample(id, "tulip");
    paint_until(20);
    float left_at = progress(id);
    std::vector<int> painted = main->oneHistory->history.get();
    ASSERT_GT(left_at, 0);

    tap_ui(screen->btnBack.get());
    EXPECT_FALSE(active(screen));
    EXPECT_FALSE(main->levelXml) << "the mission ended";
    EXPECT_EQ(windowTypes[3], "");
    EXPECT_FALSE(NetLiving::inst->gameing);
    // The picture's record is on disk with its painted blocks.
    auto stored = tbl_db::read(tbl_history::hisID(id));
    EXPECT_NE(stored.find(std::to_string(painted.back())), std::string::npos);
    EXPECT_FLOAT_EQ(progress(id), left_at);

    // Opening it again finds the same blocks painted and the palette where it was.
    DB::inst->historyTmp.clear();
    open_and_build(id);
    EXPECT_EQ(main->oneHistory->history.get(), painted);
    for (int no : painted)
        EXPECT_TRUE(main->paintDictByNo.at(no)->beShow);
    EXPECT_EQ(SelectOne::lastOneId, main->neonNow);
    int unfinished = 0;
    for (auto const& g : main->paintGroup)
        unfinished += g->drawnum < g->num ? 1 : 0;
    EXPECT_EQ(bar->ListTotalCount, unfinished);
}

// With auto-block off the finished colours stay in the bar, greyed, after the unfinished ones.
TEST_F(PaintScreen, FinishedColoursStayGreyedWithAutoBlockOff)
{
    ud().setupPaintTool = 2;
    make_canvas(1080, 1920);
    open_sample(id, "tulip");
    // Choose the colours one by one on the palette and paint them.
    for (int round = 0; round < 3; ++round) {
        SelectOne* first = swatches().at(0);
        tap_ui(first);
        ASSERT_EQ(SelectOne::lastOneId, first->no);
        while (paint_one()) {
            GroupInfo const& g = *main->paintGroup.at(size_t(main->neonNow));
            if (g.drawnum >= g.num)
                break;
        }
        seconds(1.0f);
        EXPECT_EQ(SelectOne::lastOneId, -1);
    }
    bar->mLoopListView->set_scroll_offset(1e9);
    frames(1);
    auto names = swatch_numbers();
    ASSERT_GE(names.size(), 3u);
    std::vector<SelectOne*> s = swatches();
    for (size_t i = s.size() - 3; i < s.size(); ++i) {
        EXPECT_EQ(s[i]->txtNo->text(), "") << s[i]->game_object()->name();
        EXPECT_TRUE(s[i]->overImg->game_object()->parent()->active_self());
    }
    engine::Image shot = screenshot(shot_dir() / "paint_1080x1920_autoblock_off.png");
    write_bottom(shot, 576, shot_dir() / "paint_1080x1920_autoblock_off_bottom.png");
}
