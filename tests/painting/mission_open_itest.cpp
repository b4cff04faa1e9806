// The life of a mission: opening a picture, the records it touches, the finish on opening, the
// preview, and the end of a mission with its return page, progress image and prompts.

#include "tests/painting/mission_fixture.h"

#include "data/tbl_db.h"
#include "data/tbl_history.h"

#include <map>

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

// Takes missions through opening, painting, finishing and leaving, and checks what each step does
// to the records, the index of pictures and the stored files. Most tests prepare a record or index
// entry, call open, and leave through OnBackWithoutScreen with a reason that affects what is
// written. The return pages are hooks that append a name to `returns`, so its last element is the
// page the latest exit led to. Record changes made before opening reach the mission because both
// sides hold the same shared record.
class MissionTest : public MissionFixture {
protected:
    void SetUp() override
    {
        MissionFixture::SetUp();
        above.showMain = [this] { returns.push_back("main"); };
        above.openThemeDetail = [this] { returns.push_back("theme"); };
        above.refreshComicDetail = [this] { returns.push_back("comic"); };
    }
    void paint_everything()
    {
        // drawNeon takes the block's number plus one as text, so block 0 is filled by "1". Each
        // group is selected before its blocks are filled.
        for (size_t g = 0; g < main->paintGroup.size(); ++g) {
            main->showGroup(int(g));
            for (auto const& b : blocks_of(int(g)))
                main->drawNeon(std::to_string(b->no + 1));
        }
    }
    // The "1" matches the version add_picture gives each catalogue entry.
    std::shared_ptr<tbl_history> record(int id) { return DB::inst->getOneHistory(id, "1", false); }

    std::map<int, std::string>& windows = above.windows;
    std::vector<std::string> returns;
};

} // namespace

TEST_F(MissionTest, TheFirstOpeningAddsThePictureToTheIndexAndSavesIt)
{
    add_picture(50, fixtures::three_squares());
    open(50);
    EXPECT_EQ(progress(50), 0.0f);
    EXPECT_NE(tbl_db::read(tbl_hlist::type).find("\"50\""), std::string::npos);
    EXPECT_EQ(record(50)->hintCount.get(), 1);
    EXPECT_EQ(windows[3], "SVGWrapper");
    EXPECT_EQ(main->sPage, "home");
    EXPECT_TRUE(main->isPlaying);
    EXPECT_TRUE(main->inst->neonRoot);

    main->OnBackWithoutScreen("btnback");
    EXPECT_EQ(windows[3], "");
    // Cleared by hand so that the second opening would show up if it marked the index as changed;
    // the picture is already listed, so it must not.
    DB::inst->hislist.needsave = false;
    open(50);
    EXPECT_FALSE(DB::inst->hislist.needsave);
    EXPECT_EQ(record(50)->hintCount.get(), 2);
}

TEST_F(MissionTest, AnErasedPictureStartsEmpty)
{
    add_picture(51, fixtures::three_squares());
    auto his = record(51);
    // Two of the three blocks painted, about 66 percent: progress that must not come back, because
    // the record is marked deleted and the index holds -1.
    his->history = std::vector<int>{0, 1};
    his->progress = 66.0f;
    his->isdel = 1;
    DB::inst->hislist.hlist[51] = -1;
    open(51);
    EXPECT_EQ(his->isdel.get(), 0);
    EXPECT_TRUE(his->history.get().empty());
    EXPECT_EQ(progress(51), 0.0f);
    for (auto const& [no, block] : main->paintDictByNo)
        EXPECT_FALSE(block->beShow);
}

