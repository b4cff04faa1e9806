// The login window against a recording Android side and a fake game server on loopback: the
// answers of WeChat and QQ, the login request, the adopted account and the one-at-a-time sync
// that follows, with its status line in the profile header.

#include "tests/screens/ScreensFixture.h"

#include "app/UITextHint.h"
#include "app/globalData.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"
#include "screens/MyUserInfo.h"
#include "screens/UILogin.h"
#include "tests/support/FakeAndroid.h"
#include "tests/support/FakeGameServer.h"

#include "engine/android/Android.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"

#include "engine/android/DesktopAndroid.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

// Runs a whole login without a phone: a tap is recorded by the fake Android side, the test plays
// the answer of WeChat or QQ, the window then asks the local game server, and an accepted account
// starts the sync. The header is created too, because it shows the state of that sync and takes
// the tap that retries it.
class LoginWindowTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        fake = FakeAndroid::install();
        // The server gets the client's salt so that it can check the signatures of the requests.
        server = std::make_unique<FakeGameServer>(CWebRequest::Salt());
        globalData::setWebUrl(server->base_url());
        auto* managers = engine::GameObject::create("managers");
        managers->add_component<CWebRequest>();
        managers->add_component<CAnalytics>();
        // Short texts that tell the hints apart. The two placeholders of 1122 take the current
        // step and the total, as in "sync 1/3".
        for (auto [id, text] : std::initializer_list<std::pair<int, char const*>>{{1122, "sync {0}/{1}"},
                                                                                  {1124, "saved"},
                                                                                  {1133, "failed"},
                                                                                  {1123, "t1123"},
                                                                                  {1128, "t1128"},
                                                                                  {1129, "t1129"},
                                                                                  {1144, "t1144"},
                                                                                  {1224, "t1224"}})
            Language::langXML[id] = text;
        start_main();
        // Uploads are on by default here; the last test turns them off.
        DB::inst->isOpenSaveWeb = true;
        // Differs from the id the server gives, so that adopting the account is visible.
        DB::inst->user->uid = "local-uid";
        login = UILogin::Create(ui->game_object());
        ui->uiLogin = login;
        header = MyUserInfo::Create(ui->myScrollView->game_object());
        header->InitMyUserInfo();
        // Collects the addresses and opens no browser. It captures this fixture, so TearDown has
        // to clear it.
        engine::android::web_page_opener = [this](std::string const& url) { opened.push_back(url); };
    }
    void TearDown() override
    {
        // The server object itself is destroyed last, after the scene and the Android side, so it
        // outlives the objects that send to it.
        server->release();
        engine::android::web_page_opener = nullptr;
        globalData::setWebUrl("");
        ScreensFixture::TearDown();
        engine::android::Android::uninstall();
        server.reset();
    }

    // Runs frames until the condition holds. The limit is in real seconds, since the replies come
    // over a socket and not by game time.
    bool pump(std::function<bool()> done, double real_seconds = 30)
    {
        return pump_until([this] { frames(1); }, std::move(done), real_seconds);
    }

    std::string hint_text() const { return ui->uiTextHint->centerTxt->text(); }
    bool cover() const { return ui->loadUI->active_self(); }

    // The reasons of the login events sent so far.
    std::vector<int> reasons() const
    {
        std::vector<int> out;
        for (auto const& c : fake->calls_to("logThinkingDataEvent"))
            if (c.arg_text(0) == "WeChatLogin")
                out.push_back(json::parse(c.arg_text(1))["reason"].get<int>());
        return out;
    }

    // Wraps login data as the server sends it: the outer fields are plain JSON, while "data" is
    // the inner JSON written out as text and then encoded.
    static json login_reply(json data)
    {
        return {{"state", "ok"}, {"cid", 99}, {"msg", ""}, {"data", FakeGameServer::encode_data(data.dump())}};
    }

    FakeAndroid* fake = nullptr;
    std::unique_ptr<FakeGameServer> server;
    UILogin* login = nullptr;
    MyUserInfo* header = nullptr;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(LoginWindowTest, AWeChatLoginAdoptsTheAccountAndSyncsOneRecordAtATime)
{
    // Locally there are pictures 5 at 50 and 6 at 30; the server has 5, 7 and 8. Picture 5 is
    // equal on both sides, so three records have to move: 6 up, then 7 and 8 down.
    DB::inst->hislist.hlist = {{5, 50.0f}, {6, 30.0f}};
    server->store("history_7", {{"mbid", 7}, {"progress", 1000}, {"history", json::array({1, 2})}});
    // Marked as deleted on the server, so it has to arrive here as -1 whatever its progress says.
    server->store("history_8", {{"mbid", 8}, {"progress", 2000}, {"isdel", 1}});

    login->ShowMain("");
    EXPECT_TRUE(login->game_object()->active_self());
    EXPECT_EQ(login->text1->text(), "t1224");
    login->wxBtn->on_click().invoke();
    EXPECT_EQ(login->loginType, "weixin");
    EXPECT_EQ(fake->count("WechatLogin"), 1);
    EXPECT_TRUE(cover());

    // The nickname is encoded once more inside the data. The history gives only the progress for
    // each picture, in hundredths: 5000 equals the local 50, so picture 5 needs no transfer.
    json data{{"cid", "99"},
              {"uid", "server-uid"},
              {"opendb", {{"openid", "o-1"}, {"Nickname", FakeGameServer::encode_data("Mia")}, {"unionid", "u-9"}}},
              {"user", {{"cid", 99}, {"uid", "server-uid"}, {"tstimes", 12}}},
              {"history", {{"5", 5000}, {"7", 1000}, {"8", 2000}}}};
    // The answer is queued first, because wxLogin() sends the request.
    server->answer(login_reply(data));
    // A "msg" of "1" is WeChat's success, and "data" is the code that is passed on to the server.
    login->wxLogin(R"({"msg":"1","data":"secret-code"})");
    EXPECT_EQ(login->qqdata, "secret-code");

    // Notes the status line each time it changes. The wait ends when picture 8, the last download,
    // is in the history and no request is open.
    std::vector<std::string> status;
    ASSERT_TRUE(pump([&] {
        std::string s = header->dataTime->text();
        if (status.empty() || status.back() != s)
            status.push_back(s);
        return DB::inst->hislist.hlist.count(8) > 0 && engine::HttpClient::instance().pending() == 0;
    }));
    frames(3);

    auto requests = server->requests();
    // The entries are read by index below, so fewer than four ends the test here.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[0].type, "wxlogin");
    EXPECT_EQ(requests[0].payload, "secret-code");
    EXPECT_TRUE(requests[0].signature_ok);
    // The upload comes before the downloads, and each request is for one record.
    EXPECT_EQ(requests[1].type, "saveone");
    EXPECT_EQ(requests[2].type, "readone");
    EXPECT_EQ(requests[2].payload, "7");
    EXPECT_EQ(requests[3].payload, "8");
    // The upload went under the adopted account.
    EXPECT_EQ(requests[1].uid, "server-uid");
    EXPECT_TRUE(server->stored("history_6").has_value());

    EXPECT_FALSE(login->game_object()->active_self());
    EXPECT_FALSE(cover());
    EXPECT_TRUE(login->qqdata.empty()) << "the code is not kept once the server answered";
    EXPECT_EQ(DB::inst->user->uid, "server-uid");
    EXPECT_EQ(DB::inst->user->tstimes.get(), 12);
    EXPECT_EQ(UserData::inst->OpenDB->loginType, "weixin");
    // Progress is sent in hundredths of a percent: 1000 becomes 10. Picture 8 gets -1 and not 20
    // because it is deleted.
    EXPECT_EQ(DB::inst->hislist.hlist[7], 10.0f);
    EXPECT_EQ(DB::inst->hislist.hlist[8], -1.0f);
    // The first "saved" is the idle state before the sync. The third step ends in "saved", and
    // "sync 3/3" is not shown.
    EXPECT_EQ(status, (std::vector<std::string>{"saved", "sync 1/3", "sync 2/3", "saved"}));
    // 1 is sent with the tap. A failure on the Android side follows it directly with a negative
    // reason, so 2 and 3 belong to the steps after a code has arrived.
    EXPECT_EQ(reasons(), (std::vector<int>{1, 2, 3}));
    // The login's properties, among the others the sync sends (such as the unfinished count).
    auto props = fake->calls_to("setThinkingDataUserProperty");
    std::erase_if(props, [](auto const& call) { return call.arg_text(0).find("loginType") == std::string::npos; });
    ASSERT_FALSE(props.empty());
    EXPECT_EQ(
        json::parse(props.back().arg_text(0)),
        json::parse(R"({"openid":"o-1","Province":"","City":"","Gender":"","unionid":"u-9","loginType":"weixin"})"));
    // The header shows the player now.
    EXPECT_TRUE(header->userInfo->active_self());
    EXPECT_EQ(header->userName->text(), "Mia");
}

