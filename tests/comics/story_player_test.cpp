// The story scene player and the story names: the three name builders over a two-comic
// catalogue, PlayGal's gating, what CloseGal runs when a block ends, and blocks that would never
// end (no end command, no such block).

#include "comics/UIMainStory.h"
#include "comics/UIPlot.h"

#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/UserData.h"
#include "painting/CGameMain.h"
#include "screens/UIMain.h"
#include "tests/content/CatalogueFixture.h"

#include "engine/anim/DialogBox.h"
#include "engine/anim/Flowchart.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace cbn_test;

namespace {

// Comic 1 ("garden") has two episodes, comic 12 ("lake") one; 99 is in no episode.
constexpr char const* kComics = R"([
    {"TopicName": "garden", "TopicStoryId": 1, "Comic": {"content": [
        {"idx": 0, "chapter": 1, "cidList": [11, 12, 13]},
        {"idx": 1, "chapter": 2, "cidList": [21]}]}},
    {"TopicName": "lake", "TopicStoryId": 12, "Comic": {"content": [
        {"idx": 0, "chapter": 5, "cidList": [31, 32]}]}},
    {"TopicName": "broken", "TopicStoryId": 3},
    {"TopicName": "again", "TopicStoryId": 4, "Comic": {"content": [{"idx": 0, "chapter": 1, "cidList": [12]}]}}
])";

// Every document gets this same text, so a block can be asked for on any player. Only "1-1-Scene"
// closes with an end command; the other blocks simply run out of commands. There is no
// "1-3-Finish" here, and a case below depends on that gap.
constexpr char const* kStory = R"({"blocks": {
    "1-1-Scene": [{"cmd": "say", "speaker": "Mia", "text": "Hello"}, {"cmd": "end"}],
    "1-1-Finish": [{"cmd": "say", "text": "Bye", "hold": 1}],
    "1-2-Finish": [{"cmd": "wait", "seconds": 0.5}],
    "Guidecomplete": [{"cmd": "wait", "seconds": 0.2}],
    "Guidetheme": [{"cmd": "wait", "seconds": 0.2}],
    "1001": [{"cmd": "wait", "seconds": 0.2}]
}})";

// Builds a main interface with its story players over documents in a temporary package directory,
// plus a painting object whose mission the tests set. Time moves only through the frame and second
// helpers, so each test decides how far a block gets.
class StoryPlayer : public CatalogueFixture {
protected:
    // The order matters: the documents are on disk and the package directory is set before
    // CreateStoryPlayers runs, because the story objects follow from the documents it finds.
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        root->listFourFrameXMLDict = nlohmann::ordered_json::parse(kComics);
        // Picture 12 is the only one in mangaList_new, while 11 is in mangaList alone. The
        // closing-scene cases below turn on that difference.
        root->mangaList = {11, 12, 13, 21, 31};
        root->mangaList_new = {12};
        std::filesystem::create_directories(package.path() / "plot");
        for (char const* name : {"guide", "1-1", "12-1"})
            std::ofstream(package.path() / "plot" / (std::string(name) + ".json")) << kStory;
        // A stray file that must not become a story object; the child count of two in a later test
        // would show it.
        std::ofstream(package.path() / "plot" / "notes.txt") << "not a story";
        engine::Storage::set_package_dir(package.path());

        auto* go = engine::GameObject::create<engine::ui::RectTransform>("UIMain");
        go->add_component<engine::ui::CanvasScaler>()->set_reference_resolution({1080, 1920});
        go->add_component<engine::ui::Canvas>()->update_root();
        ui = go->add_component<UIMain>();
        UIMainStory::CreateStoryPlayers(*ui, go);
        game = engine::GameObject::create("CGameMain")->add_component<CGameMain>();
        frames(1);
    }
    void TearDown() override
    {
        // The objects go first and a frame passes while the base fixture's state is still there.
        // CGameMain::inst is static and outlives the fixture, so without the reset the next test
        // would start with this test's pointer.
        engine->destroy_all();
        frames(1);
        CGameMain::inst = nullptr;
        CatalogueFixture::TearDown();
    }

    // Only the id is filled in, so whatever the name builders return must come from the catalogue.
    static levelXML entry(int id)
    {
        levelXML e;
        e.id = id;
        return e;
    }
    UIPlot& guide() { return *ui->uiPlot; }
    // Returns null when no child of plotUIRoot has the name; tests that then dereference the
    // result rely on the object having been created.
    UIPlot* episode(std::string const& name)
    {
        for (auto const& child : ui->plotUIRoot->children())
            if (child->name() == name)
                return child->get_component<UIPlot>();
        return nullptr;
    }
    bool shown(UIPlot& p) { return p.game_object()->active_self(); }
    // Runs until the player hides (the block ended), at most `limit` seconds.
    bool runs_out(UIPlot& p, float limit = 10)
    {
        // The limit turns a block that never ends into a false result instead of a hanging test:
        // 10 seconds is about 100 steps of 0.1.
        for (float t = 0; t < limit && shown(p); t += 0.1f)
            seconds(0.1f);
        return !shown(p);
    }
    // Taps the active dialog box until the player hides.
    void tap_through(UIPlot& p)
    {
        // At most 20 rounds of 0.2 seconds, about 4 in all. The active box is looked up again each
        // round because there may be none, for instance while a wait command runs.
        for (int i = 0; i < 20 && shown(p); ++i) {
            seconds(0.2f);
            if (auto* box = engine::anim::Flowchart::active_dialog_box())
                box->tap();
        }
    }

    // Destroyed with the fixture object, which happens after TearDown, so the documents are still
    // on disk while the players are torn down.
    TempDir package;
    UIMain* ui = nullptr;
    CGameMain* game = nullptr;
};