TEST_F(MissionTest, AFinishedPictureFinishesAgainOnOpeningAndHandsOverToCompletion)
{
    // The capture has to exist before the opening, since the finish renders into it during that
    // same call.
    CSaveImage* capture = make_capture();
    add_picture(52, fixtures::three_squares());
    auto his = record(52);
    // All three blocks are in the history, so nothing is left to paint and the mission finishes as
    // it opens.
    his->history = std::vector<int>{2, 0, 1};
    his->progress = 100.0f;
    DB::inst->hislist.hlist[52] = 100;
    int today = UserData::inst->todayComplete.get();
    open(52);
    EXPECT_TRUE(main->missionFinished);
    EXPECT_FALSE(NetLiving::inst->gameing);
    EXPECT_EQ(UserData::inst->todayComplete.get(), today + 1);
    EXPECT_TRUE(main->loadPiece.empty());
    EXPECT_TRUE(capture->txture); // the full-resolution render that starts the finish show
    EXPECT_TRUE(progress_image_time(52)); // written to "art/52_save.png"
    EXPECT_TRUE(main->scaleCenter);
    // The completion screen follows the finish after a short delay, so it is checked only once
    // time has passed.
    seconds(0.6f);
    EXPECT_EQ(finishScreens, std::vector<int>{52});
}

TEST_F(MissionTest, APreviewChangesNoRecord)
{
    add_picture(53, fixtures::three_squares());
    store_on_device(53, files.less, "_less");
    auto his = record(53);
    his->love = 1; // a like given on the info screen, not yet saved
    int shows = 0;
    above.showJvg = [&] { ++shows; };
    main->testshow(53, false);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(main->neonRoot);
    // -3 is the answer for a picture the index does not list, whereas a mission's first opening
    // would have made it 0.
    EXPECT_EQ(progress(53), -3.0f);
    EXPECT_EQ(his->hintCount.get(), 0);
    // The like is still waiting to be saved: the preview neither wrote the record nor cleared its
    // flag.
    EXPECT_TRUE(his->needsave);
    EXPECT_FALSE(NetLiving::inst->gameing);
    // Reading windows[3] earlier in this test would insert an entry and make this check fail.
    EXPECT_TRUE(windows.empty());
    main->ShowEnd();

    // A preview whose file cannot be had shows nothing and opens no window.
    add_picture(54, fixtures::three_squares(), false);
    main->testshow(54, false);
    frames(30);
    EXPECT_TRUE(networkErrors.empty());
    EXPECT_FALSE(main->neonRoot);
}

TEST_F(MissionTest, LeavingWritesTheProgressImageUnlessTheFinishDidAndSavesTheRecord)
{
    struct Case {
        std::string reason;
        bool image;
    };
    make_capture();
    DB::inst->isOpenSaveWeb = true; // a game server is configured
    int id = 60;
    // "over" is the reason given after a finish. The picture is left unfinished in all three
    // cases, so only the reason decides whether an image is written.
    for (Case const& c : {Case{"btnback", true}, Case{"keyback", true}, Case{"over", false}}) {
        SCOPED_TRACE(c.reason);
        // A new id each time, so an image written by an earlier case cannot satisfy the check.
        add_picture(id, fixtures::three_squares());
        open(id);
        main->showGroup(0);
        main->drawNeon(std::to_string(blocks_of(0)[0]->no + 1));
        main->OnBackWithoutScreen(c.reason);
        EXPECT_EQ(progress_image_time(id).has_value(), c.image);
        EXPECT_FALSE(main->isPlaying);
        EXPECT_FALSE(main->neonRoot);
        EXPECT_FALSE(record(id)->needsave);
        EXPECT_TRUE(DB::inst->IsQueued(tbl_history::hisID(id)));
        EXPECT_NE(tbl_db::read(tbl_history::hisID(id)).find("\"history\""), std::string::npos);
        ++id;
    }
}

