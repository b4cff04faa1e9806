// The record store and the request queue against a fake game server on loopback.

#include "app/globalData.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>


namespace {

using json = nlohmann::ordered_json;
using cbn_test::FakeGameServer;

// The cid starts at -1 because failed requests report 0, so the two can be told apart; calls shows
// whether the completion ran once, twice or not at all.
struct Outcome {
    int calls = 0;
    int64_t cid = -1;
    std::string state;
    std::string msg;
    json data;
    json param;
};

class Sync : public cbn_test::RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The fake server gets the same salt as the client, so it can check the signature of each
        // request.
        server = std::make_unique<FakeGameServer>(CWebRequest::Salt());
        globalData::setWebUrl(server->base_url());
        seams.config->NetStatus = 1;
        root = engine::GameObject::create("root");
        web = root->add_component<CWebRequest>();
        engine::Handle<CWebRequest> h(web);
        // Set before initDB, so the store has its way to the server from the start.
        DB::webRequest = [h] { return h.get(); };
        DB::inst->initDB();
    }
    void TearDown() override
    {
        server->release();
        // The hook and the web address are static state and are put back before the base
        // tear-down. The server object goes last, so its address stays valid until the rest is
        // finished.
        DB::webRequest = nullptr;
        globalData::setWebUrl("");
        RecordsFixture::TearDown();
        server.reset();
    }

    // Runs frames one by one until the condition holds, and returns false when the limit in real
    // seconds runs out. Wrap it in a check, or a time-out passes unnoticed.
    bool pump(std::function<bool()> done, double real_seconds = 30)
    {
        return cbn_test::pump_until([this] { frames(1); }, std::move(done), real_seconds);
    }

    // Sends one server request and waits for its completion.
    Outcome send(std::string type, std::string payload, json param = "p")
    {
        // Shared with the completion, which may still run after this function has given up
        // waiting; a local object would be gone by then.
        auto out = std::make_shared<Outcome>();
        auto done = [out](int64_t cid, std::string const& state, std::string const& msg, json const& data,
                          json const& p) {
            ++out->calls;
            out->cid = cid;
            out->state = state;
            out->msg = msg;
            out->data = data;
            out->param = p;
        };
        web->start_step(web->saveQueue(type, payload, done, param));
        EXPECT_TRUE(pump([&] { return out->calls > 0; }));
        // A few more frames give a wrongly repeated completion the chance to show up in calls.
        frames(3);
        return *out;
    }

    void upload_and_wait()
    {
        // Both counts are taken before the step starts, since it can send its request right away.
        // An unchanged requestsSent then means that the queue was empty, and waiting for the
        // server would only time out.
        size_t before = server->request_count();
        int sent = web->requestsSent();
        web->start_step(DB::inst->saveToWeb());
        if (web->requestsSent() == sent)
            return; // nothing queued
        // The server's count rises when the request arrives, which is before the client has
        // handled the reply. The waits after this one cover that gap.
        ASSERT_TRUE(pump([&] { return server->request_count() > before; }));
        // The reply comes back and is handled.
        EXPECT_TRUE(pump([&] { return engine::HttpClient::instance().pending() == 0; }));
        frames(2);
    }

    std::unique_ptr<FakeGameServer> server;
    engine::GameObject* root = nullptr;
    CWebRequest* web = nullptr;
};

