// The feedback dialog, the questionnaire invitation and the QQ group pop-up: what each button
// does, the level-4 register entry and the back key, the open and close animations, and the
// icon that loads once.

#include "tests/screens/SettingsFixture.h"
#include "tests/support/Paths.h"

#include "screens/AgeAppropriateTips.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace cbn_test;

namespace {

// Runs the three pop-ups on an interface built afresh for each test, through their buttons, the
// back key and direct open and close calls. A pop-up enters its name in nowWindowType4 on opening
// and clears it on closing. For the feedback dialog and the questionnaire the entry goes at once
// while the object stays visible until its fade ends, so the tests check the entry first, step
// time, and then check visibility.
class SettingsDialogs : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        build();
    }
    UIFeedBack& feedback() { return *ui->uiFeedBack; }
    UIWenJuan& wenjuan() { return *ui->uiWenJuan; }
    QQPortalAward& portal() { return *ui->uiPortalAward; }
};

TEST_F(SettingsDialogs, FeedbackDialogPopsInAndRatingCountsEvenWithoutTheStore)
{
    feedback().OnShowUI();
    EXPECT_EQ(ui->nowWindowType4, "UIFeedBack");
    EXPECT_TRUE(shown(&feedback()));
    EXPECT_EQ(feedback().txtPingjia->text(), "text 3206");
    frames(1);
    // One frame in, the dialog is still mostly transparent and enlarged; the wait below brings
    // both values to exactly 1.
    EXPECT_LT(alpha(feedback().pjbody_CanvasGroup), 0.5f);
    EXPECT_GT(feedback().ani_BG_pingjiawin->local_scale().x, 1.1f);
    seconds(0.45f);
    EXPECT_FLOAT_EQ(alpha(feedback().pjbody_CanvasGroup), 1);
    EXPECT_FLOAT_EQ(alpha(feedback().pingjiawin_CanvasGroup), 1);
    EXPECT_FLOAT_EQ(feedback().ani_BG_pingjiawin->local_scale().x, 1);

    tap_on(feedback().btnPingjia.get());
    EXPECT_EQ(fake->count("startStoreReview"), 1);
    EXPECT_EQ(ud().nIsPingJia.get(), 1);
    // The entry is cleared by the tap itself, before the fade has run, so the back key no longer
    // finds this dialog.
    EXPECT_EQ(ui->nowWindowType4, "");
    seconds(0.35f);
    EXPECT_FALSE(shown(&feedback()));
    EXPECT_FALSE(feedback().pingfenwin->active_self());

    // Without the bridge to the store the review cannot open, and the choice still counts.
    ud().nIsPingJia = 0;
    bridge->game_object()->destroy();
    frames(1);
    // The fake outlives the bridge and still holds the earlier review call; without clearing, the
    // count of 0 below could not hold.
    fake->clear_calls();
    feedback().OnShowUI();
    seconds(0.45f);
    tap_on(feedback().btnPingjia.get());
    EXPECT_EQ(fake->count("startStoreReview"), 0);
    EXPECT_EQ(ud().nIsPingJia.get(), 1);
}

TEST_F(SettingsDialogs, BackKeyClosesTheFeedbackDialogAndLeavesTheSettingsPage)
{
    ui->onbtnSetup(nullptr);
    seconds(0.25f);
    tap_on(ui->uiSetting->btnFeedback.get());
    seconds(0.45f);
    // One press takes away the topmost level only: the level-4 dialog closes, while the level-3
    // entry of the settings page stays.
    back();
    EXPECT_EQ(ui->nowWindowType4, "");
    seconds(0.35f);
    EXPECT_FALSE(shown(&feedback()));
    EXPECT_TRUE(shown(ui->uiSetting.get()));
    EXPECT_EQ(ui->nowWindowType3, "UISetting");
}

TEST_F(SettingsDialogs, ReopeningWhileClosingKeepsTheDialogOpen)
{
    feedback().OnShowUI();
    wenjuan().OnShowUI();
    seconds(0.45f);
    feedback().Close();
    wenjuan().Close();
    // Reopens in the middle of the closing fade. The 0.6 seconds afterwards outlast that fade, so
    // a hide left over from the first close would have struck by the time of the checks.
    seconds(0.1f);
    feedback().OnShowUI();
    wenjuan().OnShowUI();
    seconds(0.6f);
    EXPECT_TRUE(shown(&feedback()));
    EXPECT_TRUE(feedback().pingfenwin->active_self());
    EXPECT_FLOAT_EQ(alpha(feedback().pjbody_CanvasGroup), 1);
    EXPECT_TRUE(shown(&wenjuan()));
    EXPECT_FLOAT_EQ(alpha(wenjuan().heiBg_CanvasGroup), 1);
}

