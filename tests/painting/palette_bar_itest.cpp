// The palette bar over a painting mission: what it lists in each auto-block mode, selection,
// the scroll that keeps the selected swatch in view, the fly-away of a completed colour, the
// selection of a colour without a view, and the story lines it reports to.

#include "tests/painting/uigame_fixture.h"

#include "data/tbl_history.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

class PaletteBar : public UIGameFixture {
protected:
    // A grid of `count` squares in `colours` colours; the picture numbers its blocks colour by
    // colour, so with 6 squares in 3 colours group 0 holds blocks 0 and 1.
    void open_grid(int id, int count, int colours, std::vector<int> painted = {})
    {
        add_picture(id, fixtures::grid_of_squares(count, colours));
        if (!painted.empty()) {
            auto his = DB::inst->getOneHistory(id, "1", false);
            his->history = painted;
            add_history(id, float(painted.size()) * 100.0f / float(count));
        }
        open_and_build(id);
        ASSERT_TRUE(NetLiving::inst->gameing);
    }
    // Fills every unpainted block of group g, selecting it first.
    void complete_group(int g)
    {
        main->showGroup(g);
        for (auto const& b : blocks_of(g))
            if (!b->beShow)
                main->drawNeon(std::to_string(b->no + 1));
    }
    std::vector<SelectOne*> flying_copies() const
    {
        std::vector<SelectOne*> out;
        for (auto const& child : bar->game_object()->children())
            if (auto* one = child->get_component<SelectOne>(); one && one->isFly && !child->is_destroying())
                out.push_back(one);
        return out;
    }
    bool mark_shown(SelectOne const* s) const { return s->overImg->game_object()->parent()->active_self(); }
};

} // namespace

TEST_F(PaletteBar, AutoBlockOnListsUnfinishedColoursAndSelectsTheFirst)
{
    open_grid(20, 6, 3, {0, 1});
    EXPECT_EQ(swatch_numbers(), (std::vector<std::string>{"2_", "3_"}));
    EXPECT_EQ(SelectOne::lastOneId, 1);
    EXPECT_EQ(main->neonNow, 1);
    EXPECT_EQ(main->nLostBlockNum, 1);
    seconds(0.4f);
    auto s = swatches();
    EXPECT_FLOAT_EQ(s[0]->sizeTrans->local_scale().x, 1.0f);
    EXPECT_FLOAT_EQ(s[1]->sizeTrans->local_scale().x, 0.8f);
    EXPECT_EQ(s[0]->txtNo->text(), "2");
    // The selected swatch's frame takes its colour; the other stays white.
    EXPECT_EQ(s[0]->imgFlowerBorder->color(), s[0]->imgColor->color());
    EXPECT_EQ(s[1]->imgFlowerBorder->color(), engine::Color::white());
    EXPECT_TRUE(active(bar));
}

TEST_F(PaletteBar, AutoBlockOffKeepsFinishedColoursGreyedAtTheEndAndSelectsNothing)
{
    ud().setupPaintTool = 2;
    open_grid(21, 6, 3, {0, 1});
    EXPECT_EQ(swatch_numbers(), (std::vector<std::string>{"2_", "3_", "1_"}));
    EXPECT_EQ(SelectOne::lastOneId, -1);
    SelectOne* done = swatches()[2];
    EXPECT_EQ(done->txtNo->text(), "");
    EXPECT_TRUE(mark_shown(done));
    EXPECT_TRUE(done->imgProgBack->enabled());
    EXPECT_FALSE(mark_shown(swatches()[0]));

    // A finished colour cannot be chosen; an unfinished one can.
    tap_ui(done);
    EXPECT_EQ(SelectOne::lastOneId, -1);
    EXPECT_EQ(main->neonNow, -1);
    tap_ui(swatches()[1]);
    EXPECT_EQ(SelectOne::lastOneId, 2);
    EXPECT_EQ(main->neonNow, 2);
}

