// The bottom tab bar: the default page, switching with its slide, re-tapping the current tab,
// and the bar hiding and coming back with the current tab.

#include "tests/screens/ScreensFixture.h"

#include "screens/MainGridAdapter.h"
#include "screens/MainListAdapter.h"
#include "screens/UIMenu.h"

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace cbn_test;

namespace {

class TabBarTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        std::vector<int> ids;
        for (int id = 1; id <= 30; ++id) {
            add_picture(id);
            ids.push_back(id);
        }
        add_category(2, ids);
    }

    UIMenu& menu() const { return *ui->uiMenu; }
    engine::GameObject* page(int no) const { return UIMenu::PageOf(no)->game_object(); }
    float x_of(int no) const { return UIMenu::PageOf(no)->anchored_position().x; }
};

} // namespace

TEST_F(TabBarTest, OpensTheHomePageByDefault)
{
    start_main();
    EXPECT_EQ(menu().nowOne.get(), menu().menu2.get());
    EXPECT_TRUE(page(2)->active_self());
    EXPECT_FALSE(page(1)->active_self());
    EXPECT_FALSE(page(4)->active_self());
    EXPECT_EQ(menu().menu2->txtName->color(), engine::ui::hex_color("323232"));
    EXPECT_EQ(menu().menu1->txtName->color(), engine::ui::hex_color("B9B9CB"));
    EXPECT_EQ(menu().menu2->animation(), "kai");
    EXPECT_EQ(menu().menu4->animation(), "guan");
}

TEST_F(TabBarTest, DefaultOpenZeroShowsTheComicTabWithOrWithoutFocus)
{
    root->config->default_open = 0;
    for (bool focused : {true, false}) {
        SCOPED_TRACE(focused);
        engine->notify_focus(focused);
        start_main();
        seconds(0.5f);
        EXPECT_EQ(menu().nowOne.get(), menu().menu1.get());
        EXPECT_TRUE(menu().menu1->menuToggle->is_on());
        EXPECT_TRUE(page(1)->active_self());
        EXPECT_FALSE(page(2)->active_self());
        engine::destroy(ui->game_object());
        frames(1);
    }
    engine->notify_focus(true);
}

TEST_F(TabBarTest, DefaultOpenTwoShowsNoPageUntilATap)
{
    root->config->default_open = 2;
    start_main();
    EXPECT_TRUE(menu().game_object()->active_self());
    EXPECT_FALSE(page(1)->active_self());
    EXPECT_FALSE(page(2)->active_self());
    EXPECT_FALSE(page(4)->active_self());
    tap(centre_of(menu().menu4.get()));
    EXPECT_TRUE(page(4)->active_self());
}

TEST_F(TabBarTest, PagesSlideByTheOrderOfTheirTabs)
{
    start_main();
    // Home (2) to my works (4): home leaves to the left, my works comes in from the right.
    menu().menu4->menuToggle->set_is_on(true);
    EXPECT_EQ(x_of(4), 1080);
    frames(9);
    EXPECT_LT(x_of(2), -100);
    EXPECT_GT(x_of(4), 100);
    seconds(0.3f);
    EXPECT_EQ(x_of(2), -1080);
    EXPECT_EQ(x_of(4), 0);
    EXPECT_FALSE(page(2)->active_self());
    EXPECT_TRUE(ui->btnSetup->game_object()->active_self());

    // Back to home: the other way round; leaving my works hides the gear at once.
    menu().menu2->menuToggle->set_is_on(true);
    EXPECT_FALSE(ui->btnSetup->game_object()->active_self());
    EXPECT_EQ(x_of(2), -1080);
    seconds(0.4f);
    EXPECT_EQ(x_of(4), 1080);
    EXPECT_EQ(x_of(2), 0);
    EXPECT_FALSE(page(4)->active_self());

    // A quick switch there and back never hides the page that is current again.
    menu().menu1->menuToggle->set_is_on(true);
    frames(5);
    menu().menu2->menuToggle->set_is_on(true);
    seconds(0.5f);
    EXPECT_TRUE(page(2)->active_self());
    EXPECT_FALSE(page(1)->active_self());
}

TEST_F(TabBarTest, RetappingTheCurrentTabScrollsTheHomePageToItsTop)
{
    start_main();
    auto* outer = HomeUICon::inst->mainAdapter.get();
    auto* grid = HomeUICon::inst->CurrentAdapter();
    outer->set_scroll_offset(585);
    frames(1);
    grid->set_scroll_offset(400);
    tap(centre_of(menu().menu2.get()));
    seconds(0.6f);
    EXPECT_NEAR(grid->scroll_offset(), 0, 0.01);
    EXPECT_NEAR(outer->scroll_offset(), 0, 0.01);
    EXPECT_EQ(menu().nowOne.get(), menu().menu2.get());
}

TEST_F(TabBarTest, TheBarHidesAndComesBackWithTheCurrentTab)
{
    start_main();
    menu().menu4->menuToggle->set_is_on(true);
    seconds(0.4f);
    menu().Close();
    EXPECT_FALSE(menu().game_object()->active_self());
    EXPECT_FALSE(page(4)->active_self());
    menu().ShowMain();
    EXPECT_TRUE(page(4)->active_self());
    EXPECT_TRUE(ui->btnSetup->game_object()->active_self());

    // The home page is not shown again while my works is current.
    menu().RefreshMainUI();
    EXPECT_FALSE(page(2)->active_self());
}
