// The picture info screen: what opening shows for started, finished and comic pictures, the
// preview frame shaped by the thumbnail and the seal over landscape pictures in progress, the
// live preview of the painting engine, and closing back to the page the picture came from.

#include "tests/screens/svginfo_fixture.h"
#include "tests/support/Paths.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"

using namespace cbn_test;
using engine::GameObject;

namespace {

// Each test stores its pictures, opens the screen with open_info() and reads the widgets, the
// camera and the root's recorded hooks directly. Tables of cases reopen the same screen object
// again and again, so a case closes it before the next begins, and state left over from an earlier
// opening would show up as a failure in a later one.
class SvgInfoScreen : public SvgInfoFixture {};

// Icons are single characters of a text widget, so a code point is turned into UTF-8 to compare it
// with text().
std::string glyph(char32_t c) { return engine::ui::encode_utf8(std::u32string(1, c)); }

} // namespace

TEST_F(SvgInfoScreen, OpeningShowsTheButtonsOfTheStateAndKind)
{
    // The state picks the row of buttons and the kind picks the buttons within it. The love value
    // matters in the two finished cases, 1 and 0, which cover both like labels.
    struct Case {
        int stat;
        bool comic;
        int love;
    } const cases[] = {{3, false, 0}, {3, true, 0}, {2, false, 1}, {2, true, 0}};
    int id = 10;
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.stat) + (c.comic ? " comic" : ""));
        picture(++id, c.stat == 2 ? 100 : 40);
        // The list is replaced for each case, so a comic id from an earlier case cannot linger.
        root_catalogue().mangaList = c.comic ? std::vector<int>{id} : std::vector<int>{};
        // Set before opening, because the label is expected to show the stored value without a
        // tap.
        DB::inst->getOneHistory(id, "1", false)->love = c.love;
        // The camera is switched on so that the check after opening proves that the screen turned
        // it off.
        camera->set_enabled(true);
        pages.clear();

        open_info(id, c.stat);
        bool finished = c.stat == 2;
        EXPECT_TRUE(shown(info));
        EXPECT_EQ(ui->nowWindowType3, "UISvgInfo");
        EXPECT_FALSE(camera->enabled());
        EXPECT_EQ(pages, std::vector<std::string>{"closeMenu"});
        EXPECT_EQ(shown(info->undone), !finished);
        EXPECT_EQ(shown(info->continue_Undone), !finished);
        EXPECT_EQ(shown(info->done), finished);
        EXPECT_EQ(shown(info->btnSaveImage), finished);
        // active_self() reads the button's own flag, even when its whole row is hidden, so the
        // checks from here on hold for both rows in either state.
        EXPECT_FALSE(info->share->game_object()->active_self());
        EXPECT_EQ(info->plot_done->game_object()->active_self(), c.comic);
        for (auto* b :
             {info->restart_Done.get(), info->delete_Done.get(), info->recolor_Undone.get(), info->delete_Undone.get()})
            EXPECT_EQ(b->game_object()->active_self(), !c.comic) << b->game_object()->name();
        EXPECT_EQ(info->continue_undone_Text->text(), Language::GetLang(1006));
        EXPECT_EQ(info->discussion_done_Text->text(), Language::GetLang(1037));
        if (finished) {
            EXPECT_EQ(info->like_Text->text(), Language::GetLang(c.love == 1 ? 1036 : 1035));
        }

        // The visible buttons of a row stand side by side, none over another.
        std::vector<float> xs;
        // Inactive children are skipped, since a hidden button may keep a position that a visible
        // one now uses.
        for (int i = 0; i < info->done->child_count(); ++i)
            if (info->done->child(i)->active_self())
                xs.push_back(engine::ui::rect_of(info->done->child(i))->anchored_position().x);
        // Strictly growing x in child order means that no two visible buttons share a place; equal
        // values would mean they are stacked.
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_GT(xs[i], xs[i - 1]);

        info->Close();
        EXPECT_TRUE(camera->enabled());
        EXPECT_EQ(ui->nowWindowType3, "");
    }
}

TEST_F(SvgInfoScreen, TheLikeIconFollowsTheLikedList)
{
    picture(7, 100);
    // Only the list changes between the two openings and the record's love value is left alone, so
    // the icon is shown to follow the list. The label in the test above follows the record.
    UserData::inst->LoveTemplateList = std::vector<int>{3, 7};
    open_info(7, 2);
    EXPECT_EQ(info->like_Icon->text(), glyph(UISvgInfo::like));
    info->Close();
    UserData::inst->LoveTemplateList = std::vector<int>{3};
    open_info(7, 2);
    EXPECT_EQ(info->like_Icon->text(), glyph(UISvgInfo::unLike));
}

