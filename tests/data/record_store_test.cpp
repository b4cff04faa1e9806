// The record store's bookkeeping: progress questions, the upload queue and what the save
// passes, grants and replies put into it.

#include "app/CFunc.h"
#include "data/APIValidation.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;
using Keys = std::vector<std::string>;

// Every test begins as a first start with uploads on, so user_0 is already in the queue. Tests
// that compare the whole queue remove it first or count it in.
class RecordStore : public cbn_test::RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // Has to come before initDB, which reads this switch to decide whether the store queues
        // anything for upload.
        seams.config->NetStatus = 1;
        DB::inst->initDB();
    }
    // Goes through DB::inst on each call, because DB::Create puts another store there and a
    // reference kept from before would not follow.
    DB& db() { return *DB::inst; }
};

TEST_F(RecordStore, ProgressQuestionsReadTheHistoryList)
{
    // The list uses the sign of the progress as a state: -1 is a deleted picture, 0 an owned one
    // not yet begun, and an id that is not listed reads as -3. checkMbIsLock answers true for the
    // listed picture 2 and false for the unlisted 9.
    db().hislist.hlist = {{1, -1.0f}, {2, 0.0f}, {3, 45.0f}};
    EXPECT_EQ(db().getMbprogress(9), -3.0f);
    EXPECT_EQ(db().getMbprogress(1), -1.0f);
    EXPECT_EQ(db().getMbprogress(2), 0.0f);
    EXPECT_TRUE(db().checkMbIsLock(2));
    EXPECT_FALSE(db().checkMbIsLock(9));
}

TEST_F(RecordStore, AFirstStartQueuesTheNewUserAndCountsTheLogin)
{
    EXPECT_EQ(db().QueueKeys(), Keys{"user_0"});
    // A new record starts at 1 and the start itself adds one.
    EXPECT_EQ(db().user->logintimes, 2);
    EXPECT_FALSE(file_bytes("user").empty()) << "the new user record is saved at once";

    // The next start reads everything back; read records count as changed.
    db().saveUser(sqlskm::update, true);
    UserData::saveuserData(sqlskm::update);
    // A new store over the same files stands for the next run of the program, so both records
    // above must be written before it.
    DB::Create();
    DB::inst->initDB();
    EXPECT_FALSE(DB::inst->user->isNewUser);
    EXPECT_EQ(DB::inst->user->logintimes, 3);
    EXPECT_EQ(UserData::inst->loginnum, 2);
    EXPECT_TRUE(DB::inst->user->needsave);
    // Reading marks the record as changed but does not queue it; that takes a save pass, as the
    // last check shows.
    EXPECT_TRUE(DB::inst->QueueKeys().empty());
    DB::inst->saveUser(sqlskm::update, true);
    EXPECT_EQ(DB::inst->QueueKeys(), Keys{"user_0"});
}

TEST_F(RecordStore, WithUploadsOffNothingIsQueuedAfterStartUp)
{
    seams.config->NetStatus = 0;
    // SetUp has already made a user with uploads on. The files must go, or initDB would read that
    // user back and queue nothing.
    ASSERT_TRUE(tbl_db::DelectDir().is_ok()); // a first start
    DB::Create();
    DB::inst->initDB();
    EXPECT_EQ(DB::inst->QueueKeys(), Keys{"user_0"}) << "queued before the switch is read";
    EXPECT_FALSE(DB::inst->isOpenSaveWeb);
    // The last argument asks for the record to be queued, which the closed switch turns down here.
    DB::inst->getOneHistory(3, "", true);
    DB::inst->saveUser(sqlskm::update, true);
    EXPECT_EQ(DB::inst->QueueKeys(), Keys{"user_0"});

    auto* root = engine::GameObject::create("root");
    auto* web = root->add_component<CWebRequest>();
    // The hook holds a handle and not the raw pointer, so it does not depend on the component
    // outliving it.
    engine::Handle<CWebRequest> h(web);
    DB::webRequest = [h] { return h.get(); };
    root->get_component<CWebRequest>()->start_step(DB::inst->saveToWeb());
    root->get_component<CWebRequest>()->start_step(DB::inst->readOneHis(3));
    EXPECT_EQ(web->requestsSent(), 0);
    // The hook is static and would otherwise carry this test's component into the next test.
    DB::webRequest = nullptr;
}