TEST_F(PaletteBar, SelectingKeepsTheSwatchInViewWithOneCellBeside)
{
    open_grid(22, 20, 20);
    float v = bar->parentRectTfm->rect().width;
    ASSERT_FLOAT_EQ(v, 1080);
    struct Case {
        double scroll;
        int index;
        float ends_at;
    };
    // A middle swatch at x 100 ends one cell in (180); one near the right end one cell before
    // it; the first and the last colours end at the very ends.
    for (Case c : {Case{260, 2, 180}, Case{0, 5, v - 360}, Case{90, 0, 0}, Case{2520, 19, v - 180}}) {
        bar->mLoopListView->set_scroll_offset(c.scroll);
        frames(1);
        SelectOne* s = nullptr;
        for (auto* one : swatches())
            if (one->no == c.index)
                s = one;
        ASSERT_TRUE(s) << c.index;
        s->OnPointerClick(nullptr);
        seconds(0.4f);
        EXPECT_FALSE(bar->tabMoveing);
        EXPECT_NEAR(bar->PositionInView(*s), c.ends_at, 0.5f) << "colour " << c.index + 1;
        EXPECT_EQ(main->neonNow, c.index);
    }
}

TEST_F(PaletteBar, ATapOnASwatchGoesThroughTheEventSystemAndADragScrollsTheBar)
{
    open_grid(23, 20, 20);
    SelectOne* third = swatches()[2];
    tap_ui(third);
    EXPECT_EQ(SelectOne::lastOneId, 2);
    // A drag that starts on a swatch moves the strip and selects nothing.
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
    EXPECT_EQ(SelectOne::lastOneId, 2);
    // The end of the drag armed the block-choice tip, which the engine offers at once with 20
    // colours left.
    EXPECT_TRUE(active(screen->BlockChsPanel));
    EXPECT_EQ(ud().nTipBlockChs.get(), 1);
}

TEST_F(PaletteBar, ACompletedColourFliesUpAndTheNextIsSelectedWithAutoBlockOn)
{
    open_grid(24, 6, 3);
    ASSERT_EQ(SelectOne::lastOneId, 0);
    SelectOne* first = swatches()[0];
    float y0 = first->myRectTransform->position().y;
    complete_group(0);
    auto copies = flying_copies();
    ASSERT_EQ(copies.size(), 1u);
    engine::Handle<SelectOne> copy(copies[0]);
    EXPECT_EQ(copy->game_object()->name(), "1_");
    EXPECT_FLOAT_EQ(first->imgColor->alpha(), 0) << "the swatch left behind is invisible";

    seconds(0.4f);
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->myRectTransform->position().y, y0 + 100);
    EXPECT_LT(copy->imgColor->alpha(), 0.6f);
    seconds(0.25f);
    EXPECT_FALSE(copy) << "gone after about 0.58 s";
    EXPECT_EQ(swatch_numbers(), (std::vector<std::string>{"2_", "3_"}));
    EXPECT_EQ(SelectOne::lastOneId, 1);
    EXPECT_EQ(main->neonNow, 1);
}

TEST_F(PaletteBar, ACompletedColourMovesToTheEndAndNothingIsSelectedWithAutoBlockOff)
{
    ud().setupPaintTool = 2;
    open_grid(25, 6, 3);
    swatches()[0]->OnPointerClick(nullptr);
    ASSERT_EQ(SelectOne::lastOneId, 0);
    complete_group(0);
    auto copies = flying_copies();
    ASSERT_EQ(copies.size(), 1u);
    engine::Handle<SelectOne> copy(copies[0]);
    engine::Vec2 at = copy->myRectTransform->anchored_position();
    seconds(0.34f);
    ASSERT_TRUE(copy);
    EXPECT_NEAR(copy->myRectTransform->anchored_position().y, at.y + 200, 1);
    EXPECT_NEAR(copy->myRectTransform->local_scale().x, 0.6f, 0.01f);
    EXPECT_NEAR(engine::ui::rect_of(copy->imgProg.get())->size_delta().x, 0, 0.5f);
    EXPECT_EQ(swatch_numbers(), (std::vector<std::string>{"2_", "3_", "1_"}));
    EXPECT_EQ(SelectOne::lastOneId, -1);
    seconds(0.3f);
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->myRectTransform->anchored_position().x, at.x + 200) << "slides right";
    seconds(0.4f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(SelectOne::lastOneId, -1) << "no colour stays selected unless the magic pen runs";
}

