// A new player's road through their own works, headless on the simulated clock against the sample
// content: a picture painted to the end from the home page, another left half way, then the
// home cells and the my-works pages: the finished picture on the finished page with its finished
// thumbnail on the home grid, the half-painted one on the in-progress page, the header's counts
// agreeing with the pages; the same after a restart. Screenshots go to <build>/e2e-screens.

#include "tests/e2e/AppFixture.h"

#include "content/XMLRoot.h"
#include "painting/CSaveImage.h"
#include "painting/UIGame.h"
#include "screens/MainPageListAdapter.h"
#include "screens/MyListScrollView.h"
#include "screens/MyUserInfo.h"
#include "screens/MyWorkCells.h"
#include "screens/MyWorkGrids.h"
#include "screens/MyWorkLists.h"
#include "screens/MyWorkViews.h"
#include "screens/UIFinish.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuOne.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace cbn_test;

namespace {

constexpr int kThemePicture = 2001;

class FinishedWorks : public AppE2E {
protected:
    FinishedWorks()
    {
        content_options.samples = {"tulip", "sunflower", "cat", "owl", "butterfly", "lotus_mandala"};
        content_options.image_width = 96;
    }

    void start()
    {
        AppE2E::start([this] { return home_shows(2); }, 300.0);
    }
    // Frames on the simulated clock until `done`, for at most `seconds` of it (for what the app
    // does by itself; downloads from the loopback server are waited for in real time).
    template<typename Done>
    bool wait_for(Done&& done, double seconds = 30.0)
    {
        for (int f = 0; f < int(seconds * 60) && !done(); ++f)
            host->frame();
        return done();
    }

    // Opens a home cell with a tap, as a player does.
    void open_from_home(int id)
    {
        ASSERT_TRUE(pump_until([this] { host->frame(); }, [&] { return cell_of(id) && cell_of(id)->loadok; }, 120.0));
        tap(cell_of(id));
        ASSERT_TRUE(pump_until([this] { host->frame(); },
                               [&] { return main().neonRoot && main().loadPiece.empty() && main().levelXml; }, 120.0));
        host->run_for(1.0);
        ASSERT_EQ(main().levelXml->id, id);
    }
    void paint(size_t groups) { paint_groups(0, groups); }
    void read_story() { read_guide(); }

