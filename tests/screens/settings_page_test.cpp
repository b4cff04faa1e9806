// The settings page: it opens from the gear with the stored states, its switches flip the
// player's settings, the help bubble swallows the next tap, the close button and the back key
// leave it, and its buttons reach the feedback page, the documents and the logout.

#include "tests/screens/SettingsFixture.h"

#include "engine/core/Settings.h"

#include "engine/ui/ScrollRect.h"
#include "tests/support/Paths.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "data/tbl_db.h"
#include "engine/core/Seam.h"
#include "screens/UIMenu.h"
#include "screens/seams/DebugOverlay.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRenderer.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace cbn_test;

namespace {

// Tests the settings page on a freshly built interface, starting from values written straight into
// the player's record. Taps go to the page's buttons, and the results are read from the record,
// from sprites and knob positions, and from recorded calls and opened addresses. The page occupies
// nowWindowType3 while dialogs opened from it use nowWindowType4, so both can be open together.
// Slides and fades need stepped time, while stored values and register entries change at once.
class SettingsPage : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        build();
    }
    // Opens the page as the gear does and lets the slide finish.
    void open()
    {
        ui->onbtnSetup(nullptr);
        seconds(0.25f);
    }
};

TEST_F(SettingsPage, OpensFromTheGearWithTheStoredStatesAndSlidesUp)
{
    // Only 1 counts as on; any other stored value shows off.
    ud().setupSound = 3;
    ud().setupVibrate = 1;
    ud().setupPaintTool = 0;
    ud().SetupOkFinishShow = 1;
    ud().setupPaintBack = 5;
    EXPECT_FALSE(shown(&page()));

    // Called without the helper, because the helper would step past the starting position checked
    // below.
    ui->onbtnSetup(nullptr);
    EXPECT_EQ(ui->nowWindowType3, "UISetting");
    EXPECT_TRUE(shown(&page()));
    // The content starts 1920 units down, the full reference height, and slides up to 0.
    EXPECT_FLOAT_EQ(page().setContent->anchored_position().y, -1920);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(page().setContent->anchored_position().y, 0);
    EXPECT_EQ(page().txtTitle->text(), "text 1101");
    EXPECT_EQ(page().txtOkFinish->text(), "text 3554");

    // Refers to the page's own handles instead of copying them; the page outlives the loop, so the
    // references stay valid.
    struct Row {
        char const* name;
        engine::Handle<engine::ui::Image> const& img;
        engine::Handle<engine::ui::RectTransform> const& knob;
        bool on;
    };
    for (auto const& row : {Row{"sound", page().imgSound, page().ydSound, false},
                            Row{"vibrate", page().imgVibrate, page().ydVibrate, true},
                            Row{"autoblock", page().imgAutoBlock, page().ydAutoBlock, false},
                            Row{"okfinish", page().imgOkFinish, page().ydOkFinish, true}}) {
        SCOPED_TRACE(row.name);
        // An on switch has the "kai" sprite and its knob at 48, an off switch the "guan" sprite
        // and its knob at 0.
        EXPECT_EQ(sprite_of(row.img), row.on ? "set_kai_btn" : "set_guan_btn");
        EXPECT_FLOAT_EQ(knob_x(row.knob), row.on ? 48 : 0);
    }
    EXPECT_EQ(sprite_of(page().imgBlockBg), "set_sekuai_2");
}

