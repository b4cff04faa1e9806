// The back key over the window-type register: one press acts on the highest level in use, runs
// that window's action and never quits under an open window; with every level empty it quits.

#include "tests/screens/ScreensFixture.h"

#include "app/UIYesNo.h"
#include "painting/UIGame.h"
#include "platform/AdUnlock.h"
#include "screens/AchievePage.h"
#include "screens/BackKeyWindow.h"
#include "screens/QQPortalAward.h"
#include "screens/SettingUI.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIFeedBack.h"
#include "screens/UIFinish.h"
#include "screens/UIPingJia.h"
#include "screens/UISvgInfo.h"
#include "screens/UIWenJuan.h"
#include "screens/seams/ComicScreens.h"

#include <functional>
#include <type_traits>

using namespace cbn_test;

namespace {

// The reward windows come from the rewards library; one of their base closes on the back key.
class ClosingWindow : public BackKeyWindow {
public:
    void OnBackKey() override { game_object()->set_active(false); }
};

// The comic screens live above the screens; the key reaches them through their interface.
class FakeComicScreens : public ComicScreens {
public:
    // Empty until a test fills them. The overrides below test the handle first, so a back press in
    // a test without comic objects finds nothing to hide and no transition showing.
    engine::Handle<engine::GameObject> detail, comment, zoomBg;
    void CreateComicTab(UIMain&, engine::GameObject*) override {}
    void CreateComicDetail(UIMain&, engine::GameObject*) override {}
    void CreateTransition(UIMain&, engine::GameObject*) override {}
    void CreateCommentPanel(UIMain&, engine::GameObject*) override {}
    void InitScrollMain() override {}
    void MenuShowMain() override {}
    void CloseUI() override {}
    void SmoothToTop() override {}
    engine::ui::RectTransform* ComicTabRect() override { return nullptr; }
    void OnClickBackBtn() override
    {
        if (detail)
            detail->set_active(false);
    }
    void CloseComicDetail() override {}
    bool ComicDetailShown() override { return false; }
    void ShowComicDetail(bool) override {}
    void CloseCommentPanel() override
    {
        if (comment)
            comment->set_active(false);
    }
    // Asks for the whole hierarchy, so a zoom object left on under a hidden parent does not count
    // as showing.
    bool TransitionShown() override { return zoomBg && zoomBg->active_in_hierarchy(); }
};

// The achievement page comes from the rewards library too: its award view is a child.
class ClosingAchievePage : public AchievePage {
public:
    // A child of the page with its own active flag. Closing the award clears only that flag, while
    // OnClickBack clears the page's.
    engine::Handle<engine::GameObject> award;
    void OpenFromMyWorks() override {}
    void OnCloseAward() override
    {
        if (auto* a = award.get())
            a->set_active(false);
    }
    void OnClickBack() override { game_object()->set_active(false); }
};

// The members are public because the openers in the rows reach them through a BackKeyTest
// reference, and C++ refuses protected access through a base-class reference from a test's derived
// class.
class BackKeyTest : public ScreensFixture {
public:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        build_ui();
    }
    FakeComicScreens comics;
    // Holds the address of comics, so it must stay declared after it: members are built in this
    // order and destroyed in reverse. As a member it also exists before SetUp calls build_ui.
    engine::ScopedSeam<ComicScreens> comicsSeam{&comics};

    // A stand-in window, open.
    template<typename T>
    T* window(char const* name)
    {
        auto* object = engine::ui::create_ui_object(name, ui->game_object());
        return object->add_component<T>();
    }
};

// One window of the register: the level and name written before the press, and how to bring the
// window up. The opener runs inside the loop, so a row's objects do not exist until its turn.
struct Row {
    int level;
    char const* name;
    // Opens the window and gives the object the key must close.
    std::function<engine::GameObject*(BackKeyTest&, UIMain&)> open;
};

} // namespace