TEST_F(SvgInfoScreen, TheThumbnailShapesTheFrameAndLandscapePicturesInProgressAreSealed)
{
    // The longer side becomes 910 and the other keeps the ratio: 200 by 100 gives 910 by 910 * 100
    // / 200 = 455. The last case repeats the first one's size with stat 2, to show that a finished
    // landscape picture gets no seal.
    struct Case {
        int w, h, stat;
        float fw, fh;
        bool seal;
    } const cases[] = {
        {200, 100, 3, 910, 455, true},
        {100, 100, 3, 910, 910, false},
        {100, 200, 3, 455, 910, false},
        {200, 100, 2, 910, 455, false},
    };
    int id = 20;
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " stat " + std::to_string(c.stat));
        picture(++id, c.stat == 2 ? 100 : 30, c.w, c.h);
        open_info(id, c.stat);
        ASSERT_TRUE(thumb()->texture());
        EXPECT_NEAR(info->imgRect->size_delta().x, c.fw, 0.01f);
        EXPECT_NEAR(info->imgRect->size_delta().y, c.fh, 0.01f);
        EXPECT_TRUE(shown(thumb()));
        // The thumbnail object stays active but fully transparent; its texture gives the frame its
        // shape while the live preview is what can be seen.
        EXPECT_EQ(thumb()->color().a, 0);
        EXPECT_EQ(shown(info->comicsLock_Obj), c.seal);
        if (c.seal) {
            // Read right after opening, these are the start values of the animation: an empty
            // fill, and the lock 170 above its resting place.
            EXPECT_EQ(info->seal4->fill_amount(), 0);
            EXPECT_EQ(info->lockIcon->anchored_position().y, 170);
            // Long enough for the four seal parts to fill, the lock to drop and the shake to end,
            // so the end values can be compared exactly.
            seconds(1.6f);
            for (auto* s : {info->seal1.get(), info->seal2.get(), info->seal3.get(), info->seal4.get()})
                EXPECT_EQ(s->fill_amount(), 1);
            EXPECT_EQ(info->lockIcon->anchored_position().y, 0);
            EXPECT_EQ(info->lockShadow->anchored_position().y, -5);
            EXPECT_EQ(info->lockIcon->transform().local_scale(), (engine::Vec3{1, 1, 0}));
            EXPECT_EQ(info->lockIconGroup->alpha(), 1);
            // The stamp's thud has settled back.
            EXPECT_NEAR(info->imgRect->transform().local_euler_angles().z, 0, 1e-3f);
        }
        info->Close();
    }

    // A delivery without a texture leaves the frame as it is.
    info->InitGetAD(id, 3, "home", 1, 2);
    // Taken after InitGetAD(), so the comparison covers SetImage() alone.
    engine::Vec2 before = info->imgRect->size_delta();
    thumb()->set_texture(nullptr);
    engine::Log::set_quiet_errors(true);
    info->SetImage();
    engine::Log::set_quiet_errors(false);
    EXPECT_TRUE(engine::Log::has_error_containing("为什么内存没有这个线稿图." + std::to_string(id)));
    EXPECT_EQ(info->imgRect->size_delta(), before);
}

TEST_F(SvgInfoScreen, ThePreviewShowsTheCaptureAndReplaysUntilClosed)
{
    picture(7, 60, 100, 100, {0, 1});
    open_info(7, 3);
    // bJustShow marks a replay for viewing, as opposed to a painting the player works on.
    EXPECT_TRUE(main->bJustShow);
    EXPECT_FALSE(main->bHightAndSave);
    ASSERT_TRUE(main->neonRoot);
    ASSERT_TRUE(capture->targetRenderTexture);
    EXPECT_TRUE(shown(info->rawJvg));
    // The widget shows the capture's render target itself, so new frames of the replay appear
    // without a copy.
    EXPECT_EQ(info->rawJvg->texture(), capture->targetRenderTexture->texture());
    EXPECT_TRUE(main->replaying);
    EXPECT_EQ(thumb()->color().a, 0);
    // The preview touches no record.
    EXPECT_EQ(DB::inst->getMbprogress(7), 60);

    // The back key closes it as the close button does.
    pages.clear();
    back();
    EXPECT_FALSE(shown(info));
    // Closing has to end the replay and let go of the texture as well as hide the screen.
    EXPECT_FALSE(main->neonRoot);
    EXPECT_FALSE(info->rawJvg->texture());
    EXPECT_FALSE(shown(info->rawJvg));
    EXPECT_FALSE(info->infoone->game_object()->active_self());
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(ui->nowWindowType3, "");
    EXPECT_EQ(pages, std::vector<std::string>{"showMain"});
    // The story part is cleared once per close; the page test below counts on the same rule.
    EXPECT_EQ(plotClears, 1);
}