TEST_F(SettingsPage, SwitchesFlipTheirSettingsAndMarkTheRecord)
{
    ud().setupSound = 3;
    ud().setupPaintTool = 0;
    ud().setupPaintBack = 7;
    open();
    // One switch and the values expected after two taps. The value is read through a function so
    // that every check sees the current setting. The knob is a handle of its own, left empty for
    // the block background, which has no knob to check.
    struct Case {
        char const* name;
        engine::Handle<engine::ui::Button> const& button;
        std::function<int()> value;
        std::vector<int> after; // the value after the first and the second tap
        engine::Handle<engine::ui::RectTransform> knob;
    };
    // Off is not the same number everywhere: sound goes from 3 to 1 and then 0, while the
    // automatic block switch goes from 0 to 1 and then 2. The vibration and finish rows start from
    // the record's defaults, 1 and 0, as their first results show.
    std::vector<Case> const cases{
        {"sound", page().btnSound, [this] { return ud().setupSound.get(); }, {1, 0}, page().ydSound},
        {"vibrate", page().btnVibrate, [this] { return ud().setupVibrate.get(); }, {0, 1}, page().ydVibrate},
        {"autoblock", page().btnAutoBlock, [this] { return ud().setupPaintTool.get(); }, {1, 2}, page().ydAutoBlock},
        {"okfinish", page().btnOKFinish, [this] { return ud().SetupOkFinishShow; }, {1, 0}, page().ydOkFinish},
        {"blockbg", page().btnBlockBg, [this] { return ud().setupPaintBack.get(); }, {1, 2}, {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        for (int expected : c.after) {
            // Cleared before each tap, so a true value afterwards must come from that very tap.
            ud().needsave = false;
            tap_on(c.button.get());
            EXPECT_EQ(c.value(), expected);
            EXPECT_TRUE(ud().needsave);
            if (c.knob) {
                seconds(0.35f);
                // The knob depends on the value being exactly 1: for the automatic block switch 1
                // gives 48 and 2 gives 0.
                EXPECT_FLOAT_EQ(knob_x(c.knob), expected == 1 ? 48 : 0);
            }
        }
    }
    // The sound switch applies at once; the block background shows the chosen style.
    EXPECT_FLOAT_EQ(sound->soundVol, 0);
    tap_on(page().btnSound.get());
    EXPECT_FLOAT_EQ(sound->soundVol, 1);
    // Sprite numbers do not follow the stored value: the loop left the setting at 2, which shows
    // set_sekuai_1, and the next tap brings set_sekuai_2. The stored 5 in the opening test shows
    // set_sekuai_2 as well.
    EXPECT_EQ(sprite_of(page().imgBlockBg), "set_sekuai_1");
    tap_on(page().btnBlockBg.get());
    EXPECT_EQ(sprite_of(page().imgBlockBg), "set_sekuai_2");
}

TEST_F(SettingsPage, HelpBubbleSwallowsTheNextTap)
{
    ud().setupSound = 0;
    open();
    tap_on(page().imgAutoTip.get());
    seconds(0.35f);
    EXPECT_TRUE(page().isAutoTip);
    EXPECT_FLOAT_EQ(alpha(page().autoTip), 1);
    // A row's fader is on the button's parent, so the whole row dims with its label. The feedback
    // button carries its own fader, which is why it is read differently below.
    auto row_fader = [](engine::Handle<engine::ui::Button> const& b) {
        return b->game_object()->parent()->get_component<engine::ui::CanvasGroup>()->alpha();
    };
    EXPECT_FLOAT_EQ(row_fader(page().btnSound), 0.5f);
    // The row that the bubble explains keeps full alpha while the others drop to half.
    EXPECT_FLOAT_EQ(row_fader(page().btnAutoBlock), 1);
    EXPECT_FLOAT_EQ(page().btnFeedback->game_object()->get_component<engine::ui::CanvasGroup>()->alpha(), 0.5f);

    // The first tap on the sound switch only hides the bubble; the second one flips the sound.
    tap_on(page().btnSound.get());
    seconds(0.35f);
    EXPECT_EQ(ud().setupSound.get(), 0);
    EXPECT_FALSE(page().isAutoTip);
    EXPECT_FLOAT_EQ(alpha(page().autoTip), 0);
    EXPECT_FLOAT_EQ(row_fader(page().btnSound), 1);
    tap_on(page().btnSound.get());
    EXPECT_EQ(ud().setupSound.get(), 1);

    // The close button too only hides the bubble; the page stays.
    tap_on(page().imgAutoTip.get());
    tap_on(page().btnClose.get());
    // Longer than the 0.25 seconds the page needs to slide away, so a close that had slipped
    // through would be visible by now.
    seconds(0.3f);
    EXPECT_FALSE(page().isAutoTip);
    EXPECT_TRUE(shown(&page()));
    EXPECT_EQ(ui->nowWindowType3, "UISetting");

    // The frame-rate button is not guarded.
    struct Overlay : DebugOverlay {
        bool on = false;
        bool shown() const override { return on; }
        void set_shown(bool shown) override { on = shown; }
    } overlay;
    // Declared after the overlay, so it is destroyed first and never refers to an overlay that is
    // gone.
    engine::ScopedSeam<DebugOverlay> installed(&overlay);
    tap_on(page().imgAutoTip.get());
    tap_on(page().btnFps.get());
    EXPECT_TRUE(overlay.on);
    // The tap did its work and left the bubble up, where a guarded button would have hidden the
    // bubble and done nothing else.
    EXPECT_TRUE(page().isAutoTip);
}

TEST_F(SettingsPage, BackKeyClosesEvenUnderTheBubbleAndTheCloseButtonLeavesNothingBehind)
{
    open();
    tap_on(page().imgAutoTip.get());
    // The back key is not held up by the bubble: a single press closes the page, where the close
    // button would need two.
    back();
    EXPECT_EQ(ui->nowWindowType3, "");
    seconds(0.25f);
    EXPECT_FALSE(shown(&page()));
    EXPECT_FLOAT_EQ(page().setContent->anchored_position().y, -1920);
    // The bubble stays up for the next opening.
    EXPECT_TRUE(page().isAutoTip);

    open();
    EXPECT_TRUE(page().isAutoTip);
    // The bubble has to go first, or the tap on the close button below would be spent on hiding
    // it.
    tap_on(page().txtTitle.get()); // the page background
    EXPECT_FALSE(page().isAutoTip);
    tap_on(page().btnClose.get());
    EXPECT_EQ(ui->nowWindowType3, "");
    seconds(0.35f);
    EXPECT_FALSE(shown(&page()));
    // The gear turned back, and the next back key finds nothing open: it quits.
    EXPECT_NEAR(ui->btnSetup->transform().local_euler_angles().z, 0, 0.01f);
    // With both register levels empty there is nothing left to close, so this press asks the
    // engine to quit.
    back();
    EXPECT_TRUE(engine->quit_requested());
}

TEST_F(SettingsPage, FeedbackAddressCarriesTheUserInOrder)
{
    // Every field gets a different value, so two parameters exchanged in the address would show up
    // in the comparison.
    DB::inst->user->cid = 42;
    DB::inst->user->uid = "u-7";
    ud().OpenDB.ref().loginType = "qq";
    ud().OpenDB.ref().openid = "op1";
    fake->answer("getVerName", std::string("2.5.0"));
    globalData::setWebUrl("https://api.example.com/game");

    open();
    tap_on(page().btnFeedback.get());
    EXPECT_EQ(ui->nowWindowType4, "UIFeedBack");
    seconds(0.45f);
    tap_on(ui->uiFeedBack->btnFankui.get());
    auto webs = fake->calls_to("startWeb");
    ASSERT_EQ(webs.size(), 1u);
    EXPECT_EQ(webs[0].arg_text(0), CFunc::FeedBackRoot()
                                       + "/hollyquest/game/feedback/index.html?cid=42&uid=u-7&base1=qq&base2=2.5.0"
                                         "&base3=op1&apiurl=https%3A%2F%2Fapi.example.com%2Fgame");
    EXPECT_EQ(webs[0].arg_text(1), "feedback");
    // Choosing feedback closes the dialog but leaves the settings page open beneath it.
    EXPECT_EQ(ui->nowWindowType4, "");
    EXPECT_EQ(ui->nowWindowType3, "UISetting");
    // The address is global and would otherwise carry over into later tests.
    globalData::setWebUrl("");
}

TEST_F(SettingsPage, DocumentsOpenInTheBrowser)
{
    // Both documents are found under this one server setting. It lives in a process-wide instance,
    // so it is set back to null at the end.
    engine::Settings::instance().set("doc_server", "https://docs.example");
    open();
    tap_on(page().btnTerms.get());
    tap_on(page().btnPolicy.get());
    EXPECT_EQ(browsed, (std::vector<std::string>{"https://docs.example/second/saviq/Server_policy.htm",
                                                 "https://docs.example/second/saviq/Privacy_policy.htm"}));
    engine::Settings::instance().set("doc_server", nullptr);
}

TEST_F(SettingsPage, LogoutAsksAndThenEmptiesTheRecordsAndQuits)
{
    DB::inst->user->uid = "u-7";
    DB::inst->user->cid = 42;
    tbl_db::save("{}", "user");
    // Pending writes have to reach the disk before the folder is inspected.
    tbl_db::FlushWrites();
    std::filesystem::path folder = CFunc::ReplaceFileStart(tbl_db::dbSavePath);
    // The later check for an empty folder proves something only if there was a file to remove.
    ASSERT_FALSE(std::filesystem::is_empty(folder));

    open();
    tap_on(page().btnExitLogin.get());
    EXPECT_EQ(ui->nowWindowType4, "UIYesNo");
    EXPECT_EQ(ui->uiYN->txtTitle->text(), "text 1125");
    EXPECT_EQ(ui->uiYN->txtYes->text(), "text 1127");
    EXPECT_EQ(ui->uiYN->txtNo->text(), "text 1012");
    // Declining must leave everything as it was: the user in memory, the files on disk and the
    // running app.
    tap_on(ui->uiYN->btnNo.get());
    EXPECT_FALSE(shown(ui->uiYN.get()));
    EXPECT_EQ(DB::inst->user->uid, "u-7");
    EXPECT_FALSE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(engine->quit_requested());

    tap_on(page().btnExitLogin.get());
    tap_on(ui->uiYN->btnYes.get());
    EXPECT_EQ(DB::inst->user->uid, "");
    EXPECT_EQ(DB::inst->user->cid.get(), 0);
    // Only the contents may go: is_empty throws for a path that does not exist, so the folder
    // itself has to survive the logout.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(engine->quit_requested());
}

TEST_F(SettingsPage, EveryRowFitsOnSmallAndLargePhones)
{
    // The app's own texts, so the look is the shipped one.
    std::ifstream lang(cbn_test::source_dir() / "assets" / "Lang" / "zh.xml");
    std::string xml((std::istreambuf_iterator<char>(lang)), std::istreambuf_iterator<char>());
    Language::langXML.clear();
    ASSERT_TRUE(Language::readLangXml(xml).is_ok());
    for (int id : {3563, 3564})
        EXPECT_NE(Language::GetLang(id), "") << id;
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1080, 1715}, std::pair{1536, 2048}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        input.screen_width = w;
        input.screen_height = h;
        // The screen changes size after the interface was built, so the tablet flag and the
        // matching reference resolution are set by hand here; otherwise all sizes would be laid
        // out as the first one.
        ui->isPad = UIMain::IsPadScreen(w, h);
        ui->cScaler->set_reference_resolution(ui->isPad ? engine::Vec2{1600, 2844} : engine::Vec2{1080, 1920});
        frames(1);
        open();
        tap_on(page().imgAutoTip.get());
        seconds(0.35f);
        // The order is part of the test: each entry must lie below the one before it.
        std::vector<engine::Component const*> parts{
            page().btnSound.get(),   page().btnVibrate.get(),  page().btnAutoBlock.get(), page().btnOKFinish.get(),
            page().btnBlockBg.get(), page().btnFeedback.get(), page().btnTerms.get(),     page().btnPolicy.get(),
            page().sybut.get(),      page().btnQQGroup.get(),  page().btnCdKey.get(),     page().btnExitLogin.get()};
        // Top to bottom in order; what does not fit under the top of the page is reached by
        // scrolling the rows.
        float last_bottom = float(h);
        bool fits = true;
        for (auto const* part : parts) {
            engine::Rect r = engine::ui::rect_of(part)->world_rect();
            EXPECT_LE(r.y + r.height, last_bottom + 0.5f) << part->game_object()->name();
            last_bottom = r.y;
            // A row below the screen is no failure yet; it only means the rows must be scrolled to
            // reach it.
            fits = fits && r.y >= 0;
        }
        if (!fits) {
            // Starts a third of the way up and moves up by half the height: on 1080 by 1920 from
            // (540, 640) to (540, 1600), so the finger stays on the screen throughout.
            drag({float(w) / 2, float(h) / 3}, {0, float(h) / 2});
            seconds(1.0f);
            // These two are the last in the list, so they are the ones that must come into view
            // after scrolling.
            for (auto const* part : {page().btnCdKey.get(), page().btnExitLogin.get()}) {
                engine::Rect r = engine::ui::rect_of(part)->world_rect();
                EXPECT_GE(r.y, 0) << part->game_object()->name();
                EXPECT_LE(r.y + r.height, float(h)) << part->game_object()->name();
            }
            // Undoes the scrolling, so the bubble and the picture are taken with the rows in their
            // usual place.
            page().rowsScroll->set_vertical_normalized_position(1);
            frames(1);
        }
        // The bubble stays on screen and keeps clear of the switches it explains.
        engine::Rect tip = engine::ui::rect_of(page().autoTip.get())->world_rect();
        EXPECT_GE(tip.x, 0);
        EXPECT_LE(tip.x + tip.width, float(w));
        // The bubble's right edge may at most touch the left edge of the finish switch.
        EXPECT_LE(tip.x + tip.width, engine::ui::rect_of(page().imgOkFinish.get())->world_rect().x);

        engine::Image shot(w, h, {255, 255, 255, 255});
        if (auto* r = engine::ui::UiRenderer::current())
            r->render(shot);
        if (auto png = engine::encode_png(shot); png.is_ok())
            (void)engine::write_file_atomic(
                cbn_test::binary_dir() / "screenshots" / "screens" / ("settings_" + size + ".png"), png.value());
        // Puts the bubble away before leaving: it survives closing the page and would still be up
        // at the next size, where the tap meant to open it would hide it instead.
        tap_on(page().imgAutoTip.get());
        page().onbtnHome();
        seconds(0.3f);
    }
}

} // namespace