TEST_F(Sync, ASavePassQueuesEachKeyOnceAndSendsOneSignedRequest)
{
    // Picture 5274 is opened before 1758, yet the queue and the payload below have 1758 first: the
    // save pass goes by id, not by the order of opening.
    for (int id : {5274, 1758}) {
        auto his = DB::inst->getOneHistory(id, "v1", false);
        his->progress = 50.0f;
        DB::inst->hislist.Add(id, 50.0f);
    }
    DB::inst->saveUser(sqlskm::update, true);
    DB::inst->saveHistory(false);
    // The key is already queued, so this change must not add a second one. The upload has to carry
    // tipNum 1, which it could not if the record's text had been fixed when it was queued.
    DB::inst->getOneHistory(5274, "", false)->tipNum += 1; // changed again before the upload
    DB::inst->saveUser(sqlskm::update, true);
    DB::inst->saveHistory(false);
    EXPECT_EQ(DB::inst->QueueKeys(), (std::vector<std::string>{"user_0", "history_1758", "history_5274"}));

    upload_and_wait();
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    auto const& r = requests[0];
    EXPECT_EQ(r.keys, (std::vector<std::string>{"#version", "type", "uid", "cid", "t", "data", "#auth"}));
    EXPECT_TRUE(r.signature_ok);
    EXPECT_EQ(r.type, "save");
    EXPECT_EQ(r.body["#version"], "1.0.0");
    EXPECT_EQ(r.uid, DB::inst->user->uid);
    EXPECT_TRUE(r.body["cid"].is_number_integer());
    EXPECT_EQ(r.content_type, "application/json;charset=utf-8");

    auto payload = json::parse(r.payload);
    std::vector<std::string> keys;
    for (auto it = payload.begin(); it != payload.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"user_0", "history_1758", "history_5274"}));
    // A quoted text would need a second parse on the server, and the member checks below would not
    // work.
    EXPECT_TRUE(payload["user_0"].is_object()) << "records go as objects, not quoted texts";
    EXPECT_EQ(payload["history_5274"]["tipNum"], 1) << "the queue sends the record as it is at sending";
    // The progress of 50.0 goes out in hundredths, the same form as in the record file.
    EXPECT_EQ(payload["history_5274"]["progress"], 5000);

    // The server's cid is adopted and the next pass uses the new key.
    EXPECT_EQ(DB::inst->user->cid, 42);
    EXPECT_TRUE(DB::inst->QueueKeys().empty());
    DB::inst->saveUser(sqlskm::update, true);
    // The key is built from the current cid, so after the server's answer the same user is queued
    // as user_42.
    EXPECT_EQ(DB::inst->QueueKeys(), std::vector<std::string>{"user_42"});
    upload_and_wait();
    EXPECT_TRUE(server->stored("user_42").has_value());
}

TEST_F(Sync, AFailedRequestIsSentOnceMoreAfterOneSecond)
{
    server->fail_with_500();
    // A value of -1 means that the request has not been seen yet. Each time is taken in the first
    // frame in which the server's count has gone up, so it is exact to about a frame, and the
    // upper bound of 1.5 leaves room for that.
    double first = -1, second = -1;
    auto out = std::make_shared<Outcome>();
    web->start_step(web->saveQueue(
        "readone", "5274",
        [out](int64_t, std::string const& state, std::string const&, json const&, json const&) {
            ++out->calls;
            out->state = state;
        },
        "5274"));
    ASSERT_TRUE(pump([&] {
        if (first < 0 && server->request_count() >= 1)
            first = engine::Time::time_precise();
        if (second < 0 && server->request_count() >= 2)
            second = engine::Time::time_precise();
        return out->calls > 0;
    }));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_GE(second - first, 1.0);
    EXPECT_LT(second - first, 1.5);
    // Only the first request was set to fail. The second meets a server that does not hold picture
    // 5274, and that answer reaches the completion, not the earlier failure.
    EXPECT_EQ(out->state, "nodata") << "the retry's own outcome is reported";
    EXPECT_EQ(out->calls, 1);
    auto requests = server->requests();
    // The repeated request must carry a valid signature as well.
    EXPECT_TRUE(requests[1].signature_ok);
}