TEST_F(PaletteBar, SelectingAColourWithoutAViewRebuildsAroundIt)
{
    open_grid(26, 20, 20);
    ASSERT_EQ(bar->GetOne(18), nullptr);
    bar->SelectToggle(18);
    EXPECT_EQ(SelectOne::lastOneId, 18);
    EXPECT_EQ(main->neonNow, 18);
    SelectOne* s = bar->GetOne(18);
    ASSERT_TRUE(s);
    EXPECT_EQ(SelectOne::lastOne.get(), s);
    EXPECT_EQ(ud().nUseBlockChs.get(), 1);
    // A swatch with a view is selected in place.
    bar->SelectToggle(17);
    EXPECT_EQ(SelectOne::lastOneId, 17);
    EXPECT_EQ(ud().nUseBlockChs.get(), 1);
}

TEST_F(PaletteBar, CompletingTheLastColourClosesTheBarAndDropsTheFlyingCopy)
{
    open_grid(27, 4, 1);
    complete_group(0);
    EXPECT_TRUE(main->missionFinished);
    EXPECT_FALSE(active(bar));
    frames(1);
    EXPECT_TRUE(flying_copies().empty());
    seconds(1);
    EXPECT_EQ(SelectOne::lastOneId, -1);
    EXPECT_EQ(main->neonNow, -1);
}

TEST_F(PaletteBar, StoryLinesHearOfCompletedColoursAndShowTheirIcons)
{
    root_catalogue().mangaList = {28};
    std::vector<int> reported, trimmed;
    PlotDetails line;
    line.completes = {2, 19};
    line.iconPath = "girl.png";
    above.keys = {1, 2, 19};
    above.lines = {line};
    above.addCompleteNum = [&](int n) { reported.push_back(n); };
    above.removeHasCompletedNum = [&](int n) { trimmed.push_back(n); };
    open_grid(28, 20, 20, {0});
    EXPECT_EQ(trimmed, std::vector<int>{1}) << "a colour finished at the opening is trimmed";
    SelectOne* two = bar->GetOne(1);
    ASSERT_TRUE(two);
    EXPECT_TRUE(active(two->plotBgImg));
    EXPECT_FALSE(active(bar->GetOne(2)->plotBgImg));

    complete_group(1);
    EXPECT_EQ(reported, std::vector<int>{2});
    // Colour 19 has no view: it is still reported, and the engine selects the next colour.
    ASSERT_EQ(bar->GetOne(18), nullptr);
    seconds(0.7f);
    complete_group(18);
    EXPECT_EQ(reported, (std::vector<int>{2, 19}));
    EXPECT_EQ(SelectOne::lastOneId, 19);
}

TEST_F(PaletteBar, SelectionChangesWaitForTheInputFocus)
{
    open_grid(29, 6, 3);
    engine->notify_focus(false);
    swatches()[1]->OnPointerClick(nullptr);
    EXPECT_EQ(SelectOne::lastOneId, 0);
    engine->notify_focus(true);
    swatches()[1]->OnPointerClick(nullptr);
    EXPECT_EQ(SelectOne::lastOneId, 1);
}

TEST_F(PaletteBar, ASelectedSwatchScrolledAwayComesBackSelectedWithItsProgress)
{
    open_grid(30, 40, 20);
    ASSERT_EQ(SelectOne::lastOneId, 0);
    bar->mLoopListView->set_scroll_offset(1e9);
    frames(1);
    ASSERT_EQ(bar->GetOne(0), nullptr);
    // A fill of the selected colour while its swatch is away marks no other swatch.
    main->drawNeon(std::to_string(blocks_of(0)[0]->no + 1));
    for (SelectOne* s : swatches())
        EXPECT_FLOAT_EQ(s->progArc->fill_amount(), 0) << s->game_object()->name();
    bar->mLoopListView->set_scroll_offset(0);
    frames(1);
    SelectOne* first = bar->GetOne(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(SelectOne::lastOne.get(), first);
    EXPECT_FLOAT_EQ(first->progArc->fill_amount(), 0.5f);
    EXPECT_FLOAT_EQ(first->imgProg->fill_amount(), 0.5f);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(first->sizeTrans->local_scale().x, 1.0f);
}
