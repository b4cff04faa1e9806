// The app as a user runs it, headless on the simulated clock against the sample content on
// loopback: start-up to the home page with its header, category tabs and picture grids; a tap on
// a picture opens it for painting; a few blocks painted and the back key return to the home
// page with the cell's progress; the bottom tab bar switches pages; the back key quits at the
// end. Screenshots go to <build>/e2e-screens.

#include "tests/e2e/AppFixture.h"

#include "comics/FourFrameComicCon.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "data/ABData.h"
#include "painting/CSaveImage.h"
#include "painting/UIGame.h"
#include "screens/ListToolsOne.h"
#include "screens/MainPageListAdapter.h"
#include "screens/MainTableAdapter.h"
#include "screens/MyListScrollView.h"
#include "screens/UIMenu.h"
#include "screens/UISvgInfo.h"
#include "shell/gameRoot.h"
#include "tools/samplecontent/IconAtlas.h"
#include "tools/sounds/CommSounds.h"

#include "engine/audio/SoundBundle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"

using namespace cbn_test;

namespace {

class HomeBrowse : public AppE2E {
protected:
    HomeBrowse()
    {
        // A picture of each comic, so the comics tab shows both.
        content_options.samples = {"tulip",        "sunflower", "cat",      "owl",          "mountain_lake",
                                   "star_mandala", "butterfly", "seedling", "crescent_moon"};
        // The frame-rate probe must not depend on how fast the machine runs the test.
        frame_timing = engine::FrameTiming::Simulated;
    }

    // Start-up from the main scene until the home page shows its grid with thumbnails.
    void start()
    {
        AppE2E::start([this] { return home_shows(4); });
    }

    HomeUICon& home() const { return *HomeUICon::inst; }
};

} // namespace