TEST_F(MissionTest, AMissionThatNeverBuiltItsSceneWritesNoProgressImage)
{
    make_capture();
    add_picture(55, fixtures::three_squares());
    open(55);
    main->OnBackWithoutScreen("btnback");
    // Proves that the capture works and has already drawn a picture, so the missing image for 56
    // below is not due to a capture that never ran.
    ASSERT_TRUE(progress_image_time(55));

    add_picture(56, fixtures::three_squares(), false); // neither on the device nor served
    open(56);
    frames_until([this] { return !networkErrors.empty(); });
    EXPECT_EQ(networkErrors, (std::vector<std::pair<int, int>>{{2, 0}}));
    main->OnBackWithoutScreen("neterr");
    EXPECT_FALSE(progress_image_time(56));

    // A picture the catalogue does not have cannot be had either; leaving it still goes back.
    networkErrors.clear();
    main->MissionReadyBegin(4242, "home", false, "home");
    // No frame has run since the call: an unknown id is reported at once, without a load.
    EXPECT_EQ(networkErrors, (std::vector<std::pair<int, int>>{{2, 0}}));
    main->OnBackWithoutScreen("neterr");
    EXPECT_EQ(returns.back(), "main");
    EXPECT_FALSE(main->isPlaying);
    EXPECT_FALSE(inputRoot->game_object()->active_self());

    // Ending with no mission at all does nothing.
    size_t back = returns.size();
    // The mission is already over, so a second end must not trigger another return page.
    main->MissionEnd("btnback");
    EXPECT_EQ(returns.size(), back);
}

TEST_F(MissionTest, LeavingReturnsToThePageThePictureCameFrom)
{
    add_picture(57, fixtures::three_squares());
    std::vector<std::pair<std::string, std::string>> cases = {
        {"feature", "theme"}, {"comic_detail", "comic"}, {"home", "main"}, {"studio", "main"}, {"wsq", "main"}};
    for (auto const& [page, back] : cases) {
        SCOPED_TRACE(page);
        main->MissionReadyBegin(57, page, false, page);
        // No frame runs between opening and leaving, so the return page depends on the page passed
        // in and not on a built scene.
        main->OnBackWithoutScreen("btnback");
        ASSERT_FALSE(returns.empty());
        EXPECT_EQ(returns.back(), back);
    }
}

TEST_F(MissionTest, FinishingAsksForTheRatingAndTheQuestionnaireByTheirRules)
{
    // Three pictures already finished, plus the one painted below, make finishNum 4, which reaches
    // the questionnaire threshold nShowWenJ of 4.
    for (int other : {1, 2, 3})
        DB::inst->hislist.hlist[other] = 100;
    root_catalogue().config->IsOpenPingJia = 1;
    root_catalogue().config->nShowWenJ = 4;
    int ratings = 0;
    int questionnaires = 0;
    // The comma expression counts the call and then answers true.
    above.checkOpenPingJia = [&](int) { return ++ratings, true; };
    above.showWenJuan = [&] { ++questionnaires; };

    add_picture(58, fixtures::three_squares());
    open(58);
    paint_everything();
    seconds(1.5f);
    EXPECT_EQ(finishScreens, std::vector<int>{58});
    EXPECT_EQ(UserData::inst->finishNum.get(), 4);
    main->OnBackWithoutScreen("over");
    EXPECT_EQ(ratings, 1);
    EXPECT_EQ(questionnaires, 1);
    EXPECT_EQ(UserData::inst->nWenJuan.get(), 1);

    // Once per install.
    open(58);
    // The picture is already finished, so this opening finishes it again without painting;
    // nWenJuan is 1 by now and the questionnaire stays away.
    seconds(1.5f);
    main->OnBackWithoutScreen("over");
    EXPECT_EQ(questionnaires, 1);
}

TEST_F(MissionTest, APictureOpensByItsTextIdOrNotAtAll)
{
    add_picture(59, fixtures::three_squares());
    // No entry has this text id, so no mission starts. add_picture names entries "p" plus the id,
    // which is why "p59" finds picture 59.
    main->MissionReadyByName("nobody", "wsq", false);
    EXPECT_FALSE(main->isPlaying);
    main->MissionReadyByName("p59", "wsq", false);
    ASSERT_TRUE(main->levelXml);
    EXPECT_EQ(main->levelXml->id, 59);
    // The one "wsq" argument serves both as the page to return to and as the kind.
    EXPECT_EQ(main->sPage, "wsq");
    EXPECT_EQ(main->sMbKind, "wsq");
}