TEST_F(BackKeyTest, EachRegisteredWindowIsClosedByItsAction)
{
    // Makes an opener from a pointer to a UIMain member. The window type is read from that
    // member's handle; an abstract type cannot be added as a component, so ClosingWindow takes its
    // place.
    auto stand_in = [](auto field, char const* name) {
        // Captured by value, since the returned opener is stored in a row and runs after stand_in
        // has returned.
        return [field, name](BackKeyTest& t, UIMain& m) {
            using Field = std::remove_pointer_t<decltype((m.*field).get())>;
            using Panel = std::conditional_t<std::is_abstract_v<Field>, ClosingWindow, Field>;
            auto* panel = t.window<Panel>(name);
            // Puts the new panel in the member itself, so an action that goes through UIMain finds
            // this object and not an earlier one.
            m.*field = panel;
            return panel->game_object();
        };
    };
    std::vector<Row> const rows{
        {4, "UIYesNo",
         [](BackKeyTest&, UIMain& m) {
             m.uiYN->ShowYesNo("t", "d", "yes", "no");
             return m.uiYN->game_object();
         }},
        {4, "AwardTip", stand_in(&UIMain::uiAwardTip, "AwardTip")},
        {4, "UIPingJia", stand_in(&UIMain::uipingjia, "UIPingJia")},
        {4, "UICDKey", stand_in(&UIMain::uiCdKey, "UICDKey")},
        {4, "UIFeedBack", stand_in(&UIMain::uiFeedBack, "UIFeedBack")},
        {4, "UIWenJuan", stand_in(&UIMain::uiWenJuan, "UIWenJuan")},
        {4, "UICommentPanel",
         [](BackKeyTest& t, UIMain& m) {
             t.comics.comment = engine::ui::create_ui_object("UICommentPanel", m.game_object());
             return t.comics.comment.get();
         }},
        {4, "QQPortalAward", stand_in(&UIMain::uiPortalAward, "QQPortalAward")},
        {3, "SVGWrapper",
         [](BackKeyTest& t, UIMain& m) {
             // Leaving the picture hides the painting screen and closes the completion screen.
             m.uiFinish = t.window<UIFinish>("UIFinish");
             // This row switches on the painting screen the UI already has, so that it counts as
             // open before the press.
             m.uiGame->game_object()->set_active(true);
             return m.uiGame->game_object();
         }},
        {3, "UISetting", stand_in(&UIMain::uiSetting, "UISetting")},
        {3, "UISvgInfo", stand_in(&UIMain::uiSvgInfo, "UISvgInfo")},
        {3, "AdUnlock", stand_in(&UIMain::uiAdUnlock, "AdUnlock")},
        {3, "SignIn", stand_in(&UIMain::uiSignIn, "SignIn")},
        {3, "AchieveAward",
         [](BackKeyTest& t, UIMain& m) {
             auto* screen = t.window<ClosingAchievePage>("AchieveUI");
             screen->award = engine::ui::create_ui_object("Award", screen->game_object());
             m.uiAchieve = screen;
             // Gives the child and not the page: an action that hid the whole page would leave the
             // award's own flag set and fail the row.
             return screen->award.get();
         }},
        {2, "ThemeDetailUI", stand_in(&UIMain::themeDetailUI, "ThemeDetailUI")},
        {2, "ComicDetailUI",
         [](BackKeyTest& t, UIMain& m) {
             t.comics.detail = engine::ui::create_ui_object("ComicDetailUI", m.game_object());
             return t.comics.detail.get();
         }},
        {2, "AchieveUI",
         [](BackKeyTest& t, UIMain& m) {
             auto* screen = t.window<ClosingAchievePage>("AchieveUI");
             // Replaces the page from the AchieveAward row, so the key has to close this second
             // one.
             m.uiAchieve = screen;
             return screen->game_object();
         }},
    };
    // Compares counts only, 17 rows here, so a window added to the table fails the test until it
    // gets a row. A renamed entry has to be caught by the loop.
    ASSERT_EQ(rows.size(), UIMain::BackKeyTable().size()) << "every registered window has a row here";

    // All rows share one UI and run from level 4 down to 2. A name left behind at a higher level
    // would take the next row's press, so the loop checks that each level is empty again.
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GameObject* shown = row.open(*this, *ui);
        ui->WindowType(row.level) = row.name;
        // Without this, a window that never opened would pass the closed check below.
        ASSERT_TRUE(shown->active_self());
        back();
        EXPECT_EQ(ui->WindowType(row.level), "");
        EXPECT_FALSE(shown->active_self());
        EXPECT_FALSE(engine->quit_requested());
    }
}