    // The my-works tab, on the page of the tab at `index` (0 finished, 1 in progress).
    std::vector<int> works_page(int index)
    {
        MyListScrollView& works = *MyListScrollView::inst;
        if (!works.game_object()->active_in_hierarchy()) {
            tap(ui().uiMenu->menu4.get());
            host->run_for(1.0);
            read_story();
        }
        auto* tabs = works.TableAdapter();
        auto* tab = tabs ? dynamic_cast<Brackwen::MyTableItemViewsHolder*>(tabs->visible_view(index)) : nullptr;
        EXPECT_TRUE(tab);
        if (!tab)
            return {};
        tap(tab->toolsone.get());
        host->run_for(1.0);
        std::vector<int> ids;
        auto* page = dynamic_cast<Brackwen::MyPicturePageView*>(works.PageAdapter()->visible_view(index));
        EXPECT_TRUE(page);
        if (!page)
            return ids;
        EXPECT_EQ(page->imgNone->active_self(), page->gridAdapter->item_count() == 0);
        for (auto* v : page->gridAdapter->visible_views())
            if (auto* holder = dynamic_cast<Brackwen::MainGridItemViewsHolder*>(v); holder && holder->listone)
                ids.push_back(holder->listone->idx);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::string header_count() const { return MyListScrollView::inst->userInfo->worksNum->text(); }
    void back_home()
    {
        tap(ui().uiMenu->menu2.get());
        host->run_for(1.0);
    }

    void walk(int w, int h, bool restarting);
};

} // namespace

void FinishedWorks::walk(int w, int h, bool restarting)
{
    {
        open_window(w, h);
        start();
        // The first two pictures of the newest list: one painted to the end, one half way.
        ASSERT_GE(cells().size(), 2u);
        int const done = cells()[0]->idx;
        int const half = cells()[1]->idx;
        engine::Texture const* unpainted = thumbnail(cell_of(done));

        // The first painted to the end from the home page, through the completion screen.
        open_from_home(done);
        paint(main().paintGroup.size());
        ASSERT_TRUE(main().missionFinished);
        UIFinish* finish = ui().uiFinish.get();
        ASSERT_TRUE(wait_for([&] { return finish->game_object()->active_in_hierarchy(); }, 10.0));
        host->run_for(2.0);
        // The picture kept for the cells is the whole finished picture, every last block in it,
        // however quickly the last blocks were tapped.
        {
            CSaveImage& capture = *CSaveImage::inst;
            std::string path = main().levelXml->localSavePic();
            if (path.rfind("file://", 0) == 0)
                path = path.substr(7);
            auto saved = engine::read_file(path);
            ASSERT_TRUE(saved);
            auto kept = engine::decode_png(*saved);
            ASSERT_TRUE(kept);
            capture.RenderOnce(capture.targetRenderTextureSmall);
            engine::Image now = capture.targetRenderTextureSmall->read_pixels();
            ASSERT_EQ(kept->width(), now.width());
            ASSERT_EQ(kept->height(), now.height());
            int differ = 0;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x) {
                    auto a = kept->pixel(x, y), b = now.pixel(x, y);
                    differ +=
                        std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b))
                        > 48;
                }
            EXPECT_LT(differ, now.width() * now.height() / 200) << "pixels of the kept picture unlike the finished one";
        }
        read_story(); // the first finished picture's story line
        tap(finish->btnNext.get());
        host->run_for(1.0);
        ASSERT_TRUE(wait_for([] { return HomeUICon::inst->game_object()->active_in_hierarchy(); }));

        // The second left half way with the back key.
        open_from_home(half);
        paint(2);
        ASSERT_GT(DB::inst->getMbprogress(half), 0);
        ASSERT_LT(DB::inst->getMbprogress(half), 100);
        host->back();
        host->run_for(1.0);

        // A theme picture started: its theme goes to the themes page, and neither picture page
        // nor the header's picture counts take it.
        main().MissionReadyBegin(kThemePicture, "theme_detail", false, "garden");
        ASSERT_TRUE(pump_until([this] { host->frame(); },
                               [this] { return main().neonRoot && main().loadPiece.empty(); }, 120.0));
        host->run_for(0.5);
        paint(1);
        ASSERT_GT(DB::inst->getMbprogress(kThemePicture), 0);
        host->back();
        host->run_for(1.0);

        for (int run = 0; run < (restarting ? 2 : 1); ++run) {
            SCOPED_TRACE(run ? "after a restart" : "before a restart");
            if (run) {
                DB::inst->saveHlist();
                restart();
                open_window(w, h);
                start();
            }
            // The home cells: the first shows its finished picture, not the line art.
            ASSERT_TRUE(
                pump_until([this] { host->frame(); }, [&] { return cell_of(done) && cell_of(done)->loadok; }, 120.0));
            SvgOne* cell = cell_of(done);
            EXPECT_GE(cell->prog, 100.0f);
            EXPECT_TRUE(cell->rawFinish->game_object()->active_self());
            EXPECT_NE(thumbnail(cell), unpainted);
            shot(std::string("works_home_") + (run ? "restarted" : "finished"));

            EXPECT_EQ(works_page(0), std::vector<int>{done});
            EXPECT_EQ(header_count(), "1/2");
            shot(std::string("works_finished_") + (run ? "restarted" : "first"));
            EXPECT_EQ(works_page(1), std::vector<int>{half});
            shot(std::string("works_drawing_") + (run ? "restarted" : "first"));
            EXPECT_EQ(MyListScrollView::inst->listFeatured, std::vector<std::string>{"garden"});
            back_home();
        }
    }
}

TEST_F(FinishedWorks, AFinishedPictureIsFoundInMyWorksAndOnItsHomeCellAcrossARestart) { walk(540, 960, true); }

TEST_F(FinishedWorks, TheSameAtTheReferenceSize) { walk(1080, 1920, false); }