// The picture key joins story number, chapter and one-based position in cidList: 32 is second in
// chapter 5 of comic 12, giving "12-5-2". The scene names keep only the position, after a leading
// 1, so 32 gives "1-2-Scene" and 21, first in chapter 2, gives "1-1-Scene". Picture 12 would be
// "4-1-1" if the later comic won.
TEST_F(StoryPlayer, NamesComeFromTheFirstEpisodeThatHoldsThePicture)
{
    struct Case {
        int id;
        char const* key;
        char const* scene;
        char const* finish;
        char const* theme;
    };
    for (Case c : {Case{11, "1-1-1", "1-1-Scene", "1-1-Finish", "garden"},
                   Case{13, "1-1-3", "1-3-Scene", "1-3-Finish", "garden"},
                   Case{12, "1-1-2", "1-2-Scene", "1-2-Finish", "garden"}, // also in comic 4: the first wins
                   Case{21, "1-2-1", "1-1-Scene", "1-1-Finish", "garden"},
                   Case{32, "12-5-2", "1-2-Scene", "1-2-Finish", "lake"}, // story numbers past 9
                   Case{99, "", "", "", ""}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(UIMainStory::GetComicsPicInfo(entry(c.id)), c.key);
        EXPECT_EQ(UIMainStory::GetPlotAnimationName(entry(c.id), true), c.scene);
        EXPECT_EQ(UIMainStory::GetPlotAnimationName(entry(c.id), false), c.finish);
        EXPECT_EQ(UIMainStory::GetPlotTheme(entry(c.id)), c.theme);
    }
}

TEST_F(StoryPlayer, TheMainInterfaceHoldsAGuidePlayerAndOneStoryObjectPerEpisodeDocument)
{
    ASSERT_TRUE(ui->uiPlot);
    ASSERT_TRUE(ui->plotUIRoot);
    // Two of the four files written count here: "guide" belongs to uiPlot and the text file is
    // ignored.
    EXPECT_EQ(ui->plotUIRoot->children().size(), 2u);
    ASSERT_TRUE(episode("1-1"));
    ASSERT_TRUE(episode("12-1"));
    EXPECT_FALSE(shown(guide()));
    EXPECT_TRUE(guide().galgame->has_block("1001"));
}

TEST_F(StoryPlayer, PlayGalPlaysOnceWhereAskedAndOnlyWhenItsGuideIsSwitchedOn)
{
    struct Case {
        char const* block;
        bool once;
        std::vector<std::string> played; // szPlot before
        int theme, complete;
        bool plays;
        char const* sPlot;
        size_t added; // to szPlot
    };
    // nGuideTheme gates "Guidetheme" and nGuideComplete gates "Guidecomplete", while "1-1-Finish"
    // plays with both at 0. An earlier entry in szPlot blocks a block only when once is set. An
    // empty name falls back to "1001" and is not recorded.
    for (Case c :
         {Case{"Guidetheme", true, {}, 1, 1, true, "Guidetheme", 1},
          Case{"Guidetheme", true, {"Guidetheme"}, 1, 1, false, "", 0},
          Case{"Guidetheme", true, {}, 0, 1, false, "", 0}, Case{"Guidecomplete", true, {}, 1, 0, false, "", 0},
          Case{"Guidecomplete", false, {"Guidecomplete"}, 1, 1, true, "Guidecomplete", 1},
          Case{"1-1-Finish", false, {"1-1-Finish"}, 0, 0, true, "1-1-Finish", 1},
          Case{"", true, {}, 1, 1, true, "1001", 0}}) {
        SCOPED_TRACE(std::string(c.block) + (c.once ? " once" : ""));
        // One guide player serves all rows, so the last name must be cleared or a refused row
        // would still show the previous one.
        guide().sPlot.clear();
        ud().szPlot = c.played;
        root->config->nGuideTheme = c.theme;
        root->config->nGuideComplete = c.complete;
        EXPECT_EQ(guide().PlayGal(c.block, 0.3f, c.once), c.plays);
        EXPECT_EQ(shown(guide()), c.plays);
        EXPECT_EQ(guide().sPlot, c.sPlot);
        EXPECT_EQ(ud().szPlot.get().size(), c.played.size() + c.added) << "repeats are kept";
        if (!c.plays)
            continue;
        // With a delay of 0.3, the block is still pending at 0.2 seconds and has begun by 0.4.
        // Some blocks last only 0.2 seconds, so the later check also accepts a player that has
        // already hidden.
        seconds(0.2f);
        EXPECT_FALSE(guide().playing()) << "the block starts after its delay";
        seconds(0.2f);
        EXPECT_TRUE(guide().playing() || !shown(guide()));
        // Waits without tapping, and leaves the player hidden for the next row.
        ASSERT_TRUE(runs_out(guide()));
    }
}

TEST_F(StoryPlayer, ANewStartReplacesAPendingOne)
{
    guide().PlayGal("1001", 0.5f, false);
    guide().PlayGal("Guidetheme", 0.5f, false);
    // 0.6 seconds is past both delays, so the first block would be running by now if its start
    // were still pending. It is also short enough to catch "Guidetheme", which lasts 0.2 seconds,
    // before it ends.
    seconds(0.6f);
    EXPECT_TRUE(guide().playing());
    EXPECT_EQ(guide().sPlot, "Guidetheme");
    EXPECT_TRUE(guide().galgame->is_executing("Guidetheme"));
    EXPECT_FALSE(guide().galgame->is_executing("1001"));
}

TEST_F(StoryPlayer, TheEndOfABlockRunsWhatWaitsForIt)
{
    struct Case {
        char const* object;
        char const* block;
        int mission; // the painting mission's picture
        bool runs;
    };
    // The opening scene always; a closing scene only for a new-style comic picture.
    for (Case c :
         {Case{"1-1", "1-1-Scene", 11, true}, Case{"1-1", "1-1-Finish", 12, true}, Case{"1-1", "1-1-Finish", 11, false},
          Case{"12-1", "1-2-Finish", 12, true}, Case{"1-1", "1-3-Finish", 12, true}}) { // the last: no such block
        SCOPED_TRACE(std::string(c.object) + " " + c.block);
        // The mission's picture decides the closing-scene rows: 12 is new-style and 11 is not, so
        // the same "1-1-Finish" runs its continuation for one and not for the other.
        auto level = entry(c.mission);
        game->levelXml = std::make_shared<levelXML const>(level);
        int ran = 0;
        UIMainStory::PlayComicPlot(c.object, c.block, [&] { ++ran; });
        UIPlot* p = episode(c.object);
        ASSERT_TRUE(p);
        EXPECT_EQ(ui->t.get(), p->game_object());
        seconds(1.1f);
        tap_through(*p);
        EXPECT_FALSE(shown(*p)) << "every block ends, with or without an end command";
        EXPECT_EQ(ran, c.runs ? 1 : 0);
        // The continuation captures ran by reference, and ran dies with this round. Clearing the
        // callback keeps a continuation that was not run from firing in a later row.
        ui->OnPlotPlayCompletedCallback = nullptr;
    }
}

TEST_F(StoryPlayer, AMissingStoryObjectLeavesNothingWaitingAndCloseAllHidesTheScenes)
{
    int ran = 0;
    // Starts from an empty callback, so the check after the call shows that the failed start
    // stored nothing.
    ui->OnPlotPlayCompletedCallback = nullptr;
    EXPECT_FALSE(UIMainStory::PlayComicPlot("7-7", "1-1-Scene", [&] { ++ran; }));
    EXPECT_FALSE(ui->t);
    EXPECT_FALSE(ui->OnPlotPlayCompletedCallback) << "nothing would ever run a continuation kept here";
    EXPECT_EQ(ran, 0);

    UIMainStory::PlayComicPlot("1-1", "1-1-Scene");
    // No time passes between the start and this call, so the scene must hide at once, even before
    // its block has played.
    UIMainStory::CloseAllPlot();
    EXPECT_FALSE(shown(*episode("1-1")));
}

} // namespace
