// The home page: the tab strip and the pager in step, the category pages' contents and empty
// states, the theme cards and the tap-a-picture hint's order.

#include "tests/screens/ScreensFixture.h"

#include "painting/SvgOne.h"
#include "screens/HomeViews.h"
#include "screens/MainGridAdapter.h"
#include "screens/MainListAdapter.h"
#include "screens/MainPageListAdapter.h"
#include "screens/MainTableAdapter.h"
#include "screens/MainThemeAdapter.h"
#include "screens/ThemeDetailUI.h"
#include "screens/ThemeOne.h"
#include "screens/UIMenu.h"

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace cbn_test;
using namespace Brackwen;

namespace {

// Builds a catalogue of four lists, moves through the home page by taps, swipes and direct calls,
// and checks that the tab strip, the pager and the visible page agree. Pages are counted by their
// place in the catalogue, not by list id, so lists 1, 2, 3 and 10000 are pages 0 to 3. The lookup
// helpers see only views that are currently visible and give null otherwise, so a test moves to a
// page and lets frames run before it asks for it. History, settings and the hint's bucket are set
// before start_main, which fills the pages.
class HomePageTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Language::langXML[1007] = "nothing here";
        Language::langXML[1250] = "no rewards yet";
        Language::langXML[1252] = "to my works";
        std::vector<int> many;
        // Forty pictures make list 2 taller than the screen, which the scroll position test relies
        // on.
        for (int id = 100; id < 140; ++id) {
            add_picture(id);
            many.push_back(id);
        }
        add_category(1, {100, 101}, 1, "Featured");
        add_category(2, many, 1, "All");
        // The third argument picks the kind of page: 2 gives a theme list, 1 a picture grid.
        add_category(3, {}, 2, "Themes");
        add_category(10000, {}, 1, "Rewards");
        add_theme("t1", {100, 101, 102});
        add_theme("t2", {});
        // This is a page index, not a list id: the home page opens on page 1, which is list 2,
        // "All".
        listXML::defaultTable = 1;
    }

    HomeUICon* home() const { return HomeUICon::inst.get(); }
    MainPageListAdapter* pager() const { return home()->PageAdapter(); }
    MainTableAdapter* strip() const { return home()->TableAdapter(); }
    PageListViewBase* page(int index) const { return dynamic_cast<PageListViewBase*>(pager()->visible_view(index)); }
    MainGridAdapter* grid(int index) const
    {
        // The cast gives null both for a page out of view and for one that is not a grid.
        auto* v = dynamic_cast<PageListView1*>(page(index));
        return v ? v->gridAdapter.get() : nullptr;
    }
    ListToolsOne* tab(int index) const
    {
        auto* v = dynamic_cast<MainTableItemViewsHolder*>(strip()->visible_view(index));
        return v ? v->toolsone.get() : nullptr;
    }
};

} // namespace

TEST_F(HomePageTest, TabsAndPagesFollowTheCatalogueOrder)
{
    start_main();
    ASSERT_TRUE(home()->inited);
    EXPECT_EQ(strip()->item_count(), 4);
    EXPECT_EQ(pager()->item_count(), 4);
    // Maps each list id to its page index; PageIdTo takes the id, while page, grid and tab take
    // the index.
    EXPECT_EQ(home()->pageDict, (std::map<int, int>{{1, 0}, {2, 1}, {3, 2}, {10000, 3}}));
    EXPECT_NE(pager()->item_as<PageListModel2>(2), nullptr);
    EXPECT_EQ(pager()->nowClass, 1);
    EXPECT_EQ(strip()->nowClass, 1);
    ASSERT_NE(tab(1), nullptr);
    EXPECT_EQ(tab(1)->txtName->text(), "All");
    EXPECT_EQ(ListToolsOne::listOneNow.get(), tab(1));
    EXPECT_EQ(tab(1)->txtName->font_size(), ListToolsOne::kLightSize);
    EXPECT_EQ(tab(0)->txtName->font_size(), ListToolsOne::kDisableSize);
    ASSERT_NE(grid(1), nullptr);
    EXPECT_EQ(grid(1)->item_count(), 40);
    EXPECT_EQ(home()->CurrentAdapter(), grid(1));
}

