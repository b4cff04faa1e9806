// The painting screen over a painting mission: counters, the two layouts, the back button of a
// slow load, the recover button, the tips, the first-picture hint animation, the item fly-in,
// the story-line bubble, leaving, and the picture-loading overlay; and a picture of every part
// shown at once, for a look by eye at both phone sizes.

#include "app/CameraFit.h"
#include "tests/painting/uigame_fixture.h"
#include "tests/support/Golden.h"

#include "data/tbl_user.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

class PaintingScreen : public UIGameFixture {
protected:
    void open_grid(int id, int count = 6, int colours = 3)
    {
        add_picture(id, fixtures::grid_of_squares(count, colours));
        open_and_build(id);
        ASSERT_TRUE(NetLiving::inst->gameing);
    }
    engine::Vec2 anchored(engine::Component const* c) const { return engine::ui::rect_of(c)->anchored_position(); }
};

} // namespace

TEST_F(PaintingScreen, CountersReadInfinityAndUsingTheToolsChangesNoStoredCount)
{
    open_grid(40);
    int hints = DB::inst->user->tstimes, pens = DB::inst->user->magicnum;
    EXPECT_EQ(screen->txtHint->text(), "∞");
    EXPECT_EQ(screen->txtMgPaint->text(), "∞");
    for (int i = 0; i < 3; ++i) {
        tap_ui(screen->btnHint.get());
        seconds(1.1f);
    }
    tap_ui(screen->btnMgPaint.get());
    seconds(11);
    EXPECT_EQ(screen->txtHint->text(), "∞");
    EXPECT_EQ(screen->txtMgPaint->text(), "∞");
    EXPECT_EQ(DB::inst->user->tstimes.get(), hints);
    EXPECT_EQ(DB::inst->user->magicnum.get(), pens);
    auto uses = events_named("UseItem");
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0]["ntype"], 1);
    EXPECT_EQ(uses[3]["ntype"], 2);
}

TEST_F(PaintingScreen, PlainAndComicPicturesUseTheirLayouts)
{
    struct Case {
        bool comic;
        engine::Vec2 bar, hint, pen;
        float camera_y;
        bool banner;
    };
    for (Case c :
         {Case{false, {0, 0}, {87, 0}, {255, 0}, -0.9f, true}, Case{true, {0, -1000}, {-240, 0}, {87, 0}, 0, false}}) {
        int id = c.comic ? 42 : 41;
        if (c.comic)
            root_catalogue().mangaList_new = {42};
        open_grid(id);
        EXPECT_EQ(screen->isNewFourFrame, c.comic);
        EXPECT_EQ(screen->bottomBar_Rect->anchored_position(), c.bar);
        EXPECT_EQ(anchored(screen->btnHint.get()), c.hint);
        EXPECT_EQ(anchored(screen->btnMgPaint.get()), c.pen);
        EXPECT_FLOAT_EQ(camera->transform().local_position().y, c.camera_y);
        EXPECT_EQ(screen->gameStartImg->enabled(), c.banner);
        EXPECT_EQ(camera->background_color(), screen->gameCol);
        screen->OnBack("btnback");
        frames(1);
    }
}

TEST_F(PaintingScreen, ASlowLoadShowsTheBackButtonAfterTheConfiguredTime)
{
    // A picture that is not on the device and has no server: the load never ends.
    add_picture(43, fixtures::three_squares(), false);
    open(43);
    EXPECT_TRUE(active(screen));
    EXPECT_FALSE(active(screen->btnBack));
    seconds(9.8f);
    EXPECT_FALSE(active(screen->btnBack));
    seconds(0.4f);
    EXPECT_TRUE(active(screen->btnBack));
    tap_ui(screen->btnBack.get());
    EXPECT_FALSE(active(screen));
    EXPECT_FALSE(main->isPlaying);
}

