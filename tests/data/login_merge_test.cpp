// The data side of a login: reading the server's login data, comparing the two sides' progress
// into the sync lists, and adopting the server's account.

#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/LoginMerge.h"
#include "data/UserData.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

class LoginMergeTest : public cbn_test::RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        DB::inst->initDB();
        // Known starting values for the local side. Tests compare against "local-uid" and cid 7 to
        // see whether the account was replaced or kept.
        DB::inst->user->uid = "local-uid";
        DB::inst->user->cid = 7;
    }

    // Builds the server's user record. The values 9 and 4 serve as markers that tests look for to
    // show the record was read or adopted.
    static json server_user(std::string uid, int64_t cid)
    {
        return {{"cid", cid}, {"uid", std::move(uid)}, {"tstimes", 9}, {"ageindex", 4}};
    }
};

TEST_F(LoginMergeTest, ProgressThatDiffersIsUploadedAndServerOnlyPicturesDownloaded)
{
    // Local progress is in percent, the server's in hundredths of a percent: 57.25 matches 5725,
    // and -1 matches -100. Picture 11 has 57.25 here against 5700 there, so it is uploaded.
    std::map<int, float> local{{10, 57.25f}, {11, 57.25f}, {12, 100.0f}, {13, -1.0f}, {14, 33.0f}};
    std::vector<std::pair<int, int>> server{{11, 5700}, {10, 5725}, {12, 10000}, {20, 4200}, {13, -100}, {21, 0}};
    // The upload list is not empty at the start. New entries are appended after what is there, and
    // 14, which would qualify, must not appear twice.
    std::vector<int> up{14};
    std::vector<int> down;
    LoginMerge::BuildLists(local, server, up, down);
    // 10 equal; 11 differs; 12 equal; 13 equal at -1; 14 missing on the server but listed already.
    EXPECT_EQ(up, (std::vector<int>{14, 11}));
    // Pictures known to the server alone, in the server's order. Progress 0, as for picture 21,
    // does not keep one out.
    EXPECT_EQ(down, (std::vector<int>{20, 21}));
}

TEST_F(LoginMergeTest, ReadsTheLoginDataAndRefusesWhatDoesNotFit)
{
    // JSON object keys are strings, so picture ids arrive as text and have to be converted.
    // ordered_json keeps the keys in the order written, which is why 4290 is expected before 17
    // below.
    json doc{{"cid", "99"},
             {"uid", "server-uid"},
             {"opendb", {{"openid", "o-1"}, {"Nickname", "5bCP5piO"}, {"AvatarURL", "http://a/b.png"}}},
             {"user", server_user("server-uid", 99)},
             {"history", {{"4290", 5000}, {"x", 10}, {"17", 100}}}};
    auto d = DBData::Read(doc.dump(), "local-uid");
    ASSERT_TRUE(d.is_ok()) << d.error().message;
    EXPECT_EQ(d.value().uid, "server-uid");
    EXPECT_EQ(d.value().opendb.openid, "o-1");
    ASSERT_TRUE(d.value().user);
    EXPECT_EQ(d.value().user->tstimes.get(), 9);
    // A key that names no picture is left out rather than downloaded at every sync.
    EXPECT_EQ(d.value().history, (std::vector<std::pair<int, int>>{{4290, 5000}, {17, 100}}));

    // Each text breaks one requirement. In the last two the uid differs from "local-uid", which
    // makes it another account: that needs a user record, and an empty uid is refused even when a
    // record is present.
    struct Case {
        char const* what;
        std::string text;
    } const bad[] = {
        {"not JSON", "{nope"},
        {"an array", "[1,2]"},
        {"a profile that is no object", R"({"uid":"local-uid","opendb":"x"})"},
        {"progress that is no number", R"({"uid":"local-uid","history":{"5":"lots"}})"},
        {"another account without its record", R"({"uid":"server-uid","history":{}})"},
        {"another account with an empty uid", R"({"uid":"","user":{"uid":"x"}})"},
    };
    for (auto const& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(DBData::Read(c.text, "local-uid").is_error());
    }
    // The same account needs no user record.
    EXPECT_TRUE(DBData::Read(R"({"uid":"local-uid"})", "local-uid").is_ok());
}

