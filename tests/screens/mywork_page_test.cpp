// The my-works page: which pictures and themes it lists, the one-or-two-per-row rule and its
// buttons, the tab strip and pager in step, the empty states, the small theme cards, the
// stale-list hook of the painting mission, and the hand-off between a page's grid and the
// outer list.

#include "tests/screens/ScreensFixture.h"

#include "engine/analytics/AnalyticsSink.h"
#include "engine/android/Android.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "painting/SvgOne.h"
#include "platform/CAnalytics.h"
#include "screens/MyWorkCells.h"
#include "screens/MyWorkGrids.h"
#include "screens/MyWorkLists.h"
#include "screens/MyWorkViews.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIMenu.h"

using namespace cbn_test;
using namespace Brackwen;
using engine::ui::PointerButton;
using engine::ui::PointerEventData;

namespace {

// Drives the my-works page through a built main interface, with the theme page built beside it.
// SetUp fills the catalogue, but a test must add its history and any stored grid mode before
// start(), because the page takes its lists from there when it is first shown. Then open_tab()
// shows the page, go_to() changes tab by a tap, and the accessors read the outcome. The accessors
// look views up at the moment of the call, so a pointer kept across a page change may no longer be
// the one on screen.
class MyWorksTest : public ScreensFixture {
protected:
    // The texts are set here by key, so the expected strings in the tests do not depend on the
    // app's real language table.
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Language::langXML[1007] = "none drawing";
        Language::langXML[1017] = "none finished";
        Language::langXML[1025] = "no themes";
        Language::langXML[1039] = "done";
        Language::langXML[1205] = "Finished";
        Language::langXML[1206] = "Drawing";
        Language::langXML[1211] = "Themes";
        for (int id = 1; id <= 40; ++id)
            add_picture(id);
        add_category(1, {1, 2, 3});
        auto& garden = add_theme("garden", {201, 202, 203});
        garden.thumbnail = "/covers/garden.png";
        add_theme("sea", {301});
        // Picture 401 names the theme "gone", which is never added. It stands for a picture whose
        // theme the catalogue lacks, and one test relies on such a key being listed without a
        // card.
        for (int id : {201, 202, 203, 301, 401}) {
            levelXML& level = add_picture(id);
            level.isJx = true;
            level.mbkinds = id == 401 ? "gone" : id == 301 ? "sea" : "garden";
        }
        engine::android::DesktopAndroidOptions options;
        // The callback does nothing, so a test that reaches a link opens no browser on the machine
        // running it.
        options.open_url = [](std::string const&) {};
        engine::android::DesktopAndroid::install(options);
        auto* object = engine::GameObject::create("analytics");
        analytics = object->add_component<CAnalytics>();
        analytics->InitAnalytic();
    }
    // listOneNow is static and would carry a tab of this test's strip into the next test, so it is
    // cleared before the fixture tears the screens down. The Android bridge goes last and is still
    // installed while that teardown runs.
    void TearDown() override
    {
        MineTableOne::listOneNow.reset();
        ScreensFixture::TearDown();
        engine::android::Android::uninstall();
    }

    // The main interface with the real page in the stand-in's place, started, home tab open.
    void start()
    {
        build_ui();
        engine::GameObject* standin = ui->myScrollView->game_object();
        int at = standin->sibling_index();
        works = MyListScrollView::Build(ui->game_object());
        works->game_object()->set_sibling_index(at);
        engine::destroy(standin);
        ui->myScrollView = works;
        auto* theme_page = engine::ui::create_ui_object("ThemeDetailUI", ui->game_object());
        theme_page->set_active(false);
        ui->themeDetailUI = theme_page->add_component<ThemeDetailUI>();
        ui->InitUIMain();
        ui->uiLoading->SetSlider(1);
        frames(2);
    }
    void open_tab()
    {
        // Switching the toggle takes the same path as a player's choice in the menu. The 30 frames
        // give the page time to build its views before a test looks them up.
        ui->uiMenu->menu4->menuToggle->set_is_on(true);
        frames(30);
    }
    void open_home()
    {
        ui->uiMenu->menu2->menuToggle->set_is_on(true);
        frames(30);
    }

