// A picture of the sample content painted to the end, headless on the simulated clock: start-up
// against the content server on loopback, the painting engine opening the picture by id, every
// block tapped at its label centre through the camera, the finish with its dissolve and
// zoom-out up to where the completion screen opens, the record saved and queued for upload, and
// after a restart the picture opening from the device with its blocks painted.

#include "tests/e2e/AppFixture.h"

#include "painting/CSaveImage.h"
#include "screens/UIFinish.h"

#include "app/CFunc.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/NetLiving.h"
#include "data/tbl_db.h"
#include "data/tbl_history.h"
#include "shell/gameRoot.h"
#include "tools/samplecontent/IconAtlas.h"
#include "tools/sounds/CommSounds.h"

#include "engine/audio/SoundBundle.h"
#include "engine/render/ImageCodec.h"

#include <algorithm>

using namespace cbn_test;

namespace {

constexpr int kTulip = 1001;

class PaintingMission : public AppE2E {
protected:
    PaintingMission()
    {
        content_options.samples = {"tulip", "sunflower"};
        content_options.image_width = 64;
        // The frame-rate probe must not depend on how fast the machine runs the test.
        frame_timing = engine::FrameTiming::Simulated;
    }

    // Start-up from the main scene until the painting engine exists.
    void start()
    {
        if (!host)
            open_window(width, height);
        BuildMainScene();
        watch_windows();
        ASSERT_TRUE(wait_for([] { return bool(CGameMain::inst); }, 30.0));
        // A game server is configured for this run, so changed records are queued for it.
        DB::inst->isOpenSaveWeb = true;
    }
    void open(int id)
    {
        main().MissionReadyBegin(id, "home", false, "home");
        ASSERT_TRUE(
            wait_for([this] { return (main().neonRoot && main().loadPiece.empty()) || !windows.empty(); }, 20.0));
        ASSERT_TRUE(windows.empty());
        host->run_for(0.1);
    }
    int painted() const
    {
        int n = 0;
        for (auto const& [no, b] : main().paintDictByNo)
            n += b->beShow ? 1 : 0;
        return n;
    }
    // Selects each colour in turn and taps its blocks until all are painted.
    void paint_colours(size_t upto)
    {
        int all = main().svgHead->allBlockCount;
        for (size_t g = 0; g < upto && g < main().paintGroup.size(); ++g) {
            main().showGroup(int(g));
            auto const& group = *main().paintGroup[g];
            auto const& blocks = main().paintDict.at(group.colorKey);
            for (int attempt = 0; attempt < 3; ++attempt) {
                for (auto const& b : blocks) {
                    if (b->beShow)
                        continue;
                    int before = group.drawnum;
                    tap_block(*b);
                    // The palette's count of the colour and the progress move with every fill.
                    ASSERT_EQ(group.drawnum, before + 1) << "block " << b->no;
                    EXPECT_FLOAT_EQ(DB::inst->getMbprogress(kTulip), float(painted()) * 100.0f / float(all));
                }
            }
            ASSERT_EQ(group.drawnum, group.num);
        }
    }
};

} // namespace

TEST_F(PaintingMission, PaintsAPictureToTheEndAndFindsItPaintedAfterARestart)
{
    start();
    ASSERT_TRUE(XMLRoot::inst && XMLRoot::inst->levelXMLDict.find(kTulip));
    open(kTulip);
    ASSERT_TRUE(NetLiving::inst->gameing);
    EXPECT_EQ(main().loadurl, 1);
    EXPECT_TRUE(std::filesystem::exists(data_dir / (XMLRoot::inst->levelXMLDict.find(kTulip)->fullpath + ".pmv")));
    size_t colours = main().paintGroup.size();
    ASSERT_GE(colours, 2u);

    // Half the colours, then leave and come back in a new run.
    paint_colours(colours / 2);
    int first_run = painted();
    ASSERT_GT(first_run, 0);
    main().OnBackWithoutScreen("btnback");
    EXPECT_TRUE(DB::inst->IsQueued(tbl_history::hisID(kTulip)));
    // The progress image the picture cells show from now on.
    std::string progress_png = XMLRoot::inst->levelXMLDict.find(kTulip)->localSavePic();
    auto bytes = engine::read_file(CFunc::ReplaceFileStart(progress_png));
    ASSERT_TRUE(bytes) << progress_png;
    auto progress = engine::decode_png(*bytes);
    ASSERT_TRUE(progress);
    EXPECT_EQ(std::min(progress->width(), progress->height()), CSaveImage::normalSize);
    DB::inst->saveHlist();

    restart();
    start();
    open(kTulip);
    EXPECT_EQ(main().loadurl, 0);
    EXPECT_EQ(painted(), first_run);
    EXPECT_FLOAT_EQ(DB::inst->getMbprogress(kTulip), float(first_run) * 100.0f / float(main().svgHead->allBlockCount));

    // The rest, to the finish: the last dissolve, the full-resolution render, the zoom-out and
    // the hand-over to the completion screen.
    paint_colours(colours);
    EXPECT_EQ(DB::inst->getMbprogress(kTulip), 100.0f);
    EXPECT_TRUE(main().missionFinished);
    EXPECT_FALSE(NetLiving::inst->gameing);
    UIFinish* finish = UIMain::inst->uiFinish.get();
    ASSERT_TRUE(finish);
    ASSERT_TRUE(pump_until([this] { host->frame(); }, [&] { return finish->game_object()->active_in_hierarchy(); }));
    auto const& capture = CSaveImage::inst->txture;
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width(), CSaveImage::bigSize);
    EXPECT_EQ(main().Zoom(), 1.0f);
    ASSERT_TRUE(host->save_screenshot(data_dir / "finished.png"));

    // The completion screen's next button.
    int all = main().svgHead->allBlockCount;
    finish->onbtnNext(nullptr);
    auto record = DB::inst->historyTmp.at(kTulip);
    EXPECT_FALSE(record->needsave);
    EXPECT_TRUE(DB::inst->IsQueued(tbl_history::hisID(kTulip)));
    EXPECT_EQ(int(record->history.get().size()), all);
    DB::inst->saveHlist();

    restart();
    start();
    open(kTulip);
    EXPECT_EQ(painted(), int(main().paintDictByNo.size()));
    EXPECT_TRUE(main().missionFinished);
}