TEST_F(LoginMergeTest, AnotherAccountReplacesTheUserRecordAndItsPendingUpload)
{
    // Saving queues an upload under "user_" plus the cid, here 7. The entry is set up first so
    // that the test can see it disappear when the account changes.
    DB::inst->isOpenSaveWeb = true;
    DB::inst->saveUser(sqlskm::update, true);
    ASSERT_TRUE(DB::inst->IsQueued("user_7"));
    // Picture 5 at 50.0 equals the server's 5000, so nothing is to be uploaded. Picture 6 exists
    // on the server alone and is the one to download.
    DB::inst->hislist.hlist = {{5, 50.0f}};
    json doc{{"uid", "server-uid"},
             {"opendb", {{"openid", "o-1"}, {"loginType", "ignored"}}},
             {"user", server_user("server-uid", 99)},
             {"history", {{"5", 5000}, {"6", 1200}}}};
    auto d = DBData::Read(doc.dump(), "local-uid");
    ASSERT_TRUE(d.is_ok());
    // Reset first, so that the flag found set below must come from Apply.
    UserData::inst->needsave = false;
    LoginMerge::Apply(d.value(), "qq");

    auto& user = *DB::inst->user;
    EXPECT_EQ(user.uid, "server-uid");
    EXPECT_EQ(user.cid.get(), 99);
    EXPECT_EQ(user.ageindex.get(), 4);
    EXPECT_TRUE(user.needsave);
    EXPECT_FALSE(user.isNewUser.get());
    EXPECT_FALSE(DB::inst->IsQueued("user_7"));
    EXPECT_EQ(UserData::inst->OpenDB->openid, "o-1");
    EXPECT_EQ(UserData::inst->OpenDB->loginType, "qq");
    EXPECT_TRUE(UserData::inst->Local2Www->empty());
    EXPECT_EQ(UserData::inst->Www2Local.get(), std::vector<int>{6});
    EXPECT_TRUE(UserData::inst->needsave);

    // The next save writes the adopted record and queues it under its own cid.
    DB::inst->saveUser(sqlskm::update, true);
    EXPECT_TRUE(DB::inst->IsQueued("user_99"));
}

TEST_F(LoginMergeTest, TheSameAccountKeepsTheLocalRecordButStillMerges)
{
    // Keeps the pointer to compare later: for the same account the record must remain the same
    // object, not an equal copy.
    auto before = DB::inst->user;
    // 57.25 corresponds to 5725, not the server's 5700, so picture 5 must be listed for upload
    // even though the account stays.
    DB::inst->hislist.hlist = {{5, 57.25f}};
    json doc{{"uid", "local-uid"}, {"user", server_user("local-uid", 99)}, {"history", {{"5", 5700}}}};
    auto d = DBData::Read(doc.dump(), "local-uid");
    ASSERT_TRUE(d.is_ok());
    LoginMerge::Apply(d.value(), "weixin");
    EXPECT_EQ(DB::inst->user, before);
    EXPECT_EQ(DB::inst->user->cid.get(), 7);
    EXPECT_EQ(UserData::inst->Local2Www.get(), std::vector<int>{5});
}

TEST_F(LoginMergeTest, ReadsTheWeChatAnswer)
{
    auto ok = wxActivityResult::Read(R"({"msg":"1","data":"code-1"})");
    ASSERT_TRUE(ok.is_ok());
    EXPECT_EQ(ok.value().msg, "1");
    EXPECT_EQ(ok.value().data, "code-1");
    EXPECT_TRUE(wxActivityResult::Read("not json").is_error());
    // This is valid JSON, but msg is an object where text is expected, so it is refused like the
    // malformed input above.
    EXPECT_TRUE(wxActivityResult::Read(R"({"msg":{"a":1}})").is_error());
}

TEST_F(LoginMergeTest, WithUploadsOffASyncStepKeepsItsPicture)
{
    DB::inst->isOpenSaveWeb = false;
    auto* web = engine::GameObject::create("root")->add_component<CWebRequest>();
    web->start_step(DB::inst->saveOneHis(5));
    web->start_step(DB::inst->readOneHis(6));
    EXPECT_EQ(web->requestsSent(), 0);
    // Each step reports a load error instead of sending anything: code 1 for the save and 2 for
    // the read, each together with its picture's id.
    EXPECT_EQ(seams.netLoadErrors, (std::vector<std::pair<int, int>>{{1, 5}, {2, 6}}));
}

} // namespace