    MyPageListAdapter* pager() const { return works->PageAdapter(); }
    MyTableAdapter* strip() const { return works->TableAdapter(); }
    FrameMyTopView* header() const { return works->mainAdapter->bannerFrameView; }
    // Gives null when the page at that index has no visible view or is not a picture page, as with
    // the themes page at index 2.
    MyPicturePageView* pictures(int index) const
    {
        return dynamic_cast<MyPicturePageView*>(pager()->visible_view(index));
    }
    PageListView12* themes() const { return dynamic_cast<PageListView12*>(pager()->visible_view(2)); }
    MineTableOne* tab(int index) const
    {
        auto* v = dynamic_cast<MyTableItemViewsHolder*>(strip()->visible_view(index));
        return v ? v->toolsone.get() : nullptr;
    }
    // Reads the ids from the grid's models and not from its cells, so pictures scrolled out of
    // view count too. The result is empty both for an empty grid and for a page that is not
    // visible, so a test expecting ids fails in either case.
    std::vector<int> shown_ids(int page) const
    {
        std::vector<int> out;
        MyGridAdapter* grid = pictures(page) ? pictures(page)->gridAdapter.get() : nullptr;
        for (int i = 0; grid && i < grid->item_count(); ++i)
            out.push_back(grid->item_as<MainGridItemModel>(i)->idx);
        return out;
    }
    // The tab must be visible, since its centre is where the tap lands. The frames after it let
    // the pager finish its move.
    void go_to(int page)
    {
        tap(centre_of(tab(page)));
        frames(20);
    }
    // Counts the "track" records of that name in the whole sink, so the number is a running total
    // within a test. A sink that cannot be read counts as zero.
    static int events_named(std::string const& name)
    {
        int n = 0;
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({}))
            n += r.type == "track" && r.name == name ? 1 : 0;
        return n;
    }

    MyListScrollView* works = nullptr;
    CAnalytics* analytics = nullptr;
};

} // namespace

// The history puts a value on each side of every limit. 100 and 120 are finished, 50 and 99.5 are
// in progress, and 0 and -1 belong to neither list. Picture 7 is complete but left out as a comic
// episode, and 999 because the catalogue lacks it.
TEST_F(MyWorksTest, ListsFinishedDrawingAndThemePicturesFromTheProgressIndex)
{
    struct Entry {
        int id;
        float progress;
    } const history[] = {
        {1, 100},   {2, 120},   {3, 50},   {4, 0},    {5, -1}, {6, 99.5f}, // plain pictures
        {7, 100},                                                          // a comic episode picture
        {999, 100},                                                        // not in the catalogue
        {202, 0},   {201, 100}, {301, -1}, {401, 30},                      // theme pictures
    };
    for (auto const& e : history)
        add_history(e.id, e.progress);
    root->mangaList_new = {7};
    start();
    open_tab();

    EXPECT_EQ(works->listFinish, (std::vector<int>{1, 2}));
    EXPECT_EQ(works->listDrawing, (std::vector<int>{3, 6}));
    // A theme counts from its first picture in the index, whatever the progress; a deleted one
    // does not count.
    EXPECT_EQ(works->listFeatured, (std::vector<std::string>{"garden", "gone"}));

    ASSERT_NE(pictures(0), nullptr);
    EXPECT_EQ(shown_ids(0), (std::vector<int>{1, 2}));
    auto* holder = dynamic_cast<MainGridItemViewsHolder*>(pictures(0)->gridAdapter->visible_view(0));
    ASSERT_TRUE(holder && holder->listone);
    EXPECT_EQ(holder->listone->type, ListSourceType::Studio);
    EXPECT_EQ(holder->listone->nhomelist, 0);

    go_to(1);
    EXPECT_EQ(shown_ids(1), (std::vector<int>{3, 6}));
    go_to(2);
    // The key that names no theme gives no card.
    ASSERT_NE(themes(), nullptr);
    ASSERT_EQ(themes()->themeAdapter->item_count(), 1);
    EXPECT_EQ(themes()->themeAdapter->item_as<MyThemeGridItemModel>(0)->idx, "garden");
    EXPECT_FALSE(themes()->imgNone->active_self());
}