TEST_F(BackKeyTest, OnePressActsOnTheHighestLevelOnly)
{
    auto* prompt = window<UIPingJia>("UIPingJia");
    ui->uipingjia = prompt;
    auto* info = window<UISvgInfo>("UISvgInfo");
    ui->uiSvgInfo = info;
    ui->nowWindowType4 = "UIPingJia";
    ui->nowWindowType3 = "UISvgInfo";
    // Only a name is needed at this level: two presses use up levels 4 and 3, and this one must
    // still be set at the end.
    ui->nowWindowType2 = "ThemeDetailUI";

    back();
    EXPECT_FALSE(prompt->game_object()->active_self());
    EXPECT_TRUE(info->game_object()->active_self());
    EXPECT_EQ(ui->nowWindowType3, "UISvgInfo");

    back();
    EXPECT_FALSE(info->game_object()->active_self());
    EXPECT_EQ(ui->nowWindowType2, "ThemeDetailUI");
    EXPECT_FALSE(engine->quit_requested());
}

TEST_F(BackKeyTest, QuitsOnlyWhenEveryLevelIsEmpty)
{
    // No row uses level 1 or this name. The first press still counts as used: it clears the name
    // without quitting, and only the second, with nothing registered, quits.
    ui->nowWindowType1 = "Unknown";
    back();
    EXPECT_EQ(ui->nowWindowType1, "");
    EXPECT_FALSE(engine->quit_requested());
    back();
    EXPECT_TRUE(engine->quit_requested());
}

TEST_F(BackKeyTest, IgnoredWhileAStorySceneOrTheZoomTransitionShows)
{
    ui->nowWindowType2 = "ThemeDetailUI";
    auto* story = engine::ui::create_ui_object("1-1", ui->game_object());
    ui->t = story;
    back();
    EXPECT_EQ(ui->nowWindowType2, "ThemeDetailUI");

    // Hidden before the zoom object appears, so the next press can be held back by the transition
    // alone.
    story->set_active(false);
    comics.zoomBg = engine::ui::create_ui_object("bg", ui->game_object());
    back();
    EXPECT_EQ(ui->nowWindowType2, "ThemeDetailUI");

    // With both gone the same press works, which shows that the name survived the earlier presses
    // because of those two objects.
    comics.zoomBg->set_active(false);
    back();
    EXPECT_EQ(ui->nowWindowType2, "");
    EXPECT_FALSE(engine->quit_requested());
}

TEST_F(BackKeyTest, LowerLayersWriteTheRegisterThroughTheirSeams)
{
    auto* windows = engine::seam<WindowRegister>();
    ASSERT_TRUE(windows);
    windows->SetWindowType(4, "UIYesNo");
    // Written through a different seam from the line above, yet both must land in the fields
    // UIMain itself reads.
    engine::seam<MainInterface>()->SetWindowType(3, "SVGWrapper");
    EXPECT_EQ(ui->nowWindowType4, "UIYesNo");
    EXPECT_EQ(ui->WindowType(3), "SVGWrapper");
    back();
    // Read back through the seam, so clearing by the key must be visible there as well.
    EXPECT_EQ(windows->WindowType(4), "");
}
