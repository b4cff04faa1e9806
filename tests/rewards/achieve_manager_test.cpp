// The achievement manager: its stored counters, the reading of the achievement entry, target
// states and their reports, claims, award pictures from gift codes and the profile queries.

#include "tests/rewards/RewardsFixture.h"

#include "rewards/AchieveManager.h"

#include "engine/analytics/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

class Achieve : public RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        mark();
        // A fresh manager with its own hooks in place of the fixture's recording counter.
        AchieveManager::Destroy();
        am = &AchieveManager::inst();
    }
    void TearDown() override
    {
        AchieveManager::Destroy();
        RewardsFixture::TearDown();
    }

    // One achievement of kind `id` with targets (id, need, medal, awardtype, awardid).
    struct T {
        int id, need, medal;
        std::string awardtype = "";
        int awardid = 0;
    };
    static json achievement(int id, std::vector<T> const& targets)
    {
        json data = json::array();
        for (auto const& t : targets)
            data.push_back({{"id", t.id},
                            {"neednum", t.need},
                            {"medalid", t.medal},
                            {"awardtype", t.awardtype},
                            {"awardid", t.awardid},
                            {"awardnum", 1},
                            {"urlinfo", ""},
                            {"urlidx", 0},
                            {"gotoinfo", "uimain"},
                            {"gotoidx", 10001}});
        return {{"id", id}, {"type", 1}, {"name", 2511}, {"desc", 2521}, {"getdesc", 2530}, {"data", data}};
    }
    static json medals_of(json const& achieves)
    {
        json out = json::array();
        for (auto const& a : achieves)
            for (auto const& t : a["data"])
                out.push_back({{"id", t["medalid"]},
                               {"achieveid", a["id"]},
                               {"name", 0},
                               {"icon", "medal" + std::to_string(t["medalid"].get<int>()) + ".png"}});
        return out;
    }
    bool load(json achieves)
    {
        json doc = {{"achieve", achieves}, {"medal", medals_of(achieves)}};
        return rewardsAnswers.forContent.ReadAchieveJson(doc.dump());
    }
    // What the screens ask: the login window, the profile header, the sync and the home page.
    AchieveRewards& screens() { return *engine::seam<AchieveRewards>(); }
    AchieveTarg const& target(int kind, size_t i) { return am->achieveDict.at(kind).data.at(i); }
    void on_day(int y, int m, int d) { set_server_date(DateTime(y, m, d, 10, 0, 0)); }

    // Analytics records from now on.
    void mark() { mark_ = engine::analytics::AnalyticsSink::read().value_or({}).size(); }
    std::vector<engine::analytics::AnalyticsRecord> records() const
    {
        auto all = engine::analytics::AnalyticsSink::read().value_or({});
        all.erase(all.begin(), all.begin() + std::min(mark_, all.size()));
        return all;
    }
    // "Achievement" events as (reason, achieveid, targid, awardtype, awardid).
    std::vector<std::vector<int>> achievements() const
    {
        std::vector<std::vector<int>> out;
        for (auto const& r : records())
            if (r.type == "track" && r.name == "Achievement")
                out.push_back({r.properties.value("reason", 0), r.properties.value("achieveid", 0),
                               r.properties.value("targid", 0), r.properties.value("awardtype", 0),
                               r.properties.value("awardid", 0)});
        return out;
    }
    // "PicReward" events as (mbid, reason).
    std::vector<std::pair<std::string, int>> pic_rewards() const
    {
        std::vector<std::pair<std::string, int>> out;
        for (auto const& r : records())
            if (r.type == "track" && r.name == "PicReward") {
                EXPECT_EQ(r.properties.value("mbkinds", ""), "PicReward");
                out.emplace_back(r.properties.value("mbid", ""), r.properties.value("reason", 0));
            }
        return out;
    }

    AchieveManager* am = nullptr;
    size_t mark_ = 0;
};

