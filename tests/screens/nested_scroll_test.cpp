// The home page's nested lists: drags and flings pass between a category grid and the outer
// list, which pins its header at its end.

#include "tests/screens/ScreensFixture.h"

#include "screens/HomeViews.h"
#include "screens/MainGridAdapter.h"
#include "screens/MainListAdapter.h"
#include "screens/MainPageListAdapter.h"

using namespace cbn_test;
using namespace Brackwen;
using engine::ui::PointerButton;
using engine::ui::PointerEventData;

namespace {

class NestedScrollTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        std::vector<int> ids;
        for (int id = 1; id <= 60; ++id) {
            add_picture(id);
            ids.push_back(id);
        }
        add_category(2, ids);
        start_main();
        outer = HomeUICon::inst->mainAdapter.get();
        auto* page = dynamic_cast<PageListView1*>(HomeUICon::inst->PageAdapter()->visible_view(0));
        grid = page->gridAdapter.get();
    }

    // One gesture by direct events: begin, then drags of `deltas` (screen units, up positive).
    void gesture(std::vector<engine::Vec2> const& deltas, PointerButton button = PointerButton::Left, bool end = true)
    {
        PointerEventData e;
        e.button = button;
        e.press_position = e.position = {540, 900};
        grid->on_begin_drag(e);
        for (auto d : deltas) {
            e.delta = d;
            e.position += d;
            grid->on_drag(e);
            frames(1);
        }
        if (end) {
            e.delta = {};
            grid->on_end_drag(e);
        }
    }
    std::vector<engine::Vec2> up(int steps, float by) { return std::vector<engine::Vec2>(size_t(steps), {0, by}); }

    MainListAdapter* outer = nullptr;
    MainGridAdapter* grid = nullptr;
};

} // namespace

TEST_F(NestedScrollTest, DraggingUpScrollsTheOuterListFirstThenPinsAndHandsOver)
{
    ASSERT_NEAR(outer->content_size() - outer->viewport_size(), 585, 0.01);
    // The outer list's drag begins with the first handed event, so it follows from the second.
    gesture(up(10, 40), PointerButton::Left, false);
    EXPECT_NEAR(outer->scroll_offset(), 360, 0.5);
    EXPECT_EQ(grid->scroll_offset(), 0);
    EXPECT_TRUE(grid->parentDraging);

    // The outer list reaches its end and pins in its next late step; from then on the grid
    // scrolls, after the outer list got its end-drag.
    PointerEventData e;
    e.position = {540, 1300};
    for (int i = 0; i < 12; ++i) {
        e.delta = {0, 40};
        e.position += e.delta;
        grid->on_drag(e);
        frames(1);
    }
    EXPECT_TRUE(outer->nowFreeze);
    EXPECT_FALSE(outer->mustDrag);
    EXPECT_FALSE(grid->parentDraging);
    EXPECT_TRUE(grid->gridBeginDrag);
    EXPECT_GT(grid->scroll_offset(), 80);
    EXPECT_GE(outer->scroll_offset(), 585 - 0.5);
    // The header's tab strip sits in the pin holder, the carousel hidden.
    ASSERT_NE(outer->bannerFrameView, nullptr);
    EXPECT_EQ(outer->bannerFrameView->child->game_object()->parent(), HomeUICon::inst->bannerFreeze->game_object());
    EXPECT_FALSE(outer->bannerFrameView->rawHide->game_object()->active_self());
    grid->on_end_drag(e);
}

TEST_F(NestedScrollTest, DraggingDownScrollsTheGridBackThenTheOuterListAndReleasesTheHeader)
{
    gesture(up(30, 40));
    frames(120);
    ASSERT_TRUE(outer->nowFreeze);
    double grid_before = grid->scroll_offset();
    ASSERT_GT(grid_before, 100);

    gesture(std::vector<engine::Vec2>(size_t(grid_before / 40 + 6), {0, -40}), PointerButton::Left, false);
    EXPECT_NEAR(grid->scroll_offset(), 0, 10);
    EXPECT_LT(outer->scroll_offset(), 585 - 100);
    EXPECT_FALSE(outer->nowFreeze);
    EXPECT_EQ(outer->bannerFrameView->child->game_object()->parent(), outer->bannerFrameView->root.get());
    EXPECT_TRUE(outer->bannerFrameView->rawHide->game_object()->active_self());
}

TEST_F(NestedScrollTest, AGestureWithoutAClearlyVerticalStartStaysWithTheInnerList)
{
    gesture({{30, 30}, {0, 40}, {0, 40}, {0, 40}}, PointerButton::Left, false);
    EXPECT_EQ(outer->scroll_offset(), 0);
    EXPECT_FALSE(grid->dragVertical);
    EXPECT_FALSE(grid->parentDraging);
}

TEST_F(NestedScrollTest, SecondaryButtonsAndPinnedDirectDragsDoNothing)
{
    gesture(up(10, 40), PointerButton::Right);
    EXPECT_EQ(outer->scroll_offset(), 0);
    EXPECT_EQ(grid->scroll_offset(), 0);
    EXPECT_FALSE(grid->gridBeginDrag);

    outer->set_scroll_offset(585);
    frames(1);
    ASSERT_TRUE(outer->nowFreeze);
    PointerEventData e;
    e.press_position = e.position = {540, 900};
    outer->on_begin_drag(e);
    e.position = {540, 700};
    e.delta = {0, -200};
    outer->on_drag(e);
    outer->on_end_drag(e);
    frames(1);
    EXPECT_NEAR(outer->scroll_offset(), 585, 0.01);
}

TEST_F(NestedScrollTest, FlingsCarryOverAtTheSeam)
{
    // The grid flung toward its start from its start: the outer list takes the fling.
    outer->set_scroll_offset(585);
    frames(1);
    grid->set_velocity({0, -900});
    frames(1);
    EXPECT_EQ(grid->velocity().y, 0);
    EXPECT_LT(outer->velocity().y, -100);
    frames(60);
    EXPECT_FALSE(outer->nowFreeze);

    // The outer list flung toward its end pins; the grid goes on with the velocity at the pin.
    outer->set_scroll_offset(500);
    frames(1);
    outer->set_velocity({0, 2400});
    frames(60);
    EXPECT_TRUE(outer->nowFreeze);
    EXPECT_NEAR(outer->scroll_offset(), 585, 0.5);
    EXPECT_GT(grid->scroll_offset(), 10);
}

TEST_F(NestedScrollTest, RealTouchesFlowFromTheOuterListIntoTheGrid)
{
    // A finger on a picture, dragged up by more than the header: both lists move in turn.
    drag({540, 700}, {0, 900}, 30);
    frames(5);
    EXPECT_TRUE(outer->nowFreeze);
    EXPECT_GT(grid->scroll_offset(), 100);
}

TEST_F(NestedScrollTest, ATallerWindowKeepsTheScrollDistanceAndGrowsThePages)
{
    input.screen_height = 2340;
    frames(3);
    EXPECT_NEAR(outer->viewport_size(), 2340 - 192, 0.5);
    EXPECT_NEAR(outer->item_size(1), 2340 - 192 - 140, 0.5);
    EXPECT_NEAR(outer->content_size() - outer->viewport_size(), 585, 0.5);
}
