// The story-line manager: the queue of lines over a palette that reports completed colours and
// trims finished ones at each rebuild, the two faults of the plain rule (a line queued twice, a
// reply for another mission), and the story-line file's read failures.

#include "comics/PlotManager.h"

#include "app/globalData.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "tests/content/CatalogueFixture.h"
#include "tests/support/FakeWebServer.h"

#include <gtest/gtest.h>

using namespace cbn_test;

namespace {

// A: colour 3; B: colours 3 and 5; C: colour 7.
constexpr char const* kLines = R"({"conversation": [
    {"dialog": "A", "complete": "3", "icon": "a.png", "shock": "yes", "voice": "v1", "staytime": 2},
    {"dialog": "B", "complete": "3,5", "icon": "b.png", "shock": "Yes", "staytime": 3},
    {"dialog": "C", "complete": "7", "icon": "c.png", "miniicon": "m.png", "staytime": 1}
]})";

class PlotLines : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        globalData::_nowResUrl = server.base_url();
        root->mangaList = {41, 42};
        manager = engine::GameObject::create("root")->add_component<PlotManager>();
        manager->showLine = [this](PlotDetails const& line) { shown.push_back(line.dialog); };
        for (int id : {41, 42, 43}) {
            levelXML entry;
            entry.id = id;
            entries.push_back(entry);
        }
    }
    void TearDown() override
    {
        globalData::_nowResUrl.clear();
        CatalogueFixture::TearDown();
    }

    // The palette's rebuild: every finished colour that a line names is trimmed.
    void rebuild(std::vector<int> const& finished)
    {
        for (int n : finished)
            if (std::find(manager->keyNum.begin(), manager->keyNum.end(), n) != manager->keyNum.end())
                manager->RemoveHasCompletedNum(n);
    }
    // The bubble of the queue's head ends.
    void bubble_ends()
    {
        manager->PopCarriedOut();
        manager->isAnimation = false;
        manager->SequentialExecutionPlot();
    }
    void load(int index)
    {
        manager->InitPlotJson(&entries[size_t(index)]);
        ASSERT_TRUE(pump_until([this] { frames(1); }, [this] { return !manager->conversations.empty(); }));
    }

    FakeWebServer server;
    PlotManager* manager = nullptr;
    std::vector<levelXML> entries;
    std::vector<std::string> shown;
};

TEST_F(PlotLines, LinesFireWhenTheirLastPendingColourCompletesOneBubbleAtATime)
{
    manager->ReadJson(kLines);
    ASSERT_EQ(manager->conversations.size(), 3u);
    EXPECT_EQ(manager->keyNum, (std::vector<int>{3, 3, 5, 7}));
    EXPECT_TRUE(manager->conversations[0].shouldShock);
    EXPECT_FALSE(manager->conversations[1].shouldShock) << "only \"yes\" shakes";
    EXPECT_EQ(manager->conversations[1].stayTime, 3);

    rebuild({7}); // finished when the picture opened
    manager->AddCompleteNum(3);
    EXPECT_EQ(shown, std::vector<std::string>{"A"});
    rebuild({7, 3});
    EXPECT_EQ(manager->conversations[1].completes, std::vector<int>{5});
    EXPECT_TRUE(manager->conversations[2].completes.empty());

    // B is ready while A still shows: it waits for A's bubble.
    manager->AddCompleteNum(5);
    EXPECT_EQ(shown, std::vector<std::string>{"A"});
    bubble_ends();
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
    bubble_ends();
    manager->AddCompleteNum(7);
    manager->AddCompleteNum(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"})) << "C never shows, a number counts once";
    EXPECT_TRUE(manager->needCarriedOutList.empty());
}

TEST_F(PlotLines, ALineIsQueuedOncePerPainting)
{
    // Two colours complete within one fly-away: no rebuild trims 3 between them, and A (still
    // showing) must not be queued again by the second.
    manager->ReadJson(kLines);
    manager->AddCompleteNum(3);
    manager->AddCompleteNum(5);
    ASSERT_EQ(manager->needCarriedOutList.size(), 2u);
    EXPECT_EQ(manager->needCarriedOutList[1].dialog, "B");
    bubble_ends();
    bubble_ends();
    manager->AddCompleteNum(7);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C"}));

    manager->FinishClear();
    EXPECT_TRUE(manager->keyNum.empty());
    EXPECT_TRUE(manager->conversations.empty());
    manager->AddCompleteNum(9);
    EXPECT_TRUE(manager->needCarriedOutList.empty());
}

TEST_F(PlotLines, AReplyBelongsToTheMissionItWasAskedFor)
{
    server.route("/Manga/S1/41.json", [this](auto const&, auto& res) {
        server.wait_until_released();
        res.set_content(kLines, "application/json");
    });
    server.route("/Manga/S1/42.json", [](auto const&, auto& res) {
        res.set_content(R"({"conversation": [{"dialog": "D", "complete": "1"}]})", "application/json");
    });
    manager->InitPlotJson(&entries[0]);
    EXPECT_EQ(manager->plotId(), 41);
    load(1); // the next mission starts before the first reply is in
    server.release_holds();
    ASSERT_TRUE(pump_until([this] { frames(1); }, [this] { return server.request_count() == 2; }));
    frames(30);
    ASSERT_EQ(manager->conversations.size(), 1u);
    EXPECT_EQ(manager->conversations[0].dialog, "D");

    // A picture that is no comic picture clears the lines and asks for nothing.
    manager->completedKeyNum = {1};
    manager->InitPlotJson(&entries[2]);
    EXPECT_TRUE(manager->conversations.empty());
    EXPECT_TRUE(manager->completedKeyNum.empty());
    EXPECT_EQ(manager->plotId(), 0);
    frames(5);
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(PlotLines, AFailedOrDamagedFileLeavesThePictureWithoutLines)
{
    struct Case {
        char const* name;
        int status;
        std::string body;
        size_t lines;
    };
    std::vector<Case> cases = {
        {"http error", 500, kLines, 0},
        {"empty body", 200, "", 0},
        {"bad json", 200, "{\"conversation\": [", 0},
        {"not a list", 200, R"({"conversation": 3})", 0},
        {"an empty trigger", 200, R"({"conversation": [{"dialog": "A", "complete": ""}]})", 0},
        {"a piece that is no number", 200,
         R"({"conversation": [{"dialog": "A", "complete": "3"}, {"dialog": "B", "complete": "4,x"},
                              {"dialog": "C", "complete": "5"}]})",
         1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/Manga/S1/41.json", [c](auto const&, auto& res) {
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        size_t before = server.request_count();
        manager->InitPlotJson(&entries[0]);
        ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return server.request_count() > before; }));
        // The reply has no other mark to wait on.
        pump_until([this] { frames(1); }, [] { return false; }, 0.3);
        EXPECT_EQ(manager->conversations.size(), c.lines);
    }
    // The reading stops at the bad piece; what came before it stays.
    EXPECT_EQ(manager->keyNum, (std::vector<int>{3, 4}));

    // No server at all.
    globalData::_nowResUrl = "http://127.0.0.1:1";
    manager->InitPlotJson(&entries[0]);
    pump_until([this] { frames(1); }, [] { return false; }, 0.5);
    EXPECT_TRUE(manager->conversations.empty());
    EXPECT_EQ(manager->plotId(), 41);
}

} // namespace