// With no history the count of finished pictures is zero, below the four that bring two per row.
// The model types show the layout: PageListModel13 is the finished page with one per row, and
// PageListModel11 serves both the drawing page and the finished page with two.
TEST_F(MyWorksTest, ANewPlayerSeesEveryEmptyStateAndOnePicturePerRow)
{
    start();
    open_tab();
    ASSERT_TRUE(works->inited);
    EXPECT_TRUE(works->isOneItem);
    EXPECT_NE(pager()->item_as<PageListModel13>(0), nullptr);
    EXPECT_NE(pager()->item_as<PageListModel11>(1), nullptr);
    EXPECT_NE(pager()->item_as<PageListModel12>(2), nullptr);
    EXPECT_EQ(header()->oneBtn->target_graphic()->color(), header()->slcCol);
    EXPECT_EQ(header()->twoBtn->target_graphic()->color(), engine::Color::white());
    // The header sits in the pin holder from the start, and the gear shows in white.
    EXPECT_EQ(header()->child->game_object()->parent(), works->bannerFreeze->game_object());
    EXPECT_FALSE(works->isBannerShow);
    EXPECT_TRUE(ui->btnSetup->game_object()->active_self());
    EXPECT_EQ(works->userInfo.get(), header()->userinfo.get());

    std::string const texts[] = {"none finished", "none drawing", "no themes"};
    for (int page = 0; page < 3; ++page) {
        go_to(page);
        auto* view = dynamic_cast<PageListViewBase*>(pager()->visible_view(page));
        ASSERT_NE(view, nullptr) << page;
        // The themes page has its own view type, so its empty-state objects are reached by another
        // route than those of the two picture pages.
        engine::GameObject* none = page == 2 ? themes()->imgNone.get() : pictures(page)->imgNone.get();
        engine::ui::Text* text = page == 2 ? themes()->textNone.get() : pictures(page)->textNone.get();
        EXPECT_TRUE(none->active_self()) << page;
        EXPECT_EQ(text->text(), texts[page]);
    }
}