TEST_F(SvgInfoScreen, ClosingReturnsToThePageThePictureCameFrom)
{
    // The code passed at opening decides the way back: 1 and 2 show the main page, 3 opens the
    // theme, and 6 runs no hook because the episode screen is shown again in place.
    struct Case {
        char const* page;
        int code;
        char const* back; // the page hook that runs, "" for none
        bool comic;
    } const cases[] = {
        {"home", 1, "showMain", false},
        {"studio", 2, "showMain", false},
        {"feature", 3, "openTheme", false},
        {"comic_detail", 6, "", true},
    };
    picture(7, 50);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.page);
        // The episode screen is up when one of its pictures opens the screen.
        ui->comicDetailUI->game_object()->set_active(c.comic);
        // List id 0 is passed in all four cases, so page and code are what vary.
        open_info(7, 3, c.page, c.code, 0);
        // Opening must hide the episode screen; otherwise finding it shown after the close would
        // prove nothing.
        EXPECT_FALSE(shown(ui->comicDetailUI));
        pages.clear();
        tap_ui(info->btnClose.get());
        EXPECT_FALSE(shown(info));
        EXPECT_EQ(pages, *c.back ? std::vector<std::string>{c.back} : std::vector<std::string>{});
        EXPECT_EQ(shown(ui->comicDetailUI), c.comic);
    }
    // The discussion buttons lead back the same way.
    open_info(7, 3, "home", 1, 0);
    pages.clear();
    tap_ui(info->discussion_Undone.get());
    EXPECT_FALSE(shown(info));
    EXPECT_EQ(pages, std::vector<std::string>{"showMain"});
    // Four cases and the discussion button make five closes. Clearing pages does not touch this
    // counter.
    EXPECT_EQ(plotClears, 5);
}

TEST_F(SvgInfoScreen, ClosingLeavesAPaintingThatRunsAlone)
{
    picture(7, 50);
    open_info(7, 3);
    info->Close();
    // This starts a painting on the same engine object the preview used, while the info screen is
    // already closed.
    main->MissionReadyBegin(7, "home", false, "home");
    frames(1);
    ASSERT_TRUE(main->neonRoot);
    // A second close on a closed screen must leave neonRoot alone, since it now belongs to the
    // painting and not to the preview.
    info->Close();
    EXPECT_TRUE(main->neonRoot);
    EXPECT_TRUE(main->isPlaying);
}

TEST_F(SvgInfoScreen, EveryButtonStaysOnScreenAndClearOfThePreview)
{
    // Half a pixel of overlap is allowed for rounding: if one rectangle ends at 100 and the next
    // starts at 99.6, the test 99.6 < 99.5 fails and they count as clear of each other.
    auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x_max() - 0.5f && b.x < a.x_max() - 0.5f && a.y < b.y_max() - 0.5f && b.y < a.y_max() - 0.5f;
    };
    std::filesystem::path shots = cbn_test::binary_dir() / "screenshots" / "screens";
    // The sizes cover a portrait, a sealed landscape and two square pictures, and the last one has
    // the comic's set of buttons.
    struct Case {
        int id, stat, w, h;
        bool comic;
    } const cases[] = {
        {7, 3, 100, 130, false}, {8, 3, 300, 200, false}, {9, 2, 100, 100, false}, {10, 2, 100, 100, true}};
    // One render system for the test: a new one at a freed one's address would not be painted on.
    engine::Image display;
    engine::RenderSystem render(*engine, display);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.id);
        picture(c.id, c.stat == 2 ? 100 : 40, c.w, c.h, {0, 1});
        root_catalogue().mangaList = c.comic ? std::vector<int>{c.id} : std::vector<int>{};
        open_info(c.id, c.stat);
        // The stamp shakes the frame, so its rectangle is measured once the seal has come to rest.
        if (shown(info->comicsLock_Obj))
            seconds(1.6f);

        std::vector<std::pair<std::string, engine::Rect>> parts{
            {"frame", info->imgRect->world_rect()}, {"close", engine::ui::rect_of(info->btnClose.get())->world_rect()}};
        // The parent of recolor_Undone is listed as a row of its own, and a child named Row is
        // skipped below, so that a container is not measured as if it were a button. Buttons in a
        // hidden row drop out through active_in_hierarchy().
        GameObject* rows[] = {info->done.get(), info->undone.get(), info->recolor_Undone->game_object()->parent()};
        for (GameObject* row : rows)
            for (int i = 0; i < row->child_count(); ++i)
                if (GameObject* b = row->child(i); b->active_in_hierarchy() && b->name() != "Row")
                    parts.push_back({b->name(), engine::ui::rect_of(b)->world_rect()});
        // World rectangles are in window pixels here, so the limit is the fixture's 540 by 960
        // window and not the 1080 by 1920 reference.
        engine::Rect screen{0, 0, float(input.screen_width), float(input.screen_height)};
        for (size_t i = 0; i < parts.size(); ++i) {
            auto [name, r] = parts[i];
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x_max() <= screen.x_max()
                        && r.y_max() <= screen.y_max())
                << name << " is cut";
            // Starting at i + 1 compares each pair once and never a part with itself.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(r, parts[j].second)) << name << " overlaps " << parts[j].first;
        }

        // The interface has to be told to paint into the display image, and the frame after this
        // does the drawing.
        if (auto* r = engine::ui::UiRenderer::current())
            r->set_paints_display(true);
        frames(1);
        // The screenshots are for looking at: a failed encode or write is passed over and does not
        // fail the test.
        if (auto png = engine::encode_png(display); png.is_ok()) {
            std::filesystem::create_directories(shots);
            (void)engine::write_file_atomic(shots / ("svginfo_" + std::to_string(c.id) + ".png"), png.value());
        }
        info->Close();
    }
}