TEST_F(HomePageTest, ATabTapJumpsToItsPageAtTheTopAndASwipeKeepsThePosition)
{
    start_main();
    // Positions run from 1 at the top downwards, so 0.5 is a place that neither a fresh page nor a
    // reset would give.
    grid(1)->set_normalized_position(0.5);
    tap(centre_of(tab(0)));
    frames(10);
    EXPECT_EQ(pager()->nowClass, 0);
    EXPECT_EQ(pager()->current_page(), 0);
    EXPECT_EQ(strip()->nowClass, 0);
    EXPECT_EQ(ListToolsOne::listOneNow.get(), tab(0));
    // The position is kept in the page's model, so it does not depend on the view staying around.
    EXPECT_DOUBLE_EQ(pager()->item_as<PageListModelBase>(1)->lastpos, 0.5);

    // Swiping back to page 1 selects its tab and finds the grid where it was left.
    engine::Vec2 mid{540, 700};
    drag(mid, {-700, 0}, 10);
    // Gives the pager time to settle on the page after the drag is released.
    frames(30);
    EXPECT_EQ(pager()->current_page(), 1);
    EXPECT_EQ(pager()->nowClass, 1);
    EXPECT_EQ(strip()->nowClass, 1);
    ASSERT_NE(grid(1), nullptr);
    EXPECT_NEAR(grid(1)->normalized_position(), 0.5, 1e-6);

    // A tap on its tab starts it from the top.
    tap(centre_of(tab(0)));
    tap(centre_of(tab(1)));
    frames(5);
    // The grid stood at 0.5 when it was left, so reading 1 shows that a tab tap drops the kept
    // position that a swipe restores.
    EXPECT_NEAR(grid(1)->normalized_position(), 1, 1e-6);
}

TEST_F(HomePageTest, PageIdToSelectsKnownListsOnly)
{
    start_main();
    home()->PageIdTo(3);
    frames(5);
    EXPECT_EQ(pager()->nowClass, 2);
    EXPECT_EQ(strip()->nowClass, 2);
    // No list has this id, so the call must leave the pager on page 2.
    home()->PageIdTo(4242);
    frames(5);
    EXPECT_EQ(pager()->nowClass, 2);
}

TEST_F(HomePageTest, AThemeListListsEveryTheme)
{
    start_main();
    home()->PageIdTo(3);
    frames(5);
    auto* themes = dynamic_cast<PageListView2*>(page(2));
    ASSERT_NE(themes, nullptr);
    // The count includes t2, which has no pictures.
    EXPECT_EQ(themes->themeAdapter->item_count(), 2);
    EXPECT_EQ(home()->CurrentAdapter(), themes->themeAdapter.get());
}

TEST_F(HomePageTest, HidingFinishedPicturesCanEmptyAGrid)
{
    // List 1 holds just these two pictures, so with finished ones hidden its grid has nothing
    // left.
    add_history(100, 100);
    add_history(101, 100);
    ud().SetupOkFinishShow = 1;
    start_main();
    home()->PageIdTo(1);
    frames(5);
    auto* view = dynamic_cast<PageListView1*>(page(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gridAdapter->item_count(), 0);
    EXPECT_TRUE(view->imgNone->active_self());
    EXPECT_EQ(view->textNone->text(), "nothing here");

    ud().SetupOkFinishShow = 0;
    // Showing the main page again has to refill the open grid with the changed setting; the checks
    // below use the same view as before.
    ui->uiMenu->ShowMain();
    frames(2);
    EXPECT_EQ(view->gridAdapter->item_count(), 2);
    EXPECT_FALSE(view->imgNone->active_self());
}

TEST_F(HomePageTest, TheRewardsEmptyStateOpensTheMyWorksTab)
{
    start_main();
    home()->PageIdTo(10000);
    frames(5);
    auto* view = dynamic_cast<PageListView1*>(page(3));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->textNone->text(), "no rewards yet");
    // The button carries the id of the list it stands in for.
    EXPECT_EQ(view->btnCid, 10000);
    // One empty state over the empty grid, its button drawn with where it leads.
    engine::GameObject* action = view->imgNone->find("TextNone/Action");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->active_in_hierarchy());
    EXPECT_EQ(action->find("Text")->get_component<engine::ui::Text>()->text(), "to my works");
    // Counting the texts catches a second empty state drawn over the first, which checks on single
    // objects would miss.
    int texts = 0;
    std::vector<engine::ui::Text*> shown;
    view->root->get_components_in_children<engine::ui::Text>(shown, false);
    for (auto* t : shown)
        texts += t->text().empty() ? 0 : 1;
    EXPECT_EQ(texts, 3) << "the icon, the reason and the button's label";
    tap(centre_of(view->btnNone.get()));
    EXPECT_EQ(ui->uiMenu->nowOne.get(), ui->uiMenu->menu4.get());
    EXPECT_TRUE(ui->uiMenu->menu4->menuToggle->is_on());
}

