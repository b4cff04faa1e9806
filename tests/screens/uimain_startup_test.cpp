// The main screen's start-up and the root's own rules: canvas fitting, the minors' gate, the
// store-rating rule and the login sync's failure path.

#include "tests/screens/ScreensFixture.h"

#include "app/UIYesNo.h"
#include "screens/UIAddictionPrevention.h"
#include "screens/UIMenu.h"
#include "screens/UIPingJia.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

using namespace cbn_test;

namespace {

// Supplies the texts for the notice's title and quit button and an empty category 2, which the
// main screen is then built on.
class StartupTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Language::langXML[2434] = "notice title";
        Language::langXML[2426] = "quit";
        add_category(2, {});
    }
};

} // namespace

// The tablet border lies between 1715/1080 (about 1.588) and 1714/1080 (about 1.587). The
// interface height is the reference width times height over width: 1600 × 1714 / 1080 = 2539.26,
// kept as 2539. A width of 0 gives a height of 0 instead of a division by zero.
TEST_F(StartupTest, FitsTheCanvasToPhonesAndTablets)
{
    struct Case {
        int w, h;
        bool pad;
        float reference_width;
        int ui_height;
    } const cases[] = {
        {1080, 1715, false, 1080, 1715},
        {1080, 1714, true, 1600, 2539},
        {1080, 2340, false, 1080, 2340},
        {0, 1920, false, 1080, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        input.screen_width = c.w;
        input.screen_height = c.h;
        // The screen size travels with the frame input, so a frame has to run before the new
        // screen is built.
        frames(1);
        EXPECT_EQ(UIMain::IsPadScreen(c.w, c.h), c.pad);
        UIMain* m = build_ui();
        m->init();
        EXPECT_EQ(m->isPad, c.pad);
        EXPECT_EQ(m->cScaler->reference_resolution().x, c.reference_width);
        EXPECT_EQ(m->UIHeight(), c.ui_height);
        engine::destroy(m->game_object());
        frames(1);
    }
}

TEST_F(StartupTest, TheSetUpRunsOnceAndOpensTheDefaultTab)
{
    start_main();
    EXPECT_TRUE(ui->inited);
    EXPECT_EQ(ud().firstEnterUIShow.get(), 0);
    EXPECT_TRUE(ui->uiMenu->game_object()->active_self());
    EXPECT_TRUE(ui->mainScrollView->game_object()->active_self());
    EXPECT_FALSE(ui->btnSetup->game_object()->active_self());
    // A second init must change nothing: the home controller is still the one this screen holds.
    ui->init();
    EXPECT_EQ(HomeUICon::inst.get(), ui->mainScrollView.get());
}

TEST_F(StartupTest, TheMinorsGateOfTheChannel)
{
    root->config->fcmver = {{"moren", 1}};
    root->config->fcm = {{"moren", 1}};
    build_ui();
    auto* form = engine::ui::create_ui_object("UIAddictionPrevention", ui->game_object());
    // Hidden before the component is added, so that finding it active later proves the gate opened
    // it.
    form->set_active(false);
    ui->uiaddPrevent = form->add_component<UIAddictionPrevention>();

    // A first run whose login count is not 1 sets the app code to 1, so a threshold of 1 applies.
    ud().loginnum = 2;
    ud().fcmAge = 16;
    ui->InitUIMain();
    EXPECT_EQ(ud().appcodeNum.get(), 1);
    // A 16-year-old gets the notice with the yes button hidden, so the only way on is the button
    // that quits.
    EXPECT_TRUE(ui->uiYN->game_object()->active_self());
    EXPECT_EQ(ui->uiYN->txtTitle->text(), "notice title");
    EXPECT_FALSE(ui->uiYN->btnYes->game_object()->active_self());
    EXPECT_TRUE(engine::Log::has_error_containing("打开健康上网提醒"));

    ui->uiYN->onbtnNo(nullptr);
    EXPECT_TRUE(engine->quit_requested());

    // An age of 0 brings up the age form rather than the notice.
    ud().fcmAge = 0;
    ui->CheckAccountUI("");
    EXPECT_TRUE(form->active_self());

    root->config->fcm = {{"moren", 0}, {"huawei", 1}};
    // Cleared so that the search below finds only what the "oppo" call logs. The table has no
    // entry for that channel and "moren" is 0, so the gate stays off; the 1 for "huawei" does not
    // count for it.
    engine::Log::clear();
    ui->CheckAccountUI("oppo");
    EXPECT_TRUE(engine::Log::has_error_containing("CheckAccountUI------->oppo-------->该渠道不开启防沉迷"));
}

// The app code becomes 1, below the threshold of 5, so even a 16-year-old sees no notice. The
// second half calls ShowFcmNew directly, where an age of 18 is enough to pass.
TEST_F(StartupTest, AdultsAndHighThresholdsPassTheGate)
{
    root->config->fcmver = {{"moren", 5}};
    root->config->fcm = {{"moren", 1}};
    build_ui();
    ud().loginnum = 3;
    ud().fcmAge = 16;
    ui->InitUIMain();
    EXPECT_EQ(ud().appcodeNum.get(), 1);
    EXPECT_FALSE(ui->uiYN->game_object()->active_self());

    ud().fcmAge = 18;
    ui->ShowFcmNew();
    EXPECT_FALSE(ui->uiYN->game_object()->active_self());
}

// The stored answer decides first: 1 keeps the prompt shut and 0 opens it, whatever the date. Only
// with -1 does the date count, where 2000 has passed and opens the prompt while 2099 is still to
// come and does not.
TEST_F(StartupTest, TheStoreRatingRule)
{
    build_ui();
    auto* prompt = engine::ui::create_ui_object("UIPingJia", ui->game_object());
    prompt->set_active(false);
    ui->uipingjia = prompt->add_component<UIPingJia>();
    // No frame runs between here and the last check, which needs the server date to be still equal
    // to this value.
    DateTime now = Fun::GetServerDate();
    struct Case {
        int asked;
        DateTime closed;
        bool opens;
    } const cases[] = {
        {1, DateTime(2000, 1, 1), false},
        {0, DateTime(2099, 1, 1), true},
        {-1, DateTime(2000, 1, 1), true},
        {-1, DateTime(2099, 1, 1), false},
    };
    for (auto const& c : cases) {
        ud().nIsPingJia = c.asked;
        ud().PingJiaCloseTime = c.closed;
        // The case before may have left the prompt open, which would hide a call that fails to
        // open it.
        prompt->set_active(false);
        EXPECT_EQ(ui->CheckOpenPingJia(0), c.opens) << c.asked;
        EXPECT_EQ(prompt->active_self(), c.opens);
    }
    // The date is compared with the server date: equal is not later.
    ud().nIsPingJia = -1;
    ud().PingJiaCloseTime = now;
    EXPECT_FALSE(ui->CheckOpenPingJia(0));
}

// The first argument picks the list: 1 is Local2Www, 2 is Www2Local. An id already in the list is
// not added again, so 5 changes nothing, while 7 goes to the end and may stand in both lists.
TEST_F(StartupTest, AFailedSyncStepQueuesItsIdOnce)
{
    build_ui();
    ud().Local2Www = std::vector<int>{5, 6};
    ui->NetLoadError(1, 5);
    EXPECT_EQ(ud().Local2Www.get(), (std::vector<int>{5, 6}));
    ui->NetLoadError(1, 7);
    ui->NetLoadError(2, 7);
    EXPECT_EQ(ud().Local2Www.get(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(ud().Www2Local.get(), (std::vector<int>{7}));
}