TEST_F(SettingsDialogs, QuestionnaireOpensFromTheMissionAndItsPageInTheBrowser)
{
    // Goes through the call the painting side uses rather than opening the dialog directly, so
    // that route is covered as well.
    screensForPainting.ShowWenJuan();
    EXPECT_EQ(ui->nowWindowType4, "UIWenJuan");
    EXPECT_TRUE(shown(&wenjuan()));
    // Read before any frame has run, so this is the scale the opening animation starts from.
    EXPECT_FLOAT_EQ(wenjuan().contentWin->local_scale().z, 1.2f);
    seconds(0.45f);
    EXPECT_FLOAT_EQ(wenjuan().contentWin->local_scale().x, 1);

    tap_on(wenjuan().btnYes.get());
    EXPECT_EQ(browsed, std::vector<std::string>{wenjuan().surl});
    // The comparison above uses the dialog's own address on both sides and would also pass if that
    // were empty; this rules it out.
    EXPECT_FALSE(wenjuan().surl.empty());
    EXPECT_EQ(ui->nowWindowType4, "");
    seconds(0.35f);
    EXPECT_FALSE(shown(&wenjuan()));

    // Closed by its close button or the back key, nothing is opened.
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "back key" : "close button");
        wenjuan().OnShowUI();
        seconds(0.45f);
        if (by_key)
            back();
        else
            tap_on(wenjuan().btnClose.get());
        EXPECT_EQ(ui->nowWindowType4, "");
        seconds(0.35f);
        EXPECT_FALSE(shown(&wenjuan()));
        // The one entry is from the confirm button above; neither way of closing may add a second.
        EXPECT_EQ(browsed.size(), 1u);
    }
}

TEST_F(SettingsDialogs, InvitationLoadsItsIconOnceAndJoinsOnlyWithAGroupNumber)
{
    // A reference, not a copy, so the check at the end sees every load recorded during the test.
    std::vector<std::string> const& loads = iconLoader.loads;
    // Set before the pop-up is first opened, as the path expected in the load list at the end.
    root->config->qqPoralIcon = "images/portal_award_2.png";

    // The settings page's row opens it.
    ui->onbtnSetup(nullptr);
    seconds(0.25f);
    tap_on(ui->uiSetting->btnQQGroup.get());
    EXPECT_EQ(ui->nowWindowType4, "QQPortalAward");
    EXPECT_TRUE(shown(&portal()));
    // No texture has been given yet, so the spinner is showing.
    EXPECT_TRUE(portal().iconGrid->loadImg->active_self());

    // An empty "qq": the tap is reported and the pop-up closes, and the group is not asked for.
    tap_on(portal().iconBtn.get());
    EXPECT_EQ(fake->count("joinQQGroup"), 0);
    auto sent = events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), R"(QQGroup {"reason":3})"), 1);
    // No time is stepped between the tap and this check: unlike the other two dialogs, this pop-up
    // disappears at once.
    EXPECT_FALSE(shown(&portal()));
    EXPECT_EQ(ui->nowWindowType4, "");

    // The two values have different roles: "qq" must be filled for the join to happen at all, but
    // it is "code" that is passed on, so the call reads joinQQGroup(k-9).
    root->config->qqgroup = {{"qq", "123456"}, {"code", "k-9"}};
    portal().ShowQQPortal();
    tap_on(portal().iconBtn.get());
    ASSERT_EQ(fake->count("joinQQGroup"), 1);
    EXPECT_EQ(fake->calls_to("joinQQGroup")[0].str(), "joinQQGroup(k-9)");

    // The picture shows once its texture has come, and the spinner goes.
    EXPECT_FLOAT_EQ(portal().iconGrid->iconImg->color().a, 0);
    // The texture is handed to the grid directly while the pop-up is closed; the next opening has
    // to pick it up.
    portal().iconGrid->SetRawImage(engine::Texture::create(4, 4));
    portal().ShowQQPortal();
    frames(1);
    EXPECT_FALSE(portal().iconGrid->loadImg->active_self());
    EXPECT_FLOAT_EQ(portal().iconGrid->iconImg->color().a, 1);
    tap_on(portal().closeBtn.get());
    EXPECT_FALSE(shown(&portal()));
    EXPECT_EQ(fake->count("joinQQGroup"), 1);
    // Three openings, one load: the path is not requested again, neither before the texture
    // arrived nor after.
    EXPECT_EQ(loads, std::vector<std::string>{"images/portal_award_2.png"});
}