TEST_F(HomePageTest, ThemeCardsShowTheirCountAndTakeTapsOnceTheCoverArrived)
{
    // Set apart from the theme's three pictures to show where the total comes from: three finished
    // out of 10 gives "3/10" and a bar at 0.3.
    root->listJXXMLDict.find("t1")->totalNum = 10;
    add_history(100, 100);
    add_history(101, 100);
    add_history(102, 100);
    build_ui();
    auto* parent = engine::ui::create_ui_object("cards", ui->game_object());
    ThemeOne* card = ThemeOne::Build(parent);
    auto* page = engine::ui::create_ui_object("ThemeDetailUI", ui->game_object());
    // Starts hidden so that the card's click is what makes it active.
    page->set_active(false);
    ui->themeDetailUI = page->add_component<ThemeDetailUI>();

    card->InitThemeOne(*root->listJXXMLDict.find("t1"));
    EXPECT_EQ(card->textTitle->text(), "Theme(3/10)");
    EXPECT_FLOAT_EQ(card->barImg->fill_amount(), 0.3f);
    EXPECT_EQ(card->coverPath, "teamt1.png");
    // No cover has arrived yet, so the click must do nothing.
    card->onClick();
    EXPECT_FALSE(page->active_self());

    card->SetRawImage(engine::Texture::create(4, 2));
    card->onClick();
    EXPECT_TRUE(page->active_self());
    EXPECT_EQ(ui->themeDetailUI->themeId, "t1");
    EXPECT_EQ(ui->themeDetailUI->ntype, 3);

    // A theme without pictures shows an empty bar.
    card->InitThemeOne(*root->listJXXMLDict.find("t2"));
    // With a total of 0 the share cannot be found by division, and the bar has to read exactly 0.
    EXPECT_FLOAT_EQ(card->barImg->fill_amount(), 0);
    EXPECT_EQ(card->textTitle->text(), "Theme(0/0)");
}

TEST_F(HomePageTest, TheHintRunsAlongTheRows)
{
    // The grid has two columns and every second full row runs backwards, so 8 gives 0 1, 3 2, 4 5,
    // 7 6. A last row with one picture has nothing to turn round, so 7 ends in 4 5, 6.
    struct Case {
        int n;
        std::vector<int> order;
    } const cases[] = {
        {3, {0, 1, 2}},
        {4, {0, 1, 3, 2}},
        {7, {0, 1, 3, 2, 4, 5, 6}},
        {8, {0, 1, 3, 2, 4, 5, 7, 6}},
    };
    for (auto const& c : cases)
        EXPECT_EQ(MainGridAdapter::GuideOrder(c.n), c.order) << c.n;
}

TEST_F(HomePageTest, TheHintPlaysForBucketZeroAfterTheIdleDeadline)
{
    ABData::setAB(ABKeys::GuideEffect, 0);
    start_main();
    ASSERT_FALSE(ui->oGuideCanves->active_self());
    // Long enough to pass the idle deadline with no touch in between.
    seconds(11);
    EXPECT_TRUE(ui->oGuideCanves->active_self());
    ASSERT_TRUE(ui->aGuideList.has_value());
    // A drag of the grid stops it.
    drag({540, 900}, {0, 60}, 6);
    // Both have to go: the list that marks the hint as running and the canvas it is drawn on.
    EXPECT_FALSE(ui->aGuideList.has_value());
    EXPECT_FALSE(ui->oGuideCanves->active_self());
}

TEST_F(HomePageTest, NoHintOutsideBucketZero)
{
    start_main();
    // No bucket is set here, and this wait is more than twice the one that brought the hint up in
    // the test above.
    seconds(25);
    EXPECT_FALSE(ui->oGuideCanves->active_self());
    EXPECT_FALSE(ui->aGuideList.has_value());
}
