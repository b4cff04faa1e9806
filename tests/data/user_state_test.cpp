// The device-side user state: its JSON form, the start-up update with the day change, the A/B
// buckets from the user id, the test period, the recount and the frame-rate probe.

#include "app/Fun.h"
#include "app/OnlyOnce.h"
#include "data/DB.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "engine/render/Quality.h"
#include "tests/support/DataAnswers.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

// Drives the device-side user state through its start-up, day-change, save and probe steps and
// checks what each leaves behind. Most tests call fresh() to replace the globals DB::inst->user
// and UserData::inst, set their inputs (server date, seams.config, user record), run one method
// and read the fields, the seams' recorders or the saved file. Inputs must be in place before the
// method runs. needsave links the steps: a change may raise it, and a save writes only when it is
// up and then lowers it.
class UserState : public cbn_test::RecordsFixture {
protected:
    // A store with a user record whose id ends in `uid` and a fresh user state.
    UserData& fresh(std::string uid = "aaaa-0000")
    {
        DB::inst->user = std::make_shared<tbl_user>();
        DB::inst->user->uid = uid;
        // Destroys the previous state, so a reference returned by an earlier fresh() must not be
        // used after this call.
        UserData::inst = std::make_unique<UserData>();
        UserData::inst->newUserData();
        return *UserData::inst;
    }
    // The server date counted in whole cycles of 86400 seconds, the same day number that lastDay
    // holds.
    int today() const { return int(Fun::TimeCycle(Fun::GetServerDate(), 86400)); }

    // The one-shot flags find the user state as the app wires them.
    cbn_test::DataAnswers dataAnswers;
};