TEST_F(Achieve, FinishingRunCountsConsecutiveDays)
{
    on_day(2024, 5, 20);
    rewardsAnswers.forContent.AddAchieveNum(17, 1);
    EXPECT_EQ(user().achievedata.get(), "17,1#2024-05-20#1");
    on_day(2024, 5, 21);
    rewardsAnswers.forContent.AddAchieveNum(17, 1);
    on_day(2024, 5, 22);
    rewardsAnswers.forContent.AddAchieveNum(17, 1);
    EXPECT_EQ(user().achievedata.get(), "17,3#2024-05-22#3");
    rewardsAnswers.forContent.AddAchieveNum(17, 1);
    EXPECT_EQ(user().achievedata.get(), "17,3#2024-05-22#3");
    on_day(2024, 5, 25);
    rewardsAnswers.forContent.AddAchieveNum(17, 1);
    EXPECT_EQ(user().achievedata.get(), "17,3#2024-05-25#1");
    EXPECT_EQ(am->GetUserNum(17), 3);
    // The clock going back keeps the run.
    on_day(2024, 5, 24);
    rewardsAnswers.forContent.AddAchieveNum(17, 1);
    EXPECT_EQ(user().achievedata.get(), "17,3#2024-05-24#1");
}

TEST_F(Achieve, CountersOnlyGrow)
{
    EXPECT_EQ(am->SetAchieveNum(2, 7), 7);
    EXPECT_EQ(user().achievedata.get(), "2,7#0");
    // A marker in the record shows whether anything was written.
    user().achievedata = "marker";
    EXPECT_EQ(am->SetAchieveNum(2, 5), 7);
    EXPECT_EQ(am->SetAchieveNum(2, -1), -1);
    am->AddAchieveNum(14, 0);
    am->AddAchieveNum(14, -3);
    EXPECT_EQ(user().achievedata.get(), "marker");
    am->AddAchieveNum(14, 2);
    am->AddAchieveNum(14, 3);
    EXPECT_EQ(user().achievedata.get(), "2,7#0,14,5#0");
    EXPECT_EQ(am->GetUserNum(14), 5);
    EXPECT_EQ(am->GetUserNum(3), 0);
    EXPECT_EQ(am->GetUserNum(99), 0);
}

TEST_F(Achieve, ReadTimeFeeds)
{
    // Kind 18 starts from kind 15's count the first time it is read.
    user().achievedata = "15,12#0,3,4#2024-05-01";
    am->InitAchieveData();
    EXPECT_EQ(am->GetUserNum(18), 12);
    EXPECT_EQ(user().achievedata.get(), "15,12#0,3,4#2024-05-01,18,12#0");
    EXPECT_EQ(am->GetUserNum(3), 4);

    // Finished pictures follow the user state's count.
    ud().finishNum = 4;
    EXPECT_EQ(am->GetUserNum(2), 4);

    // A login-days count below the stored one is raised to it and reported.
    user().achievedata = "1,9#0";
    user().logindays = 5;
    am->InitAchieveData();
    EXPECT_EQ(am->GetUserNum(1), 9);
    EXPECT_EQ(user().logindays.get(), 9);
    auto reported = user_property("logindays");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 9);
    // And a higher one raises the counter.
    user().logindays = 11;
    EXPECT_EQ(am->GetUserNum(1), 11);
    EXPECT_EQ(user().achievedata.get(), "1,11#0");
}

TEST_F(Achieve, StoredListsDropAnUnpairedTextAndFollowTheUserRecord)
{
    user().achievedata = "2,3#0,,14";
    user().achievemedal = "101,1#2024-05-01 08:00:00";
    screens().InitAchieveData();
    EXPECT_EQ(am->achieveSave, (std::vector<std::string>{"2", "3#0"}));
    EXPECT_EQ(am->GetTime(101), "2024-05-01 08:00:00");
    EXPECT_EQ(am->GetTime(102), "");
    EXPECT_EQ(am->GetMedalNum(), 1);

    // A login replaced the record: the new one's lists are read, not overwritten by the old.
    auto other = std::make_shared<tbl_user>();
    other->achievedata = "14,8#0";
    DB::inst->user = other;
    am->AddAchieveNum(14, 1);
    EXPECT_EQ(other->achievedata.get(), "14,9#0");
    EXPECT_EQ(am->GetMedalNum(), 0);
}