TEST_F(HomeBrowse, BrowsePaintComeBackSwitchTabsAndQuit)
{
    open_window(540, 960);
    start();

    // The home page: header with its carousel, one tab per category, a grid of thumbnails.
    ASSERT_TRUE(home().game_object()->active_in_hierarchy());
    EXPECT_EQ(home().TableAdapter()->item_count(), int(XMLRoot::inst->listXMLDict.size()));
    EXPECT_GE(shown_cells(), 4);
    EXPECT_TRUE(ui().uiMenu->game_object()->active_in_hierarchy());
    shot("home");

    // A player of the hint's bucket who leaves the page idle sees the hand tap the pictures.
    ABData::setAB(ABKeys::GuideEffect, 0);
    ui().InitDelayTime();
    host->run_for(10.5);
    EXPECT_TRUE(ui().oGuideCanves->active_in_hierarchy());
    shot("hint");
    ui().StopGuideEffect();
    EXPECT_FALSE(ui().oGuideCanves->active_in_hierarchy());
    ABData::setAB(ABKeys::GuideEffect, 1);

    // A tap on an unpainted picture opens it for painting.
    SvgOne* first = cells().front();
    int id = first->idx;
    ASSERT_LT(DB::inst->getMbprogress(id), 0);
    engine::Texture const* unpainted = thumbnail(first);
    ASSERT_TRUE(unpainted);
    tap(first);
    CGameMain& main = *CGameMain::inst;
    ASSERT_TRUE(pump_until([this] { host->frame(); },
                           [&] { return main.neonRoot && main.loadPiece.empty() && main.levelXml; }, 30.0));
    host->run_for(1.0);
    EXPECT_EQ(main.levelXml->id, id);
    EXPECT_EQ(main.sPage, "home");
    EXPECT_EQ(ui().nowWindowType3, "SVGWrapper");
    EXPECT_FALSE(ui().uiMenu->game_object()->active_in_hierarchy());
    EXPECT_TRUE(ui().uiGame->game_object()->active_in_hierarchy());

    // Paint the blocks of the first colour.
    main.showGroup(0);
    auto const& blocks = main.paintDict.at(main.paintGroup.at(0)->colorKey);
    int painted = 0;
    for (auto const& b : blocks) {
        if (painted == 3)
            break;
        tap_block(*b);
        painted += b->beShow ? 1 : 0;
    }
    ASSERT_GT(painted, 0);
    host->run_for(0.5);
    shot("painting");
    float progress = DB::inst->getMbprogress(id);
    EXPECT_GT(progress, 0);

    // The back key leaves the picture; the home page shows again with the cell's progress.
    host->back();
    host->run_for(1.0);
    EXPECT_EQ(ui().nowWindowType3, "");
    EXPECT_FALSE(main.isPlaying);
    EXPECT_TRUE(home().game_object()->active_in_hierarchy());
    EXPECT_TRUE(ui().uiMenu->game_object()->active_in_hierarchy());
    ASSERT_TRUE(pump_until([this] { host->frame(); }, [&] { return cell_of(id) && cell_of(id)->loadok; }));
    EXPECT_FLOAT_EQ(cell_of(id)->prog, progress);
    // Its thumbnail is now the progress image rendered when the picture was left.
    engine::Texture const* painted_view = thumbnail(cell_of(id));
    ASSERT_TRUE(painted_view);
    EXPECT_NE(painted_view, unpainted);
    EXPECT_EQ(std::min(painted_view->width(), painted_view->height()), CSaveImage::normalSize);
    EXPECT_FALSE(engine->quit_requested());
    shot("back_home");

    // A started picture opens its info screen; the back key closes it again.
    tap(cell_of(id));
    ASSERT_TRUE(
        pump_until([this] { host->frame(); }, [&] { return ui().uiSvgInfo->game_object()->active_in_hierarchy(); }));
    host->run_for(1.0);
    shot("info");
    host->back();
    host->run_for(1.0);
    EXPECT_FALSE(ui().uiSvgInfo->game_object()->active_in_hierarchy());
    EXPECT_TRUE(home().game_object()->active_in_hierarchy());

    // The bottom tab bar switches pages, sliding the old one away.
    tap(ui().uiMenu->menu4.get());
    host->run_for(0.5);
    EXPECT_EQ(ui().uiMenu->nowOne.get(), ui().uiMenu->menu4.get());
    EXPECT_TRUE(MyListScrollView::inst->game_object()->active_in_hierarchy());
    EXPECT_FALSE(home().game_object()->active_in_hierarchy());
    EXPECT_TRUE(ui().btnSetup->game_object()->active_in_hierarchy());
    shot("my_works");
    tap(ui().uiMenu->menu1.get());
    host->run_for(0.5);
    EXPECT_TRUE(FourFrameComicCon::inst->game_object()->active_in_hierarchy());
    EXPECT_FALSE(MyListScrollView::inst->game_object()->active_in_hierarchy());
    shot("comics");
    tap(ui().uiMenu->menu2.get());
    host->run_for(0.5);
    EXPECT_TRUE(home().game_object()->active_in_hierarchy());
    EXPECT_FALSE(FourFrameComicCon::inst->game_object()->active_in_hierarchy());

    // With no window open, the back key quits.
    host->back();
    host->frame();
    EXPECT_TRUE(engine->quit_requested());
}

TEST_F(HomeBrowse, TheHomePageAtTheReferenceSize)
{
    open_window(1080, 1920);
    start();
    EXPECT_GE(shown_cells(), 4);
    shot("home");

    // The second category's tab.
    auto* strip = home().TableAdapter();
    auto* view = dynamic_cast<Brackwen::MainTableItemViewsHolder*>(strip->visible_view(1));
    ASSERT_NE(view, nullptr);
    tap(view->toolsone.get());
    ASSERT_TRUE(pump_until([this] { host->frame(); }, [this] { return shown_cells() >= 2; }));
    host->run_for(0.5);
    EXPECT_EQ(home().PageAdapter()->nowClass, 1);
    shot("home_category");
}