TEST_F(Sync, OutcomesReachTheCompletion)
{
    // The expected columns show how saves differ. A failed save reports its own parameter as the
    // message, "p|" in place of the server's "why", so that SaveOK can queue the whole batch
    // again. The cid is passed on with "ok" only: the "err" reply holds 7 but 0 is reported. A
    // reply without a state is asked for again on a read, but not on a save.
    struct Case {
        char const* name;
        std::function<void(FakeGameServer&)> script;
        std::string type;
        std::string state;
        std::string msg;
        int64_t cid;
        size_t attempts;
    } cases[] = {
        {"ok",
         [](FakeGameServer& s) {
             s.answer({{"state", "ok"}, {"cid", 7}, {"msg", "m"}, {"data", "ZA@@"}});
         },
         "readone", "ok", "m", 7, 1},
        {"server state",
         [](FakeGameServer& s) {
             s.answer({{"state", "err"}, {"cid", 7}, {"msg", "why"}});
         },
         "readone", "err", "why", 0, 1},
        {"server state on save",
         [](FakeGameServer& s) {
             s.answer({{"state", "other"}, {"msg", "why"}});
         },
         "save", "other", "p|", 0, 1},
        {"network error", [](FakeGameServer& s) { s.fail_with_500(), s.fail_with_500(); }, "readone", "netError", "", 0,
         2},
        {"not json", [](FakeGameServer& s) { s.reply_not_json(); }, "readone", "jsonError", "", 0, 1},
        {"not json on save", [](FakeGameServer& s) { s.answer("just text"); }, "save", "jsonError", "p|", 0, 1},
        {"no state", [](FakeGameServer& s) { s.reply_without_state(), s.reply_without_state(); }, "readone", "", "", 0,
         2},
        {"no state on save", [](FakeGameServer& s) { s.reply_without_state(); }, "save", "", "p|", 0, 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The network error case uses up the retry budget, which belongs to the component and not
        // to one request, so it is filled up before each case.
        web->retryTimes = 2;
        size_t before = server->request_count();
        c.script(*server);
        Outcome out = send(c.type, "{}", "p|");
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.state, c.state);
        EXPECT_EQ(out.msg, c.msg);
        EXPECT_EQ(out.cid, c.cid);
        EXPECT_EQ(out.param, "p|");
        // Each script prepares as many answers as there are attempts; one left over would be given
        // to the next case.
        EXPECT_EQ(server->request_count() - before, c.attempts);
        EXPECT_EQ(out.data.is_null(), c.state != "ok") << "data comes only with ok";
    }
}

TEST_F(Sync, TheRetryBudgetIsSharedUntilAReplyReads)
{
    // Two failures use up the budget of two: the first request and its repeat.
    server->fail_with_500();
    server->fail_with_500();
    EXPECT_EQ(send("readone", "1").state, "netError");
    server->fail_with_500();
    size_t before = server->request_count();
    EXPECT_EQ(send("readone", "1").state, "netError");
    EXPECT_EQ(server->request_count() - before, 1u) << "once unreachable, a request is sent only once";

    // An answer of "nodata" is still a reply that reads, so it is enough to restore the budget.
    // The next failure is followed by a repeat again, which makes two requests.
    EXPECT_EQ(send("readone", "1").state, "nodata"); // a reply that reads restores the budget
    server->fail_with_500();
    before = server->request_count();
    send("readone", "1");
    EXPECT_EQ(server->request_count() - before, 2u);
}

TEST_F(Sync, KeysTheServerRefusedGoOutWithTheNextPass)
{
    auto his = DB::inst->getOneHistory(12, "v", false);
    his->progress = 10.0f;
    DB::inst->saveHistory(false);
    // The batch also holds user_0 from the start. Only the refused key may come back, so the user
    // is not sent a second time.
    server->refuse_keys({"history_12"});
    upload_and_wait();
    EXPECT_EQ(DB::inst->QueueKeys(), std::vector<std::string>{"history_12"});
    EXPECT_FALSE(server->stored("history_12"));

    server->refuse_keys({});
    // No save pass runs in between: the queue alone carries the refused record to the next upload.
    upload_and_wait();
    EXPECT_TRUE(DB::inst->QueueKeys().empty());
    EXPECT_TRUE(server->stored("history_12"));
}