TEST_F(Achieve, ReadingTheEntryEvaluatesTargets)
{
    user().achievedata = "2,3#0";
    user().achievemedal = "201,1#2024-05-01 08:00:00";
    am->InitAchieveData();
    ud().finishNum = 3;
    ASSERT_TRUE(load({achievement(2, {{1, 1, 201}, {2, 3, 202}, {3, 10, 203}}), achievement(14, {{1, 5, 1401}})}));
    EXPECT_EQ(target(2, 0).targType, 2);
    EXPECT_EQ(target(2, 0).awardState, 2);
    EXPECT_EQ(target(2, 0).getTime, "2024-05-01 08:00:00");
    EXPECT_EQ(target(2, 1).awardState, 1);
    EXPECT_EQ(target(2, 2).awardState, 0);
    EXPECT_EQ(target(14, 0).awardState, 0);
    EXPECT_EQ(am->medalDict.size(), 4u);
    EXPECT_EQ(am->GetAwardNum(), 1);
    EXPECT_EQ(screens().GetAwardNum(), 1);
    EXPECT_EQ(screens().MedalIcon(202), "medal202.png");
    EXPECT_EQ(screens().MedalIcon(999), "");
    EXPECT_TRUE(achievements().empty()); // loading reports nothing

    auto const& a = am->achieveDict.at(2);
    EXPECT_EQ(a.GetNowMedal(), (std::array<int, 2>{201, 1}));
    EXPECT_EQ(a.GetNowTarget()->id, 2);
    EXPECT_TRUE(a.IsAchieveLock());
    EXPECT_FALSE(am->achieveDict.at(14).IsAchieveLock());
    EXPECT_EQ(am->achieveDict.at(14).GetNowMedal(), (std::array<int, 2>{1401, 0}));

    // A counter change evaluates its achievement and reports what became claimable.
    am->AddAchieveNum(14, 5);
    EXPECT_EQ(target(14, 0).awardState, 1);
    EXPECT_EQ(achievements(), (std::vector<std::vector<int>>{{1, 14, 1, 1, 0}}));
}

TEST_F(Achieve, ALoginWithAnotherRecordMovesTargetsBackSilently)
{
    am->AddAchieveNum(14, 5);
    ASSERT_TRUE(load({achievement(14, {{1, 5, 1401}, {2, 9, 1402}})}));
    am->GetAchieveAward(14, 1, 1401, "", 0, 0);
    ASSERT_EQ(target(14, 0).awardState, 2);
    mark();

    auto other = std::make_shared<tbl_user>();
    other->achievedata = "14,9#0";
    DB::inst->user = other;
    screens().InitAchieveData();
    screens().InitAchieveXML();
    EXPECT_EQ(target(14, 0).awardState, 1);
    EXPECT_EQ(target(14, 1).awardState, 1);
    EXPECT_EQ(am->GetAwardNum(), 2);
    EXPECT_TRUE(achievements().empty());
}

TEST_F(Achieve, DamagedOrRepeatedEntriesFail)
{
    EXPECT_FALSE(rewardsAnswers.forContent.ReadAchieveJson("{not json"));
    EXPECT_FALSE(rewardsAnswers.forContent.ReadAchieveJson(R"({"achieve": 3})"));
    EXPECT_FALSE(load({achievement(2, {{1, 1, 201}}), achievement(14, {{1, 1, 1401}}), achievement(2, {})}));
    // Reading stopped at the repeat: what came before it stays.
    EXPECT_EQ(am->achieveDict.size(), 2u);
    EXPECT_TRUE(am->medalDict.empty());
    EXPECT_TRUE(load({}));
    EXPECT_TRUE(am->achieveDict.empty());
}

TEST_F(Achieve, ClaimingAPictureAward)
{
    add_category(10000, {});
    root->rewardList = {12};
    ud().finishNum = 2;
    ASSERT_TRUE(load({achievement(2, {{1, 1, 201}, {2, 2, 202, "svg", 12}})}));
    ASSERT_EQ(target(2, 1).awardState, 1);
    mark();

    am->GetAchieveAward(2, 2, 202, "svg", 12, 1);
    EXPECT_EQ(user().achievemedal.get(), "202,1#2024-05-22 10:00:00");
    EXPECT_EQ(user().achievesvg.get(), "12,1#2024-05-22 10:00:00");
    EXPECT_TRUE(DB::inst->hislist.hlist.count(12));
    EXPECT_EQ(root->listXMLDict.find(10000)->svglist, (std::vector<std::vector<int>>{{12}}));
    EXPECT_TRUE(am->isGetAwardSvg);
    EXPECT_TRUE(screens().AchieveNewSvg());
    screens().SetAchieveNewSvg(false);
    EXPECT_FALSE(am->isGetAwardSvg);
    EXPECT_EQ(target(2, 1).awardState, 2);
    // Target 1 was already claimable: the claim reports it again.
    EXPECT_EQ(achievements(), (std::vector<std::vector<int>>{{2, 2, 2, 1, 12}, {2, 2, 2, 2, 12}, {1, 2, 1, 1, 0}}));
    EXPECT_EQ(pic_rewards(), (std::vector<std::pair<std::string, int>>{{"mb12", 1}}));
    EXPECT_TRUE(queue().empty()); // no reward notice for a picture award

    // A second award of the same picture adds to its count.
    am->GetAchieveAward(2, 1, 201, "svg", 12, 2);
    EXPECT_EQ(user().achievesvg.get(), "12,3#2024-05-22 10:00:00");
    EXPECT_EQ(am->GetMedalNum(), 2);
}