TEST_F(LoginWindowTest, AndroidSideFailuresShowTheirHintsAndKeepTheWindow)
{
    // WeChat reports by "msg", QQ by its state and code. An answer that is no JSON gets the same
    // hint and reason as WeChat's -2. QQ's -1 and 1001 are treated alike, and an unknown state
    // such as 42 ends in the general reason -7.
    struct Case {
        bool wechat;
        std::string state; // the WeChat msg, or the QQ state
        std::string code;
        char const* hint;
        int reason;
    } const cases[] = {
        {true, "-1", "", "t1129", -1},
        {true, "-3", "", "t1128", -3},
        {true, "-2", "", "t1123", -7},
        {true, "garbage{", "", "t1123", -7},
        {false, "-1", "-1", "t1129", -1},
        {false, "1001", "1001", "t1129", -1},
        {false, "1006", "1006", "t1128", -3},
        {false, "42", "42", "t1128", -7},
        // A success whose code lacks "pt" is no success.
        {false, "ok", "abc", "t1128", -7},
    };
    login->ShowMain("");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.state + " " + c.code);
        // The calls are cleared each round, so the list of reasons starts again with the 1 of this
        // tap.
        fake->clear_calls();
        (c.wechat ? login->wxBtn : login->qqBtn)->on_click().invoke();
        // Must be up before the answer, or the check that the answer lowers it would prove
        // nothing.
        ASSERT_TRUE(cover());
        if (c.wechat)
            login->wxLogin(c.state == "garbage{" ? c.state : R"({"msg":")" + c.state + R"("})");
        else
            engine::seam<MainInterface>()->commlogin(c.state, c.code);
        EXPECT_FALSE(cover());
        EXPECT_EQ(hint_text(), c.hint);
        EXPECT_EQ(reasons(), (std::vector<int>{1, c.reason}));
        EXPECT_TRUE(login->game_object()->active_self());
        EXPECT_TRUE(login->qqdata.empty());
    }
    // None of these cases got a code it could use, so the server was not asked at all.
    EXPECT_EQ(server->request_count(), 0u);
}