TEST_F(PaintingScreen, TheRecoverButtonFollowsTheZoomWhilePainting)
{
    screen->CheckRecoverBtn(3);
    EXPECT_FALSE(active(screen->btnRecover)) << "nothing while not painting";
    open_grid(44);
    EXPECT_FALSE(active(screen->btnRecover));
    screen->CheckRecoverBtn(1.6f);
    EXPECT_TRUE(active(screen->btnRecover));
    screen->CheckRecoverBtn(1.5f);
    EXPECT_FALSE(active(screen->btnRecover));
    // A hint zooms in and the button comes; pressing it zooms out again.
    tap_ui(screen->btnHint.get());
    seconds(1.1f);
    EXPECT_TRUE(active(screen->btnRecover));
    tap_ui(screen->btnRecover.get());
    seconds(1.5f);
    EXPECT_NEAR(main->Zoom(), 1, 0.01f);
    EXPECT_FALSE(active(screen->btnRecover));
}

TEST_F(PaintingScreen, TheChooseAColourTipHoldsTwoSecondsAndARepeatRestartsIt)
{
    ud().setupPaintTool = 2;
    open_grid(45);
    ASSERT_EQ(SelectOne::lastOneId, -1);
    tap_ui(screen->btnHint.get());
    EXPECT_TRUE(active(screen->tipBlock));
    EXPECT_EQ(screen->tipBlock->color(), engine::Color::white());
    EXPECT_EQ(screen->tipBlockTxt->color(), engine::Color::black());
    EXPECT_FALSE(main->hinted) << "no hint without a colour";
    seconds(1);
    // Again within the two seconds: it fades at once and comes back 0.1 s later.
    screen->ShowTipBlock();
    seconds(0.05f);
    EXPECT_LT(screen->tipBlock->alpha(), 1);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(screen->tipBlock->alpha(), 1);
    seconds(1.8f);
    EXPECT_FLOAT_EQ(screen->tipBlock->alpha(), 1);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(screen->tipBlock->alpha(), 0);
    EXPECT_FLOAT_EQ(screen->tipBlockTxt->alpha(), 0);
}

TEST_F(PaintingScreen, TheBlockChoiceTipComesOncePerPlayerAndClosesWithATap)
{
    open_grid(46);
    screen->ShowTipBlockChs(46, "1", "home", "p46");
    EXPECT_TRUE(active(screen->BlockChsPanel));
    EXPECT_EQ(ud().nTipBlockChs.get(), 1);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(screen->tipBlockChs->alpha(), 1);
    main->isBlockChsTip = true;
    tap_ui(screen->tipBlockClose->get_component<engine::ui::Image>());
    seconds(0.3f);
    EXPECT_FALSE(active(screen->BlockChsPanel));
    EXPECT_FALSE(main->isBlockChsTip);
    auto tips = events_named("TipBlockChs");
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]["result"], 1);
    EXPECT_EQ(tips[1]["result"], 2);
    screen->ShowTipBlockChs(46, "1", "home", "p46");
    EXPECT_FALSE(active(screen->BlockChsPanel)) << "once per player";
}

// The tip's close area is the whole screen: the next touch on the picture, a tap or the start of
// a drag, puts it away, and the fading tip takes no touch after that one.
TEST_F(PaintingScreen, TheBlockChoiceTipGoesAtTheNextTouchOnThePicture)
{
    open_grid(48);
    engine::Vec2 picture{float(input.screen_width) / 2, float(input.screen_height) * 0.7f};
    for (bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "a drag" : "a tap");
        ud().nTipBlockChs = 0;
        screen->ShowTipBlockChs(48, "1", "home", "p48");
        seconds(0.3f);
        ASSERT_TRUE(active(screen->BlockChsPanel));
        input.pointers = {{3, picture, true}};
        frames(1);
        if (drag) {
            for (int i = 1; i <= 6; ++i) {
                input.pointers = {{3, picture + engine::Vec2{0, -20.0f * float(i)}, true}};
                frames(1);
            }
        }
        input.pointers.clear();
        frames(1);
        seconds(0.3f);
        EXPECT_FALSE(active(screen->BlockChsPanel));
        EXPECT_FALSE(main->isBlockChsTip);
    }
    // A tap while the tip fades out reaches the picture: beside every block, it counts a miss.
    ud().nTipBlockChs = 0;
    screen->ShowTipBlockChs(48, "1", "home", "p48");
    seconds(0.3f);
    engine::Vec2 beside{float(input.screen_width) / 2, float(input.screen_height) - 230};
    tap(beside);
    int misses = screen->moveCount;
    ASSERT_TRUE(active(screen->BlockChsPanel));
    tap(beside);
    EXPECT_EQ(screen->moveCount, misses + 1);
}