TEST_F(Achieve, ShowMedalTakesTheNewestClaimsOncePerAchievement)
{
    json list = json::array();
    for (int kind : {1, 2, 3, 13, 14, 15, 17})
        list.push_back(achievement(kind, {{1, 100000, kind * 100 + 1}, {2, 100000, kind * 100 + 2}}));
    ASSERT_TRUE(load(list));
    // Claims, oldest first: kind 1 twice, then the others once; kind 14's claims are the newest.
    std::vector<std::pair<int, int>> claims = {{1, 1},  {2, 1}, {3, 1},  {13, 1}, {15, 1},
                                               {17, 1}, {1, 2}, {14, 1}, {14, 2}};
    for (auto [kind, t] : claims)
        am->GetAchieveAward(kind, t, kind * 100 + t, "", 0, 0);
    EXPECT_EQ(am->GetShowMedal(), (std::array<int, 5>{1402, 102, 1701, 1501, 1301}));
    EXPECT_EQ(screens().GetShowMedal(), am->GetShowMedal());

    AchieveManager::Destroy();
    user().achievemedal = "999,1#2024-05-01 08:00:00";
    EXPECT_EQ(AchieveManager::inst().GetShowMedal(), (std::array<int, 5>{}));
}

TEST_F(Achieve, GiftCodePicturesSkipHeldAndUnknownOnes)
{
    add_category(10000, {});
    user().achievesvg = "11,1#2024-05-01 08:00:00";
    am->InitAchieveData();

    am->AddAwardMoBan({"11", "404"}, "cdkey");
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(am->isGetAwardSvg);
    EXPECT_TRUE(pic_rewards().empty());

    am->AddAwardMoBan({"11", "12", "13", "12"}, "cdkey");
    EXPECT_EQ(queue(), (std::vector<std::string>{"svg", "2", "cdkey", "12"}));
    EXPECT_TRUE(notice_open());
    EXPECT_EQ(user().achievesvg.get(), "11,1#2024-05-01 08:00:00,12,1#2024-05-22 10:00:00,13,1#2024-05-22 10:00:00");
    EXPECT_TRUE(DB::inst->hislist.hlist.count(12) && DB::inst->hislist.hlist.count(13));
    EXPECT_TRUE(am->isGetAwardSvg);
    EXPECT_EQ(pic_rewards(), (std::vector<std::pair<std::string, int>>{{"mb12", 2}, {"mb13", 2}}));
}

TEST_F(Achieve, CatalogueFinishFeedsTheCounters)
{
    add_history(11, 100);
    root->SaveSvg(11, "finish", "home", 30, "");
    ASSERT_EQ(ud().finishNum.get(), 1);
    EXPECT_EQ(user().achievedata.get(), "2,1#0,17,1#2024-05-22#1");
    // Hint-bulb grants count as items received.
    ItemManager::inst().OnAddItem(Item::DENGPAO, 4, "cdkey", false);
    EXPECT_EQ(am->GetUserNum(14), 4);
}

TEST_F(Achieve, AfterDestroyTheCatalogueAndTheScreensGetAnEmptyManagersAnswers)
{
    ASSERT_TRUE(load({achievement(14, {{1, 0, 1401}})}));
    am->isGetAwardSvg = true;
    ASSERT_EQ(screens().GetAwardNum(), 1);
    AchieveManager::Destroy();
    // The catalogue's calls reach no manager any more: the entry is only checked, the counters
    // move nothing, and neither brings a manager back.
    EXPECT_TRUE(rewardsAnswers.forContent.ReadAchieveJson(R"({"achieve": [], "medal": []})"));
    rewardsAnswers.forContent.AddAchieveNum(17, 1);
    // No awards, medals or red dot, and a question does not bring the manager back.
    screens().InitAchieveData();
    screens().InitAchieveXML();
    EXPECT_EQ(screens().GetAwardNum(), 0);
    EXPECT_EQ(screens().GetShowMedal(), (std::array<int, 5>{}));
    EXPECT_EQ(screens().MedalIcon(1401), "");
    EXPECT_FALSE(screens().AchieveNewSvg());
    EXPECT_FALSE(AchieveManager::Exists());
}

} // namespace
