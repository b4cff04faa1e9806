// The player object: progress questions, the recount, start-up reporting and the impression
// batcher.

#include "data/DB.h"
#include "data/NetInfo.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "engine/analytics/AnalyticsSink.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>

namespace {

using engine::analytics::AnalyticsSink;

class PlayerObject : public cbn_test::RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        DB::inst->initDB();
    }

    // Returns the recorded "sdk" track events with the given name, in the order the sink holds
    // them. If the sink cannot be read the list is empty, the same as when nothing was sent.
    std::vector<engine::analytics::AnalyticsRecord> events(std::string const& name)
    {
        std::vector<engine::analytics::AnalyticsRecord> out;
        auto all = AnalyticsSink::read();
        if (all.is_ok()) {
            for (auto& r : all.value())
                if (r.channel == "sdk" && r.type == "track" && r.name == name)
                    out.push_back(r);
        }
        return out;
    }

    NetLiving player;
};

TEST_F(PlayerObject, ProgressQuestionsNeedTheCatalogue)
{
    // Picture 9 has progress but is not in the catalogue, which gives -4. Picture 3 is in the
    // catalogue without progress and gives -3. For pictures 1 and 2, which are in both, the stored
    // value is returned as it is, even when it is -1.
    DB::inst->hislist.hlist = {{1, 100.0f}, {2, -1.0f}, {9, 50.0f}};
    seams.catalogue = {1, 2, 3};
    EXPECT_EQ(player.GetProgPaint(9), -4.0f) << "outside the catalogue even with progress";
    EXPECT_EQ(player.GetProgPaint(3), -3.0f);
    EXPECT_EQ(player.GetProgPaint(2), -1.0f);
    EXPECT_EQ(player.GetProgPaint(1), 100.0f);
}

TEST_F(PlayerObject, TheRecountReportsOnlyWhatChanged)
{
    // Four entries give one finished and one unfinished picture, so not every value below 100
    // counts as unfinished.
    DB::inst->hislist.hlist = {{1, 100.0f}, {2, 99.5f}, {3, 0.0f}, {4, -1.0f}};
    player.ResetFinishNum();
    EXPECT_EQ(UserData::inst->finishNum, 1);
    EXPECT_EQ(UserData::inst->unFinishNum, 1);
    EXPECT_EQ(seams.attrib("finishNum"), 1);
    EXPECT_EQ(seams.attrib("unfinishNum"), 1);
    // Emptied so that anything found afterwards must come from the second recount, which finds the
    // same numbers and must report nothing.
    seams.attribs.clear();
    player.ResetFinishNum();
    EXPECT_TRUE(seams.attribs.empty());
}

TEST_F(PlayerObject, StartUpReportsANewPlayerOnceAndAppliesTheDeviceSettings)
{
    seams.channel = "huawei";
    player.InitNet("ad-1");
    EXPECT_TRUE(player.info);
    EXPECT_EQ(player.player->name(), "player");
    EXPECT_EQ(seams.newUser, 1);
    EXPECT_EQ(seams.newPlayer, 1);
    // InitNet clears the flag, and the flag is stored with the user. That is why the second start
    // below leaves newPlayer at 1.
    EXPECT_FALSE(DB::inst->user->isNewUser);
    EXPECT_EQ(DB::inst->user->channel.get(), "huawei");
    EXPECT_EQ(UserData::inst->adsid.get(), std::optional<std::string>("ad-1"));
    EXPECT_EQ(seams.attrib("adsid"), "ad-1");
    EXPECT_EQ(seams.testGroups, std::vector<int64_t>{0});

    // A later start compares the version code instead.
    seams.verCode = 8;
    // A second object working on the same stored records plays the part of the next start of the
    // app.
    NetLiving again;
    again.InitNet("");
    EXPECT_EQ(seams.newPlayer, 1);
    EXPECT_EQ(UserData::inst->app_release_no, 8);
    EXPECT_EQ(seams.attrib("app_release_no"), 8);
}

TEST_F(PlayerObject, TheTestGroupEventGoesOutOnlyWithTheSecondChannelOn)
{
    player.InitNet("");
    // The channel setting is not switched on yet, so this first start must send no such event. The
    // later count of 1 therefore belongs entirely to the second start.
    EXPECT_TRUE(events("TestGroup").empty());
    seams.config->nVLOpen = 1;
    UserData::inst->sTestDate = std::string("2024/05/22 00:00:00");
    NetLiving().InitNet("");
    auto sent = events("TestGroup");
    ASSERT_EQ(sent.size(), 1u);
    // Compares the raw text, so the order of the properties is checked along with their values.
    EXPECT_EQ(sent[0].properties_text, R"({"cid":0,"testgroup":"2024/05/22 00:00:00","istest":1})");
}

TEST_F(PlayerObject, ImpressionsAreBatchedAfterAQuietPeriod)
{
    seams.config->nVLOpen = 1;
    seams.testPictures = {9000};
    player.InitNet("");
    NetInfo* info = player.info.get();
    // The second impression comes at 10 s. At 69 s nothing has gone out, though the first is over
    // a minute old. At 71 s, 61 s after the last impression, one report carries both.
    info->PutVisit(5274);
    seconds(10);
    info->PutVisit(1758);
    seconds(59);
    EXPECT_TRUE(events("show").empty()) << "every impression pushes the report back";
    seconds(2);
    auto shown = events("show");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].properties["szshow"], "5274,1758");
    EXPECT_EQ(shown[0].properties["istest"], 0);
    // Checks the beginning of the text, up to the registration time, whose value is left out of
    // the comparison.
    EXPECT_EQ(shown[0].properties_text.find(R"({"szshow":"5274,1758","testgroup":"","regtime":")"), 0u);

    info->PutVisit(9000);
    info->PutVisit(1);
    seconds(61);
    shown = events("show");
    // One batch is split in two: ordinary pictures go out first, and 9000, listed as a test
    // picture, follows in its own event with istest 1. Together with the earlier report that makes
    // three.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].properties["istest"], 0);
    EXPECT_EQ(shown[2].properties["istest"], 1);
    EXPECT_EQ(shown[2].properties["szshow"], "9000");

    seams.config->nVLOpen = 0;
    info->PutVisit(2);
    seconds(61);
    EXPECT_EQ(events("show").size(), 3u);
    EXPECT_TRUE(info->_mainVisitList.empty()) << "emptied even with the channel off";
}

TEST_F(PlayerObject, HintsAndPlayTimeReachTheirRecords)
{
    player.hintRefreshBack(0, nullptr);
    player.hintRefreshBack(1, nullptr);
    // Both calls came before this check, so a count of 1 shows that result 0 is not counted as a
    // success.
    EXPECT_EQ(seams.hintOk, 1);

    player.paintFinish(5, 3.5f); // not cached: nothing
    // Creates the record that the second call needs. The returned pointer is the one the play time
    // is then read from.
    auto his = DB::inst->getOneHistory(5, "", false);
    player.paintFinish(5, 3.5f);
    EXPECT_EQ(his->playSec, 3.5f);

    DB::inst->user->money = 10;
    // The exact amount is enough; one more is not.
    EXPECT_TRUE(player.IsMoneyEnough(10));
    EXPECT_FALSE(player.IsMoneyEnough(11));
}

} // namespace