TEST_F(RecordStore, AQuitSaveKeepsWaitingPictureIdsForTheNextRun)
{
    db().removeSaveList("user_0");
    for (int id : {7, 9})
        db().getOneHistory(id, "", true);
    // Picture 11 is loaded without being queued and then changed, so the quit save has a record to
    // write that is not waiting for upload. It goes to its file but not into saveHisIDList.
    auto changed = db().getOneHistory(11, "", false);
    changed->tipNum = 1;
    db().saveHistory(true);
    EXPECT_EQ(UserData::inst->saveHisIDList.get(), (std::vector<int>{7, 9}));
    EXPECT_FALSE(db().IsQueued("history_11")) << "a quit save writes without queuing";
    EXPECT_FALSE(file_bytes("history_11").empty());

    // A quit save with no picture waiting leaves the list.
    db().removeSaveList("history_7");
    db().removeSaveList("history_9");
    // With nothing waiting, the pass must not replace the saved ids by an empty list; 7 and 9
    // would be forgotten before the next run could queue them.
    db().saveHistory(true);
    EXPECT_EQ(UserData::inst->saveHisIDList.get(), (std::vector<int>{7, 9}));

    // The next start queues them again and empties the list.
    UserData::saveuserData(sqlskm::update);
    DB::Create();
    DB::inst->initDB();
    EXPECT_EQ(DB::inst->QueueKeys(), (Keys{"history_7", "history_9"}));
    // Emptied once the ids are back in the queue, so a later start does not queue the same
    // pictures again.
    EXPECT_TRUE(UserData::inst->saveHisIDList->empty());
}

TEST_F(RecordStore, GrantingAPictureAddsItOnce)
{
    db().hislist.hlist[5] = 45.0f;
    // Granting a picture that is already listed changes nothing; otherwise 45 would fall back to 0
    // and the player's work would be hidden.
    db().addUnLockMb(5);
    EXPECT_EQ(db().getMbprogress(5), 45.0f);
    EXPECT_FALSE(db().IsQueued("history_5"));

    db().addUnLockMb(6);
    EXPECT_EQ(db().getMbprogress(6), 0.0f);
    EXPECT_TRUE(db().IsQueued("history_6"));
    EXPECT_NE(tbl_db::read("hlist").find("\"6\":0.0"), std::string::npos) << "written at once";
}