TEST_F(Sync, ABatchLostOnTheNetworkGoesBackIntoTheQueue)
{
    server->set_refusing(true);
    // SetUp has left user_0 in the queue, which is the whole batch here.
    web->start_step(DB::inst->saveToWeb());
    EXPECT_TRUE(DB::inst->QueueKeys().empty()) << "the queue empties when a batch is sent";
    ASSERT_TRUE(pump([&] { return !DB::inst->QueueKeys().empty(); }));
    // Counted on the client's side, since a server that turns requests away is no measure of how
    // many were sent.
    EXPECT_EQ(web->requestsSent(), 2) << "sent, and once more after a second";
    EXPECT_EQ(DB::inst->QueueKeys(), std::vector<std::string>{"user_0"});

    server->set_refusing(false);
    // Both failed attempts came off the shared budget, so it is restored by hand.
    web->retryTimes = 2;
    upload_and_wait();
    EXPECT_TRUE(DB::inst->QueueKeys().empty());
    EXPECT_TRUE(server->stored("user_0"));
}

TEST_F(Sync, NothingHangsWhenTheServerNeverAnswers)
{
    // Short enough for two time-outs to fit easily into the 30 seconds that send waits.
    web->timeOutSec = 0.3;
    server->never_reply();
    // One unanswered request for the first attempt and one for its repeat.
    server->never_reply();
    Outcome out = send("readone", "5"); // fails when the reply does not come within the pump's time-out
    EXPECT_EQ(out.state, "netError");
    server->release();

    // The time-outs used up the budget like any other network failure.
    web->retryTimes = 2;
    web->timeOutSec = 15; // a reply that comes, however loaded the machine
    EXPECT_EQ(send("readone", "5").state, "nodata") << "the queue still works";
}

TEST_F(Sync, LoginSyncStepsUploadAndDownloadOnePicture)
{
    auto his = DB::inst->getOneHistory(77, "v3", false);
    his->history = std::vector<int>{3, 1, 2};
    his->progress = 30.0f;
    his->love = 1;
    int sent = web->requestsSent();
    web->start_step(DB::inst->saveOneHis(77));
    // Each finished step raises this counter by one, so 1 stands for the upload and 2 for the
    // download below.
    ASSERT_TRUE(pump([&] { return seams.startNetLoad == 1; }));
    EXPECT_EQ(web->requestsSent(), sent + 1);
    ASSERT_TRUE(server->stored("history_77"));

    // A fresh store downloads it: the server sends the blocks as a quoted text.
    DB::inst->historyTmp.clear();
    DB::inst->hislist.hlist.clear();
    web->start_step(DB::inst->readOneHis(77));
    ASSERT_TRUE(pump([&] { return seams.startNetLoad == 2; }));
    // Looked up afresh, because the earlier pointer still refers to the record that was dropped
    // from the store.
    auto back = DB::inst->historyTmp.at(77);
    EXPECT_EQ(back->history.get(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(DB::inst->getMbprogress(77), 30.0f);
    // The love mark of the downloaded record is also entered in the user's own list, so the two
    // agree after a login on a fresh store.
    EXPECT_EQ(UserData::inst->LoveTemplateList.get(), std::vector<int>{77});
    // Queuing it would send the same record straight back to the server.
    EXPECT_FALSE(DB::inst->IsQueued("history_77")) << "a downloaded record is written, not queued";
    EXPECT_FALSE(file_bytes("history_77").empty());

    // The server holds no picture 78. The step must end with a reported error that carries the id,
    // not leave the login waiting.
    web->start_step(DB::inst->readOneHis(78));
    ASSERT_TRUE(pump([&] { return !seams.netLoadErrors.empty(); }));
    EXPECT_EQ(seams.netLoadErrors[0], std::make_pair(2, 78));
}

} // namespace