TEST_F(PaintingScreen, TheHintTipShowsAfterManyMissesAndGoesTwentySecondsLater)
{
    open_grid(47);
    // Taps beside every block miss.
    for (int i = 0; i < 15; ++i)
        tap({float(input.screen_width) / 2, float(input.screen_height) - 230});
    EXPECT_TRUE(active(screen->hintTipBg));
    seconds(19);
    EXPECT_TRUE(active(screen->hintTipBg));
    seconds(1.5f);
    EXPECT_FALSE(active(screen->hintTipBg));
    EXPECT_EQ(screen->moveTime, 0);
}

TEST_F(PaintingScreen, TheFirstPictureHintAnimationRunsItsStates)
{
    open_grid(48);
    screen->SetSoftAnim(0);
    EXPECT_EQ(screen->softAnimState, 1);
    EXPECT_TRUE(active(screen->softAnim));
    seconds(0.5f);
    EXPECT_EQ(screen->softAnimState, 2) << "\"in\" done, \"play\" loops";
    EXPECT_FLOAT_EQ(screen->softTxtBg->fill_amount(), 1);
    seconds(3);
    EXPECT_EQ(screen->softAnimState, 2);
    screen->SetSoftAnim(2);
    EXPECT_EQ(screen->softAnimState, 3);
    seconds(0.5f);
    EXPECT_EQ(screen->softAnimState, 0);
    EXPECT_FALSE(active(screen->softAnim));
    // A close while closing ends at once.
    screen->SetSoftAnim(0);
    screen->SetSoftAnim(2);
    screen->SetSoftAnim(2);
    EXPECT_EQ(screen->softAnimState, 0);
    // The engine starts it after its time without a fill.
    seconds(11);
    EXPECT_GT(screen->softAnimState, 0);
}

// The hint's skeleton at "in", "play" and "out" on both phone sizes, written for a look by eye:
// each pose draws the accent-coloured hand (fading in "out"), which the idle screen does not show.
TEST_F(PaintingScreen, TheFirstPictureHintDrawsItsSkeletonInEachAnimation)
{
    auto accent_pixels = [](engine::Image const& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // The accent, also faded over the white page: red high, blue well below green.
                engine::Color32 p = image.pixel(x, y);
                n += p.r > 230 && p.b + 30 < p.g && p.g < 235;
            }
        return n;
    };
    int id = 90;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        make_canvas(w, h);
        camera->set_field_of_view(CameraFit::FieldOfViewFor(w, h));
        open_grid(++id);
        int idle = accent_pixels(screenshot());
        screen->SetSoftAnim(0);
        seconds(0.25f);
        EXPECT_EQ(screen->softAnimState, 1);
        int in = accent_pixels(screenshot(shot_dir() / ("softanim_" + size + "_in.png")));
        seconds(1.0f);
        EXPECT_EQ(screen->softAnimState, 2);
        int play = accent_pixels(screenshot(shot_dir() / ("softanim_" + size + "_play.png")));
        screen->SetSoftAnim(2);
        seconds(0.1f);
        EXPECT_EQ(screen->softAnimState, 3);
        int out = accent_pixels(screenshot(shot_dir() / ("softanim_" + size + "_out.png")));
        int hand = w * w / 1000; // a fraction of the hand's area at this size
        EXPECT_GT(in, idle + hand);
        EXPECT_GT(play, idle + hand);
        EXPECT_GT(out, idle + hand / 2);
        EXPECT_GT(play, out) << "the hand shrinks away";
        seconds(0.5f);
        EXPECT_EQ(screen->softAnimState, 0);
        EXPECT_LE(accent_pixels(screenshot()), idle + 1);
        screen->OnBack("btnback");
        frames(1);
    }
}