TEST_F(RecordStore, SaveRepliesQueueOnlyWhatIsKnownAndNotQueued)
{
    db().removeSaveList("user_0");
    // Loads picture 12 so that the store knows it. Picture 13 is not loaded, so a reply naming it
    // queues nothing.
    db().getOneHistory(12, "", false);
    // The message lists keys, each closed by "|", that the server wants again, and it is read for
    // "ok" as well as "err". A key named twice is queued once, and names that match no record are
    // passed over.
    struct Case {
        char const* state;
        char const* msg;
        Keys queued;
    } cases[] = {
        {"ok", "history_12|", {"history_12"}},
        {"ok", "history_12|history_12|", {"history_12"}},
        {"ok", "history_0|", {}},
        {"ok", "history_13|", {}},
        {"ok", "other|", {}},
        {"ok", "", {}},
        {"err", "user_0|history_12|", {"user_0", "history_12"}},
        {"netError", "", {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.msg);
        for (auto const& k : db().QueueKeys())
            db().removeSaveList(k);
        db().SaveOK(0, c.state, c.msg, nullptr, "");
        EXPECT_EQ(db().QueueKeys(), c.queued);
    }

    // A batch lost on the network comes back whole: its key list rides in the parameter.
    db().SaveOK(0, "netError", "", nullptr, "user_0|history_12|");
    EXPECT_EQ(db().QueueKeys(), (Keys{"user_0", "history_12"}));

    // The user goes back under its current cid, and a cid from the server is adopted once.
    for (auto const& k : db().QueueKeys())
        db().removeSaveList(k);
    // The cid is adopted before the keys are queued, so user_0 in the reply returns as user_42. A
    // later 43 is ignored because the user already has a cid.
    db().SaveOK(42, "err", "user_0|", nullptr, "");
    EXPECT_EQ(db().user->cid, 42);
    EXPECT_EQ(db().QueueKeys(), Keys{"user_42"});
    db().SaveOK(43, "ok", "", nullptr, "");
    EXPECT_EQ(db().user->cid, 42);
}

TEST_F(RecordStore, RestartAndDeleteRewriteThePicture)
{
    auto* root = engine::GameObject::create("root");
    auto* web = root->add_component<CWebRequest>();
    db().removeSaveList("user_0");
    // The list and the record each hold a progress, so both are set up here and both are checked
    // after the calls.
    db().hislist.hlist[5274] = 80.0f;
    auto his = db().getOneHistory(5274, "", false);
    his->history = std::vector<int>{1, 2};
    his->progress = 80.0f;

    std::pair<int, float> got{0, 0};
    // A value of -1 deletes: the blocks are cleared, isdel is set, and the record is both written
    // and queued so the server learns of it. The callback receives the id and the new progress.
    web->dealHis(5274, -1, [&](int id, json const& p) { got = {id, p.get<float>()}; });
    EXPECT_EQ(got, std::make_pair(5274, -1.0f));
    EXPECT_EQ(db().getMbprogress(5274), -1.0f);
    EXPECT_EQ(his->isdel, 1);
    EXPECT_TRUE(his->history->empty());
    EXPECT_TRUE(db().IsQueued("history_5274"));
    EXPECT_FALSE(file_bytes("history_5274").empty());

    // A value of 0 starts the picture over and lifts the deletion. The callback may be null.
    web->dealHis(5274, 0, nullptr);
    EXPECT_EQ(his->isdel, 0);
    EXPECT_EQ(db().getMbprogress(5274), 0.0f);
    // For a picture that is not listed the callback still runs, so a caller waiting for it goes
    // on, but no list entry is made.
    web->dealHis(99, 0, [&](int id, json const&) { got.first = id; });
    EXPECT_EQ(got.first, 99);
    EXPECT_FALSE(db().hislist.hlist.count(99));

    int unlocked = 0;
    // The product is 8730 when the callback reports 1 together with the picture's id, and it stays
    // 0 if the callback is not run.
    web->UnlockBuyMb(8730, [&](int ok, json const& p) { unlocked = ok * p.get<int>(); });
    EXPECT_EQ(unlocked, 8730);
}

TEST_F(RecordStore, RequestBodiesAreSignedInOrder)
{
    auto* web = engine::GameObject::create("root")->add_component<CWebRequest>();
    db().user->uid = "u1";
    db().user->cid = 42;
    auto body = json::parse(web->BuildBody("readone", "5274"));
    // The ordered JSON type keeps the keys as they stood in the text; a sorting one would hide a
    // wrong order.
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (Keys{"#version", "type", "uid", "cid", "t", "data", "#auth"}));
    EXPECT_EQ(body["cid"], 42);
    // Base64 of "5274" is "NTI3NA==", and each "=" is replaced by "@".
    EXPECT_EQ(body["data"], "NTI3NA@@");
    EXPECT_EQ(body["t"], "2024-05-22 10:00:00");
    // The signed text is each key followed directly by its value, in body order and without
    // separators, with the salt at the end. Adding or moving a field therefore changes the
    // signature, and the server has to follow the same order.
    std::string signed_text =
        "#version1.0.0typereadoneuidu1cid42t2024-05-22 10:00:00dataNTI3NA@@" + CWebRequest::Salt();
    EXPECT_EQ(body["#auth"], CFunc::Md5Sum(signed_text));
    EXPECT_EQ(CWebRequest::Salt().size(), 7u);
}

TEST(APIValidationTest, QueryTextEncodesOnlyTheAvatar)
{
    EXPECT_EQ(APIValidation::GetUrl({}), "");
    // Pairs keep their given order and are joined by "&". The space in avatar becomes %20, while
    // the one in uid below stays a space.
    EXPECT_EQ(APIValidation::GetUrl({{"cid", "42"}, {"avatar", "a b"}}), "cid=42&avatar=a%20b");
    EXPECT_EQ(APIValidation::GetUrl({{"uid", "a b"}}), "uid=a b");
}

} // namespace