TEST_F(UserState, ANewInstallIsWrittenWithItsDefaults)
{
    // initDB() creates the user state itself, so this test does without fresh().
    DB::inst->initDB();
    UserData& ud = *UserData::inst;
    EXPECT_EQ(ud.loginnum, 1);
    EXPECT_EQ(ud.logindaylink, 1) << "the first start sees no day change";
    EXPECT_EQ(ud.logindaycount, 1);
    EXPECT_EQ(ud.lastDay, today());
    EXPECT_EQ(ud.app_release_no, 7);

    std::string text = ud.ToString();
    EXPECT_TRUE(
        text.starts_with(R"({"paintSave":null,"fpsgame":0,"ver":"0.1","releaseno":1,"app_release_no":7,"adsid":null,)"))
        << text;
    for (char const* piece :
         {R"("moneyb":1.0,"moneye":4,"diamond":100,)", R"("appcodeNum":-1,)", R"("setupSound":0,)", R"("regtimeUTC":")",
          R"("OpenDB":{"openid":"","Nickname":"",)",
          R"("fcmData":{"uAge":0,"Sec":0,"mCost":0.0,"idCard":"","fcmPI":""},"birthday":"","fcmAge":0})"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    for (char const* absent : {"beginFpsTime", "fpsgameCount", "needsave"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;

    // Read back, it is the same text and counts as changed.
    UserData back;
    ASSERT_TRUE(ReadRecord(back, text, "UserData").is_ok());
    EXPECT_EQ(back.ToString(), text);
    EXPECT_TRUE(back.needsave);
}

TEST_F(UserState, TheDayChangeCountsDaysAndRuns)
{
    // Every case starts from link 5, count 3 and logindays 3. One day on, the link grows to 6; a
    // longer gap drops it to 0, while both day counts still rise by just one. A last day in the
    // future (-1) changes nothing.
    struct Case {
        int days_since_last;
        int link;
        int count;
        int logindays;
        bool changed;
    } cases[] = {{0, 5, 3, 3, false}, {-1, 5, 3, 3, false}, {1, 6, 4, 4, true}, {2, 0, 4, 4, true}, {9, 0, 4, 4, true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.days_since_last);
        UserData& ud = fresh();
        DB::inst->user->logindays = 3;
        ud.logindaylink = 5;
        ud.logindaycount = 3;
        ud.lastDay = today() - c.days_since_last;
        ud.todayComplete = 2;
        ud.rewardADCount_Day = 4;
        ud.insertADCount_Day = 1;
        // The assignments above can raise the flag themselves; cleared here, it shows only what
        // checkPassDay() does.
        ud.needsave = false;
        ud.checkPassDay();
        EXPECT_EQ(ud.logindaylink, c.link);
        EXPECT_EQ(ud.logindaycount, c.count);
        EXPECT_EQ(DB::inst->user->logindays, c.logindays);
        EXPECT_EQ(ud.passDay, c.changed);
        EXPECT_EQ(ud.todayComplete, c.changed ? 0 : 2);
        EXPECT_EQ(ud.rewardADCount_Day, c.changed ? 0 : 4);
        EXPECT_EQ(ud.insertADCount_Day, c.changed ? 0 : 1);
        EXPECT_EQ(ud.needsave, c.changed);
        // A last day in the future stays as it is and is not pulled back to today.
        EXPECT_EQ(ud.lastDay, c.days_since_last > 0 ? today() : today() - c.days_since_last);
    }
    // The day number turns at midnight of the server date's own clock.
    set_server_date(DateTime(2024, 5, 22, 23, 59, 59));
    // Created before the clock moves, so its lastDay is 22 May. One second later the day number is
    // one higher and the link goes from 1 to 2.
    UserData& ud = fresh();
    set_server_date(DateTime(2024, 5, 23, 0, 0, 0));
    ud.checkPassDay();
    EXPECT_EQ(ud.logindaylink, 2);
}

TEST_F(UserState, BucketsComeFromTheLastDigitOfTheUserId)
{
    // On a first login the digit must be below the rate: 4 gives bucket 1 at rate 5 but bucket 2
    // at rate 4, even over a stored 1. An id without digits counts like digit 0. A user with later
    // logins and nothing stored gets 3.
    struct Case {
        char const* uid;
        int rate;
        int logintimes;
        int stored;
        int expected;
    } cases[] = {
        {"ab12-cd4", 5, 1, 0, 1},  {"ab12-cd4", 4, 1, 0, 2}, {"ab12-cd4", 4, 1, 1, 2},
        {"no-digits", 1, 1, 0, 1}, {"ab12-cd4", 5, 3, 0, 3}, {"ab12-cd9", 5, 9, 3, 3},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.uid) + " rate " + std::to_string(c.rate));
        UserData& ud = fresh(c.uid);
        DB::inst->user->logintimes = c.logintimes;
        ud.ab_jxmb = c.stored;
        seams.config->nABJXMBRate = c.rate;
        // The recorder outlives the loop pass; without this, an attribute from an earlier case
        // would spoil the count of 0 below.
        seams.attribs.clear();
        ud.updateData();
        EXPECT_EQ(ud.ab_jxmb, c.expected);
        if (c.stored != c.expected)
            EXPECT_EQ(seams.attrib("ab_jxmb"), c.expected);
        else
            EXPECT_EQ(seams.attribCount("ab_jxmb"), 0);
    }

    // The second analytics channel runs the comparison the other way and stays off for bucket 1.
    UserData& ud = fresh("x-4");
    seams.config->nVLOpen = 2;
    seams.config->nVLValue = 1;
    ud.updateData();
    EXPECT_EQ(ud.AB_VL, 1);
    // The update writes to the config too: with bucket 1, the 2 set above ends as 0.
    EXPECT_EQ(seams.config->nVLOpen, 0);
    EXPECT_EQ(seams.attrib("ab_vl"), 1);
    EXPECT_EQ(ud.ab_gamestart, 1);
    EXPECT_EQ(ud.ab_insertadmb, 1);
}

TEST_F(UserState, TheTestPeriodPicksUsersByTheSecondToLastDigit)
{
    DB::inst->isOpenSaveWeb = true;
    seams.config->new_liststart = "2020/5/22 00:00:00";
    seams.config->new_listdelay = 24;
    seams.config->new_listtestnum = 10;

    set_server_date(DateTime(2024, 5, 22, 10, 30, 0));

    // Both ids end in 7, so only the digit before it differs: 0 is inside a test number of 10, 1
    // is outside.
    UserData& in = fresh("u-07");
    in.CheckMBTestDate();
    // The start lies 1461 days back, 35064 hours, a multiple of 24, so the current period began at
    // today's midnight.
    EXPECT_EQ(in.sTestDate.get(), "2024/05/22 00:00:00");

    UserData& out = fresh("u-17");
    // Not a date on purpose: it survives only if the method leaves an unpicked user's field alone.
    out.sTestDate = std::string("kept");
    out.needsave = false;
    out.CheckMBTestDate();
    EXPECT_EQ(out.sTestDate.get(), "kept");
    EXPECT_FALSE(out.needsave);

    // 35074 whole hours since the start; the current period of 5 hours began at 35070.
    seams.config->new_listdelay = 5;
    UserData& five = fresh("u-07");
    five.CheckMBTestDate();
    // 35070 hours are 1461 days and 6 hours, hence 06:00.
    EXPECT_EQ(five.sTestDate.get(), "2024/05/22 06:00:00");

    // With the start still ahead, a picked user's earlier date is cleared, not kept.
    seams.config->new_liststart = "2030/1/1 00:00:00";
    five.CheckMBTestDate();
    EXPECT_EQ(five.sTestDate.get(), "");
}

TEST_F(UserState, SecondDayRetentionIsCountedOnlyOnTheNextDay)
{
    for (int days : {1, 2}) {
        UserData& ud = fresh();
        seams.day2Retention = 0;
        // Calendar days count, not elapsed time: 23:50 to 00:05 is only 15 minutes for one day
        // back, yet it counts, while two days back is 24 hours 15 minutes and does not.
        DB::inst->user->regtime = DateTime(2024, 5, 22 - days, 23, 50, 0);
        DB::inst->user->logindate = DateTime(2024, 5, 22, 0, 5, 0);
        ud.updateData();
        EXPECT_EQ(ud.day2Retention, days == 1 ? 1 : 0);
        EXPECT_EQ(seams.day2Retention, days == 1 ? 1 : 0);
    }
}

TEST_F(UserState, KeepAliveParametersComeFromTheBucketsRow)
{
    ABData test;
    test.open = 1;
    test.arg = "0,0,10"; // every user in bucket c (2)
    seams.config->ABTest = {{"ab_bh_test", test}};
    UserData& ud = fresh("x-1");
    ud.updateData();
    ASSERT_EQ(seams.pushes.size(), 1u);
    EXPECT_EQ(seams.pushes[0], R"({"group_name":"c","start_delay":1240,"time_interval":22,"cnt_per_day":10})");
    EXPECT_FALSE(ud.needsave) << "the update ends with a save";
    EXPECT_FALSE(file_bytes("userdata").empty());

    // Neither "1,2" nor "3" has three parts. The list of pushes is not cleared, so its size of 1
    // is the push from the first update.
    seams.config->baohuo = "1,2|3";
    seams.config->ABTest[0].second.arg = "0,10";
    UserData& two = fresh("x-1");
    two.updateData();
    EXPECT_EQ(seams.pushes.size(), 1u) << "a row without three parts schedules nothing";
}

TEST_F(UserState, RecountDropsOnlyPicturesAWholeCatalogueLacks)
{
    UserData& ud = fresh();
    // Picture 1 is the finished one and 2 the unfinished one. Progress 0 and -1 count as neither,
    // and 4 is left out of both because the catalogue lacks it.
    DB::inst->hislist.hlist = {{1, 100.0f}, {2, 42.0f}, {3, 0.0f}, {4, 50.0f}, {5, -1.0f}};
    seams.catalogue = {1, 2, 3, 5};
    seams.catalogueWhole = false;
    ud.checkLevel(false);
    EXPECT_EQ(ud.finishNum, 1);
    EXPECT_EQ(ud.unFinishNum, 1);
    EXPECT_TRUE(DB::inst->hislist.hlist.count(4)) << "a cut package erases nothing";

    seams.catalogueWhole = true;
    ud.checkLevel(false);
    EXPECT_FALSE(DB::inst->hislist.hlist.count(4));
    EXPECT_TRUE(DB::inst->hislist.needsave);
    // The erased picture still has an entry here, with its progress of 50 back at 0.
    EXPECT_EQ(DB::inst->historyTmp.at(4)->progress, 0.0f);
}

TEST_F(UserState, TheFrameRateProbeDecidesOnce)
{
    UserData& ud = fresh();
    ud.bBeginFpsNewUser = true;
    ud.WriteFps(60);
    ud.WriteFps(60);
    // Lets the probe's time run out, so the next sample triggers the decision.
    seconds(11);
    ud.WriteFps(30);
    EXPECT_EQ(ud.setupQuality, 1) << "the average before the decision was 60";
    EXPECT_EQ(ud.autoQualityed, 1);
    EXPECT_FALSE(ud.bBeginFpsNewUser);
    // The running sum takes in the deciding sample: 60 + 60 + 30. The average judged is 120 / 2 =
    // 60; with the 30 it would have been 50.
    EXPECT_EQ(ud.fpsgame, 150);
    ud.WriteFps(10);
    EXPECT_EQ(ud.fpsgame, 150) << "after the decision samples are ignored";

    UserData& slow = fresh();
    slow.bBeginFpsNewUser = true;
    slow.WriteFps(40);
    seconds(11);
    slow.WriteFps(40);
    EXPECT_EQ(slow.setupQuality, 0);
    EXPECT_EQ(engine::render::quality(), 0);
    // The render quality is global and outlives this user state, so it is set to 1 again for
    // whatever runs next.
    engine::render::set_quality(1);
}

TEST_F(UserState, SettersMarkAsTheTableSays)
{
    UserData& ud = fresh();
    ud.needsave = false;
    // These three setters leave the flag down, so their values reach the file only once something
    // else raises it.
    ud.rewardADCount_Day = 3;
    ud.onlineSec = 30;
    ud.PaintNum = 12;
    EXPECT_FALSE(ud.needsave);
    // Editing through the arrow bypasses the setter; code that does this must raise needsave
    // itself or the save skips the change.
    ud.szPlot->push_back("Guidead"); // in place
    EXPECT_FALSE(ud.needsave);
    ud.todayComplete = 1;
    EXPECT_TRUE(ud.needsave);

    seams.config->boxMax = 10;
    // 12 is above the limit of 10 and is cut to it without an error.
    ud.PaintNum = 12;
    EXPECT_EQ(ud.PaintNum, 10);

    ud.needsave = false;
    UserData::saveuserData(sqlskm::update);
    EXPECT_TRUE(file_bytes("userdata").empty()) << "nothing changed, nothing written";
    // No data changes between the two saves; the flag alone decides whether the file is written.
    ud.needsave = true;
    UserData::saveuserData(sqlskm::update);
    EXPECT_FALSE(file_bytes("userdata").empty());
    EXPECT_FALSE(ud.needsave);
}

TEST_F(UserState, OneShotFlagsLiveInTheUserState)
{
    EXPECT_FALSE(OnlyOnce::get(OnlyOnceKey::day2Retention));
    OnlyOnce::set(OnlyOnceKey::day2Retention); // no user state yet: nothing
    UserData& ud = fresh();
    // The set() made before the state existed was dropped, not held back for later.
    EXPECT_TRUE(ud.OnlyOnceData->empty());

    ASSERT_TRUE(ReadRecord(ud, R"({"OnlyOnceData":[0,3]})", "UserData").is_ok());
    EXPECT_TRUE(OnlyOnce::get(OnlyOnceKey::day2Retention));
    EXPECT_TRUE(OnlyOnce::get(OnlyOnceKey::firstShowUIMain));
    EXPECT_FALSE(OnlyOnce::get(OnlyOnceKey::firstPMVEnter));

    // Reading a record marks it as changed, so the flag is lowered before the setters are tried.
    ud.needsave = false;
    OnlyOnce::set(OnlyOnceKey::firstShowUIMain);
    EXPECT_FALSE(ud.needsave);
    OnlyOnce::set(OnlyOnceKey::firstPMVEnter);
    EXPECT_TRUE(ud.needsave);
    // A new flag is appended in the order it was set, not sorted, and setting 3 again added no
    // second entry.
    EXPECT_NE(ud.ToString().find(R"("OnlyOnceData":[0,3,1])"), std::string::npos);
}

} // namespace