TEST_F(SettingsDialogs, CardsAndButtonsFitOnSmallAndLargePhones)
{
    std::ifstream lang(cbn_test::source_dir() / "assets" / "Lang" / "zh.xml");
    std::string xml((std::istreambuf_iterator<char>(lang)), std::istreambuf_iterator<char>());
    // Drops the short placeholder texts, so the layout is measured with the real Chinese ones,
    // whose length decides how much room the parts need.
    Language::langXML.clear();
    ASSERT_TRUE(Language::readLangXml(xml).is_ok());
    for (int id : {3560, 3561, 3562})
        EXPECT_NE(Language::GetLang(id), "") << id;
    // The invitation's own texts are set as it is built.
    ui->uiWenJuan->game_object()->destroy();
    ui->uiWenJuan = UIWenJuan::Create(ui->game_object());

    // What the layout loop needs for one pop-up. The order of parts matters: they must be listed
    // from top to bottom, because each is compared with the one before it.
    struct Dialog {
        char const* name;
        std::function<void()> open;
        std::function<void()> close;
        engine::Component const* card;
        std::vector<engine::Component const*> parts;
    };
    // Holds raw pointers into the dialogs, so it has to be built after the questionnaire is
    // replaced above; pointers taken earlier would refer to the destroyed one.
    std::vector<Dialog> const dialogs{
        {"feedback",
         [this] { feedback().OnShowUI(); },
         [this] { feedback().Close(); },
         feedback().ani_BG_pingjiawin.get(),
         {feedback().txtTitle.get(), feedback().txtDesc.get(), feedback().btnPingjia.get(), feedback().btnFankui.get(),
          feedback().btnClose.get()}},
        {"wenjuan",
         [this] { wenjuan().OnShowUI(); },
         [this] { wenjuan().Close(); },
         wenjuan().contentWin.get(),
         {wenjuan().txtTitle.get(), wenjuan().txtDesc.get(), wenjuan().btnYes.get(), wenjuan().btnClose.get()}},
        {"portal",
         [this] { portal().ShowQQPortal(); },
         [this] { portal().OnClose(nullptr); },
         portal().iconGrid.get(),
         {portal().closeBtn.get()}},
    };
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        input.screen_width = w;
        input.screen_height = h;
        frames(1);
        for (auto const& d : dialogs) {
            std::string shot_name = std::string(d.name) + "_" + std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(shot_name);
            d.open();
            seconds(0.45f);
            engine::Rect card = engine::ui::rect_of(d.card)->world_rect();
            EXPECT_GE(card.x, 0);
            EXPECT_LE(card.x + card.width, float(w) + 0.5f);
            EXPECT_GE(card.y, 0);
            // Heights grow upwards, so y is a bottom edge and y plus height a top edge. The limit
            // starts at the card's top: for a card from 400 to 1400, a title from 1250 to 1350
            // passes and lowers the limit to 1250, and the next part must end at or below that,
            // give or take half a pixel.
            float last_bottom = card.y + card.height;
            for (auto const* part : d.parts) {
                engine::Rect r = engine::ui::rect_of(part)->world_rect();
                EXPECT_GE(r.y, 0) << part->game_object()->name();
                EXPECT_LE(r.y + r.height, last_bottom + 0.5f) << part->game_object()->name();
                last_bottom = r.y;
            }
            // The picture is for looking at only. With no renderer it stays white, and a failed
            // encoding or write does not fail the test.
            engine::Image shot(w, h, {255, 255, 255, 255});
            if (auto* r = engine::ui::UiRenderer::current())
                r->render(shot);
            if (auto png = engine::encode_png(shot); png.is_ok())
                (void)engine::write_file_atomic(
                    cbn_test::binary_dir() / "screenshots" / "screens" / (shot_name + ".png"), png.value());
            d.close();
            // Lets the closing finish, so the next dialog is not drawn over a fading one.
            seconds(0.35f);
        }
    }
}

} // namespace

// The age-rating notice opens from the settings page and lies over it in the interface as built:
// a tap on its close button reaches the notice, not the page's rows beneath.
class SettingsAsBuilt : public ScreensFixture {};

TEST_F(SettingsAsBuilt, TheAgeRatingNoticeOpensOverTheSettingsPage)
{
    // The size is set before the interface starts, so it is built for the small screen from the
    // outset.
    input.screen_width = 540;
    input.screen_height = 960;
    start_main();
    ui->onbtnSetup(nullptr);
    seconds(0.25f);
    // Calls the button's handler directly with the button's object as sender; only the closing tap
    // below has to go through the screen.
    ui->uiSetting->onbtnShiLin(ui->uiSetting->sybut->game_object());
    ASSERT_TRUE(ui->ageTips->game_object()->active_in_hierarchy());
    frames(1);
    // The tap is aimed at a screen position, so whatever lies on top there receives it. If the
    // page were above the notice, the notice would stay open.
    tap(centre_of(ui->ageTips->closeBtn.get()));
    EXPECT_FALSE(ui->ageTips->game_object()->active_in_hierarchy());
    EXPECT_TRUE(ui->uiSetting->game_object()->active_in_hierarchy());
}