TEST_F(LoginWindowTest, ServerFailuresChangeNothing)
{
    // The upload list starts empty while the history holds a picture, so a sync begun by mistake
    // could show as an entry in the list.
    UserData::inst->Local2Www = std::vector<int>{};
    DB::inst->hislist.hlist = {{5, 50.0f}};
    auto before = DB::inst->user;
    login->ShowMain("");

    // A refusal, a reply with "ok" and no data, and data that is no login data.
    std::vector<json> replies{{{"state", "err"}, {"msg", "refused"}},
                              {{"state", "ok"}, {"cid", 1}, {"msg", ""}},
                              {{"state", "ok"}, {"cid", 1}, {"msg", ""}, {"data", FakeGameServer::encode_data("[1]")}}};
    // Data that decodes to an array is dropped without a hint; the two other replies show the same
    // one.
    std::vector<std::string> hints{"t1144", "t1144", ""};
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(i);
        // Emptied so that the hint of the round before cannot pass for this one's.
        ui->uiTextHint->centerTxt->set_text("");
        server->answer(replies[i]);
        login->qqBtn->on_click().invoke();
        // QQ's success needs the state "ok" and a code containing "pt". Only then is the request
        // sent, so these failures come from the server.
        engine::seam<MainInterface>()->commlogin("ok", "pt-code");
        // The cover goes down once the reply has been handled, so this is the sign to start
        // checking.
        ASSERT_TRUE(pump([&] { return !cover(); }));
        EXPECT_EQ(hint_text(), hints[i]);
        EXPECT_TRUE(login->game_object()->active_self());
        EXPECT_EQ(DB::inst->user, before);
        EXPECT_TRUE(UserData::inst->OpenDB->openid.empty());
        EXPECT_TRUE(UserData::inst->Local2Www->empty());
    }
    // QQ logins go out under this type, WeChat logins as "wxlogin".
    EXPECT_EQ(server->requests().back().type, "commlogin");
    EXPECT_EQ(reasons().back(), 3);
}