// Three finished pictures give one per row and the fourth gives two, but the switch waits until
// the lists are rebuilt. The stored mode stays 0 throughout, which shows that the automatic rule
// does not write itself down as the player's choice.
TEST_F(MyWorksTest, TheFourthFinishedPictureSwitchesToTwoPerRowAtTheNextShowAfterAMission)
{
    for (int id : {1, 2, 3})
        add_history(id, 100);
    start();
    open_tab();
    EXPECT_TRUE(works->isOneItem);
    ASSERT_NE(pager()->item_as<PageListModel13>(0), nullptr);

    // Without the stale mark, showing again keeps the lists.
    add_history(4, 100);
    open_home();
    open_tab();
    EXPECT_EQ(works->listFinish.size(), 3u);

    // A mission marks them stale through the screens' answers to the painting engine.
    open_home();
    screensForPainting.NeedReloadData();
    open_tab();
    EXPECT_EQ(works->listFinish.size(), 4u);
    EXPECT_FALSE(works->isOneItem);
    EXPECT_NE(pager()->item_as<PageListModel11>(0), nullptr);
    EXPECT_EQ(shown_ids(0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(header()->oneBtn->target_graphic()->color(), engine::Color::white());
    EXPECT_EQ(header()->twoBtn->target_graphic()->color(), header()->slcCol);
    EXPECT_EQ(ud().myGridMode.get(), 0);
}

// The stored mode is 0 while the player has not chosen, 1 for one per row and 2 for two. Only two
// pictures are finished, so the automatic rule would keep one per row, and any change to two must
// come from the button.
TEST_F(MyWorksTest, TheModeButtonsStoreTheChoiceAndReportItOnce)
{
    for (int id : {1, 2})
        add_history(id, 100);
    start();
    open_tab();
    ASSERT_TRUE(works->isOneItem);

    // One per row is already in force, so this tap changes nothing: no event is reported and the
    // mode stays 0, not 1.
    tap(centre_of(header()->oneBtn.get()));
    EXPECT_EQ(events_named("ClickModeChoose"), 0);
    EXPECT_EQ(ud().myGridMode.get(), 0);

    tap(centre_of(header()->twoBtn.get()));
    frames(2);
    EXPECT_FALSE(works->isOneItem);
    EXPECT_EQ(ud().myGridMode.get(), 2);
    EXPECT_EQ(events_named("ClickModeChoose"), 1);
    EXPECT_NE(pager()->item_as<PageListModel11>(0), nullptr);
    EXPECT_EQ(shown_ids(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(header()->twoBtn->target_graphic()->color(), header()->slcCol);

    // The stored choice outlives the rule of four.
    works->NeedReloadData();
    open_home();
    open_tab();
    EXPECT_FALSE(works->isOneItem);
    tap(centre_of(header()->oneBtn.get()));
    EXPECT_TRUE(works->isOneItem);
    EXPECT_EQ(ud().myGridMode.get(), 1);
    EXPECT_EQ(events_named("ClickModeChoose"), 2);
}

// Twelve pictures are finished and eighteen in progress. The tab strip and the pager each keep
// their own nowClass, so both are checked after a tap and again after a swipe, along with the
// shared listOneNow.
TEST_F(MyWorksTest, TabsAndPagesMoveTogetherAndOnlyTheFinishedTabShowsTheModeButtons)
{
    for (int id = 1; id <= 30; ++id)
        add_history(id, id <= 12 ? 100 : 50);
    start();
    open_tab();
    EXPECT_EQ(strip()->item_count(), 3);
    EXPECT_EQ(tab(0)->txtName->text(), "Finished");
    EXPECT_EQ(tab(1)->txtName->text(), "Drawing");
    EXPECT_EQ(tab(2)->txtName->text(), "Themes");
    EXPECT_EQ(MineTableOne::listOneNow.get(), tab(0));
    EXPECT_EQ(works->CurrentAdapter(), pictures(0)->gridAdapter.get());

    // A tap on a tab jumps the pager; the page it reaches starts at its top.
    pictures(0)->gridAdapter->set_normalized_position(0.5);
    go_to(1);
    EXPECT_EQ(pager()->nowClass, 1);
    EXPECT_EQ(pager()->current_page(), 1);
    EXPECT_EQ(strip()->nowClass, 1);
    EXPECT_EQ(MineTableOne::listOneNow.get(), tab(1));
    EXPECT_EQ(tab(1)->txtName->font_size(), MineTableOne::kLightSize);
    EXPECT_EQ(tab(0)->txtName->font_size(), MineTableOne::kDisableSize);
    EXPECT_FALSE(header()->oneBtn->game_object()->active_self());
    EXPECT_FALSE(header()->twoBtn->game_object()->active_self());
    // A normalized position of 1 is the top of a grid and 0 is its end.
    EXPECT_NEAR(pictures(1)->gridAdapter->normalized_position(), 1, 1e-6);
    EXPECT_EQ(works->CurrentAdapter(), pictures(1)->gridAdapter.get());

    // A swipe back selects the finished tab and brings the buttons back.
    drag({540, 700}, {700, 0}, 10);
    frames(30);
    EXPECT_EQ(pager()->current_page(), 0);
    EXPECT_EQ(pager()->nowClass, 0);
    EXPECT_EQ(strip()->nowClass, 0);
    EXPECT_EQ(MineTableOne::listOneNow.get(), tab(0));
    EXPECT_TRUE(header()->oneBtn->game_object()->active_self());
    EXPECT_TRUE(header()->twoBtn->game_object()->active_self());
}

// The wait is split around the check: after 5 seconds nothing is marked, and after 11 in all the
// drawing cell is. The finished cell gets the same 11 seconds on screen and stays unmarked, so
// progress decides and not time alone.
TEST_F(MyWorksTest, ShownPicturesInProgressCountAsSeenAtTheNextVisitCheck)
{
    add_history(1, 100);
    add_history(3, 50);
    start();
    open_tab();
    // Looks the cell up anew at each call, because a grid may rebuild or reuse its cells between
    // two checks.
    auto cell_of = [this](int page) {
        auto* holder = dynamic_cast<MainGridItemViewsHolder*>(pictures(page)->gridAdapter->visible_view(0));
        return holder ? holder->listone.get() : nullptr;
    };
    ASSERT_NE(cell_of(0), nullptr);
    go_to(1);
    ASSERT_NE(cell_of(1), nullptr);
    seconds(5);
    EXPECT_FALSE(cell_of(1)->visitWrite);
    seconds(6);
    EXPECT_TRUE(cell_of(1)->visitWrite);
    go_to(0);
    seconds(11);
    EXPECT_FALSE(cell_of(0)->visitWrite);
}

TEST_F(MyWorksTest, ThemeCardsCountTheirFinishedPicturesAndOpenTheThemePageOnceShown)
{
    // This is a reference into the catalogue itself, so changing totalNum here changes the theme
    // that the page sees.
    listJXXML& theme = *root->listJXXMLDict.find("garden");
    theme.totalNum = 10;
    add_history(201, 100);
    add_history(202, 100);
    add_history(203, 100);
    start();
    auto* parent = engine::ui::create_ui_object("cards", ui->game_object());
    Theme2One* card = Theme2One::Build(parent);

    card->InitTheme2One(theme);
    EXPECT_EQ(card->nameTxt->text(), "Theme（3/10）");
    // The bar is 456 wide when full, and 3 of 10 pictures finished gives 456 * 0.3 = 136.8.
    EXPECT_NEAR(engine::ui::rect_of(card->progBar.get())->rect().width, 136.8f, 1e-3);
    EXPECT_EQ(card->headPath, "team/covers/garden.png");
    // No picture has been set yet, so the click is ignored and the theme page keeps its empty id.
    card->onClick();
    EXPECT_EQ(ui->themeDetailUI->themeId, "");

    card->SetRawImage(engine::Texture::create(4, 4));
    // The menu is shown first so that the check below can tell that opening the theme page hides
    // it.
    ui->uiMenu->ShowMain();
    card->onClick();
    EXPECT_EQ(ui->themeDetailUI->themeId, "garden");
    EXPECT_EQ(ui->themeDetailUI->ntype, 4);
    EXPECT_FALSE(ui->uiMenu->game_object()->active_self());

    // With a total of 3 the same three finished pictures fill the bar, and the count gives way to
    // the "done" text. Setting the card up again also clears loadok, so it has to wait for a
    // picture once more.
    theme.totalNum = 3;
    card->InitTheme2One(theme);
    EXPECT_EQ(card->nameTxt->text(), "Theme（done）");
    EXPECT_NEAR(engine::ui::rect_of(card->progBar.get())->rect().width, 456, 1e-3);
    EXPECT_FALSE(card->loadok);
}

TEST_F(MyWorksTest, TheStaleMarkReachesThePageOnlyWhileItLives)
{
    start();
    // The mark is cleared by hand, so finding it set afterwards can only come from the call.
    works->updateData = false;
    screensForPainting.NeedReloadData();
    EXPECT_TRUE(works->updateData);
    engine::destroy(works->game_object());
    frames(1);
    EXPECT_FALSE(MyListScrollView::inst);
    screensForPainting.NeedReloadData(); // nothing to mark, and nothing breaks
}

// [Hand-off]

namespace {

// Tests here feed drag events straight to a grid's own handlers, with no tap or hit test in
// between, so which adapter moves depends only on how the grid passes them on. A positive y moves
// the finger up and raises the scroll offset.
class MyWorksScrollTest : public MyWorksTest {
protected:
    // Each move gets a frame of its own, so the adapters react step by step. With end false the
    // drag stays held and a test can check who owns it, but it must then call end_drag(), or the
    // grid is left in the middle of a gesture.
    void gesture(MyInnerAdapter* grid, std::vector<engine::Vec2> const& deltas,
                 PointerButton button = PointerButton::Left, bool end = true)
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
    static void end_drag(MyInnerAdapter* grid)
    {
        PointerEventData e;
        grid->on_end_drag(e);
    }
    static std::vector<engine::Vec2> steps(int n, float dy) { return std::vector<engine::Vec2>(size_t(n), {0, dy}); }
};

} // namespace

// The grid must be taller than its viewport, or its start and end would be the same place and the
// middle case could not occur. The outer list is left to settle back to 0 between gestures, so
// each movement can be put down to one drag.
TEST_F(MyWorksScrollTest, AGridHandsDragsOnOnlyAtItsEdges)
{
    for (int id = 1; id <= 30; ++id)
        add_history(id, 100);
    ud().myGridMode = 2;
    start();
    open_tab();
    MyGridAdapter* grid = pictures(0)->gridAdapter.get();
    MyStudioAdapter* outer = works->mainAdapter.get();
    ASSERT_GT(grid->content_size(), grid->viewport_size());

    // Down at the grid's start: the outer list takes the drag.
    gesture(grid, steps(4, -30), PointerButton::Left, false);
    EXPECT_TRUE(grid->parentDraging);
    EXPECT_EQ(grid->scroll_offset(), 0);
    // A negative offset means the outer list is pulled past its own start. It springs back after
    // the release, hence the 60 frames before the next check.
    EXPECT_LT(outer->scroll_offset(), 0);
    end_drag(grid);
    EXPECT_FALSE(grid->parentDraging);
    frames(60);
    EXPECT_NEAR(outer->scroll_offset(), 0, 0.5);

    // Up in the middle: the grid scrolls itself.
    gesture(grid, steps(8, 40));
    EXPECT_FALSE(grid->parentDraging);
    // Eight steps of 40 move the finger 320 in all. The check asks only for more than 200, so it
    // does not depend on the exact distance the grid follows.
    EXPECT_GT(grid->scroll_offset(), 200);
    EXPECT_NEAR(outer->scroll_offset(), 0, 0.5);
    frames(120);

    // Up at the grid's end: handed on.
    grid->set_normalized_position(0);
    gesture(grid, steps(3, 40), PointerButton::Left, false);
    EXPECT_TRUE(grid->parentDraging);
    EXPECT_GT(outer->scroll_offset(), 0);
    end_drag(grid);

    // A secondary button does nothing at all.
    frames(60);
    grid->set_normalized_position(0.5);
    double at = grid->scroll_offset();
    gesture(grid, steps(6, 40), PointerButton::Right);
    EXPECT_EQ(grid->scroll_offset(), at);
    EXPECT_FALSE(grid->gridBeginDrag);
}

// A grid that fits is at its start and its end at once, so the edge rule alone would hand an
// upward drag on. The grid has to make an exception here and keep it. Mode 2 is stored because two
// finished pictures would otherwise be shown one per row.
TEST_F(MyWorksScrollTest, AGridWhosePicturesFitKeepsUpwardDrags)
{
    add_history(1, 100);
    add_history(2, 100);
    ud().myGridMode = 2;
    start();
    open_tab();
    MyGridAdapter* grid = pictures(0)->gridAdapter.get();
    ASSERT_LE(grid->content_size(), grid->viewport_size());
    gesture(grid, steps(6, 40), PointerButton::Left, false);
    EXPECT_FALSE(grid->parentDraging);
    EXPECT_NEAR(works->mainAdapter->scroll_offset(), 0, 0.01);
    end_drag(grid);
}

// The negative velocity runs towards the start, where the grid already rests. The grid stays at
// exactly 0 and the outer list takes over the motion, moving past -10 within two frames.
TEST_F(MyWorksScrollTest, AFlingOfTheCurrentGridThatReachesItsStartCarriesOn)
{
    for (int id = 1; id <= 30; ++id)
        add_history(id, 100);
    ud().myGridMode = 2;
    start();
    open_tab();
    MyGridAdapter* grid = pictures(0)->gridAdapter.get();
    MyStudioAdapter* outer = works->mainAdapter.get();
    ASSERT_EQ(works->CurrentAdapter(), grid);
    grid->set_velocity({0, -2000});
    frames(2);
    EXPECT_EQ(grid->scroll_offset(), 0);
    EXPECT_LT(outer->scroll_offset(), -10);

    // A grid that is not the current one keeps its fling to itself.
    frames(120);
    ASSERT_NEAR(outer->scroll_offset(), 0, 0.5);
    double rest = outer->scroll_offset();
    // With no current adapter the same fling must stay inside the grid. The grid now runs past its
    // own start to a negative offset, while the outer list does not move at all.
    works->CurrentAdapter(nullptr);
    grid->set_velocity({0, -2000});
    frames(2);
    EXPECT_EQ(outer->scroll_offset(), rest);
    EXPECT_LT(grid->scroll_offset(), 0);
}