TEST_F(PaintingScreen, AGrantedItemFliesInAndCountsOnlyWhenItArrives)
{
    open_grid(49);
    std::vector<std::string> granted;
    above.onAddItem = [&](std::string const& item, int n, std::string const& reason, bool) {
        granted.push_back(item + " " + std::to_string(n) + " " + reason);
    };
    screen->PlayItemEff("tstimes", 1, "gift");
    EXPECT_TRUE(active(screen->tipDengpao));
    EXPECT_EQ(screen->tipDengpaoTxt->text(), "+1");
    seconds(1.0f);
    EXPECT_TRUE(granted.empty());
    seconds(0.2f);
    EXPECT_EQ(granted, std::vector<std::string>{"tstimes 1 gift"});
    EXPECT_FALSE(active(screen->tipDengpao));
    engine::Vec2 label = screen->tipDengpao->world_rect().center();
    engine::Vec2 button = centre_of(screen->btnHint.get());
    EXPECT_NEAR(label.x, button.x, 2);
    EXPECT_NEAR(label.y, button.y, 2);
}

TEST_F(PaintingScreen, AStoryLineRollsInStaysAndHandsOverToTheNext)
{
    open_grid(50);
    int popped = 0, next = 0;
    std::vector<bool> animation;
    above.popCarriedOut = [&] { ++popped; };
    above.setIsAnimation = [&](bool b) { animation.push_back(b); };
    above.sequentialExecutionPlot = [&] { ++next; };
    for (bool pad : {false, true}) {
        above.pad = pad;
        PlotDetails line;
        line.dialog = "今天的花开得真好";
        line.stayTime = 2;
        screen->ShowPlotAniamtion(line);
        float x = pad ? 800 : 540;
        EXPECT_EQ(screen->plot_Rect->anchored_position(), (engine::Vec2{138 - x, -261}));
        EXPECT_EQ(screen->plotText->text(), line.dialog);
        seconds(2.6f);
        EXPECT_NEAR(screen->plot_Rect->anchored_position().x, x - 138, 0.5f);
        seconds(1.2f);
        float full = screen->plotTextBg->size_delta().x;
        EXPECT_GT(full, 300);
        seconds(1.5f);
        EXPECT_FLOAT_EQ(screen->plotTextBg->size_delta().x, full) << "the text stays stayTime seconds";
        seconds(2.2f);
        EXPECT_FALSE(active(screen->plot_obj));
    }
    EXPECT_EQ(popped, 2);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(animation, (std::vector<bool>{false, false}));
}

TEST_F(PaintingScreen, LeavingEndsTheMissionClearsTheStoryLinesAndReportsComicPictures)
{
    struct Case {
        std::string key;
        bool reported;
    };
    int id = 60;
    for (Case c : {Case{"7-2-3", true}, Case{"", false}}) {
        ++id;
        root_catalogue().mangaList = {id};
        int cleared = 0;
        above.getPlotTheme = [] { return std::string("花园"); };
        above.getComicsPicInfo = [c](levelXML const&) { return c.key; };
        above.finishClear = [&] { ++cleared; };
        open_grid(id);
        ud().nowmbid = id;
        size_t before = events_named("mangaClose").size();
        tap_ui(screen->btnBack.get());
        EXPECT_FALSE(active(screen));
        EXPECT_FALSE(main->levelXml);
        EXPECT_EQ(windowTypes[3], "");
        EXPECT_EQ(camera->background_color(), engine::Color::white());
        EXPECT_EQ(cleared, 1) << "with key \"" << c.key << "\"";
        auto closes = events_named("mangaClose");
        ASSERT_EQ(closes.size(), before + (c.reported ? 1 : 0));
        if (c.reported) {
            EXPECT_EQ(closes.back()["chapter"], 2);
            EXPECT_EQ(closes.back()["totalpic"], 2);
        }
    }
}