TEST_F(LoginWindowTest, AFailedStepWaitsForATapOnTheStatusLine)
{
    // Two downloads are waiting, and only the second is known to the server so far.
    UserData::inst->Www2Local = std::vector<int>{42, 43};
    server->store("history_43", {{"mbid", 43}, {"progress", 5000}});
    // 42 is unknown to the server: its download fails (after the queue's own retry, which the
    // "nodata" answer does not take).
    ui->StartNetLoad();
    ASSERT_TRUE(pump([&] { return header->isError; }));
    EXPECT_EQ(header->dataTime->text(), "failed");
    // The failed picture moves to the end of the list and the sync stops: 43 is still waiting
    // although the server could deliver it.
    EXPECT_EQ(UserData::inst->Www2Local.get(), (std::vector<int>{43, 42}));

    server->store("history_42", {{"mbid", 42}, {"progress", 100}});
    // The tap resumes with 43 and then takes 42, which the server now has.
    header->OnDataTime();
    // An empty list alone is not enough: the last request has to be finished too.
    ASSERT_TRUE(
        pump([&] { return UserData::inst->Www2Local->empty() && engine::HttpClient::instance().pending() == 0; }));
    frames(3);
    EXPECT_FALSE(header->isError);
    EXPECT_TRUE(DB::inst->hislist.hlist.count(42));
    EXPECT_TRUE(DB::inst->hislist.hlist.count(43));
    // Tapping while no error shows does nothing.
    size_t sent = server->request_count();
    header->OnDataTime();
    frames(2);
    EXPECT_EQ(server->request_count(), sent);
}

TEST_F(LoginWindowTest, ThePolicyButtonsOpenTheirPages)
{
    // The buttons put their own paths behind this address, so it has to be set before they are
    // clicked.
    engine::Settings::instance().set("doc_server", "https://docs.example");
    login->ShowMain("");
    login->yinsiBtn->on_click().invoke();
    login->fuwuBtn->on_click().invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://docs.example/second/saviq/Privacy_policy.htm",
                                                "https://docs.example/second/saviq/Server_policy.htm"}));
    // Removed again because the settings outlive this test.
    engine::Settings::instance().set("doc_server", nullptr);
    login->closeBtn->on_click().invoke();
    EXPECT_FALSE(login->game_object()->active_self());
    // The community page's login request opens the window through the platform hook.
    engine::seam<MainInterface>()->ShowLogin("community");
    EXPECT_TRUE(login->game_object()->active_self());
    // Opening the window chooses no provider; the type is set only by tapping one of the login
    // buttons.
    EXPECT_EQ(engine::seam<MainInterface>()->loginType(), "");
}

TEST_F(LoginWindowTest, WithUploadsOffTheSyncKeepsItsPicturesAndSaysSo)
{
    // The upload step fails before anything is sent. As with a failed download, the picture moves
    // to the end of the list, so 5, 6 becomes 6, 5 and no picture is lost.
    DB::inst->isOpenSaveWeb = false;
    UserData::inst->Local2Www = std::vector<int>{5, 6};
    ui->StartNetLoad();
    frames(2);
    EXPECT_EQ(server->request_count(), 0u);
    EXPECT_EQ(UserData::inst->Local2Www.get(), (std::vector<int>{6, 5}));
    EXPECT_TRUE(header->isError);
    EXPECT_EQ(header->dataTime->text(), "failed");
    // A tap on the status line (its button) tries again, with the same outcome.
    header->dataTime->game_object()->get_component<engine::ui::Button>()->on_click().invoke();
    // The second try turns the list round again, back to 5, 6. No frame runs in between, so the
    // failure is settled within the tap itself.
    EXPECT_EQ(UserData::inst->Local2Www.get(), (std::vector<int>{5, 6}));
    EXPECT_TRUE(header->isError);
}