TEST_F(PaintingScreen, TheLoadingOverlayShowsOneTipSizedToItsText)
{
    root_catalogue().config->tips = nlohmann::json::array({"双指可以放大画面", "长按色块可以选中它的颜色"});
    overlay->showLoadingSVG();
    EXPECT_TRUE(active(overlay));
    std::string tip = overlay->tipsTxt->text();
    EXPECT_TRUE(tip == "双指可以放大画面" || tip == "长按色块可以选中它的颜色") << tip;
    EXPECT_NEAR(overlay->tipsRect->size().x, overlay->tipsTxt->preferred_width() + 84 + 48, 0.5f);
    overlay->hideLoadingSVG();
    EXPECT_FALSE(active(overlay));

    root_catalogue().config->tips = nlohmann::json::array();
    overlay->showLoadingSVG();
    EXPECT_TRUE(active(overlay));
    EXPECT_FALSE(active(overlay->tipsRect)) << "no tips, no tip box";
}

// Every part of the screen at once over a picture, and the loading overlay, at both phone sizes
// and a tablet: compared with golden images in tests/painting/golden (CBN_UPDATE_GOLDEN=1 writes
// them), and written full size for a look by eye.
TEST_F(PaintingScreen, PicturesOfEveryPartOnPhonesAndATablet)
{
    root_catalogue().config->tips = nlohmann::json::array({"双指可以放大画面，找到更小的色块"});
    std::filesystem::path const golden_dir = source_dir() / "tests/painting/golden";
    int id = 70;
    struct Size {
        int w, h;
        bool pad;
    };
    for (auto [w, h, pad] : {Size{1080, 1920, false}, Size{540, 960, false}, Size{1536, 2048, true}}) {
        // A tablet takes the interface root's wider reference.
        above.pad = pad;
        make_canvas(w, h, pad ? engine::Vec2{1600, 2844} : engine::Vec2{1080, 1920});
        camera->set_field_of_view(CameraFit::FieldOfViewFor(w, h));
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        int factor = w >= 1080 ? 4 : 2; // golden images of a quarter of a phone's reference
        // A picture that does not arrive: the overlay stays (shown again here, as the failed
        // fetch took it away) and after its time the back button shows above it.
        add_picture(++id, fixtures::three_squares(), false);
        open(id);
        seconds(10.5f);
        overlay->showLoadingSVG();
        frames(1);
        engine::Image loading = screenshot(shot_dir() / ("parts_" + size + "_loading.png"));
        EXPECT_TRUE(matches_golden_file(downscaled(loading, factor), golden_dir / ("parts_" + size + "_loading.png"),
                                        40, 0.02));
        screen->OnBack("btnback");
        add_picture(++id, fixtures::grid_of_squares(40, 12));
        open_and_build(id);
        screen->ShowTipBlock();
        screen->OnShowTipLb(true);
        screen->ShowTipBlockChs(id, "1", "home", "p");
        screen->SetSoftAnim(0);
        screen->ShowMagicPaintAnim(10);
        screen->CheckRecoverBtn(2);
        PlotDetails line;
        line.dialog = "今天的花开得真好";
        line.stayTime = 5;
        screen->ShowPlotAniamtion(line);
        seconds(4.5f);
        screen->PlayItemEff("tstimes", 2, "gift");
        seconds(0.5f);
        engine::Image shot = screenshot(shot_dir() / ("parts_" + size + ".png"));
        write_bottom(shot, h * 3 / 10, shot_dir() / ("parts_" + size + "_bottom.png"));
        EXPECT_TRUE(matches_golden_file(downscaled(shot, factor), golden_dir / ("parts_" + size + ".png"), 40, 0.02));
        screen->OnBack("btnback");
        frames(1);
        ud().nTipBlockChs = 0;
    }
}
