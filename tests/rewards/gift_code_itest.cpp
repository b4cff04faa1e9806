// Redeeming a gift code with a game server on loopback: the code travels exactly as typed in
// the signed request's data, and the reply decides what the window does.

#include "tests/rewards/RewardsFixture.h"

#include "app/globalData.h"
#include "data/CWebRequest.h"
#include "tests/support/FakeGameServer.h"

#include "engine/net/HttpClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace cbn_test;
using json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

namespace {

class GiftCodeServer : public RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        server = std::make_unique<FakeGameServer>(CWebRequest::Salt());
        globalData::setWebUrl(server->base_url());
        web = engine::GameObject::create("web")->add_component<CWebRequest>();
        engine::Handle<CWebRequest> h(web);
        savedWebRequest = DB::webRequest;
        DB::webRequest = [h] { return h.get(); };
        cdkey->ShowCdKey();
        frames(30);
    }
    void TearDown() override
    {
        server->release();
        DB::webRequest = savedWebRequest;
        globalData::setWebUrl("");
        RewardsFixture::TearDown();
        server.reset();
    }

    // Types the code, confirms and waits for the reply to be handled.
    void redeem(std::string const& code)
    {
        cdkey->cdKey->set_text(code);
        size_t before = server->request_count();
        tap(centre_of(cdkey->btnYes.get()));
        ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return server->request_count() > before; }));
        EXPECT_TRUE(pump_until([this] { frames(1); }, [] { return engine::HttpClient::instance().pending() == 0; }));
        frames(3);
    }

    std::unique_ptr<FakeGameServer> server;
    CWebRequest* web = nullptr;
    std::function<CWebRequest*()> savedWebRequest;
};

TEST_F(GiftCodeServer, TheCodeIsSentAsTypedAndItsGrantsFollow)
{
    // Quotes, ampersands, braces and CJK survive the trip untouched.
    std::string const code = "GIFT-2024 \"甲\"&{x}=1";
    json list = json::array({{{"pkey", "tstimes"}, {"pvalue", "5"}}});
    server->answer({{"state", "ok"}, {"cid", 42}, {"msg", ""}, {"data", FakeGameServer::encode_data(list.dump())}});
    redeem(code);

    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, "docdkey");
    EXPECT_EQ(requests[0].payload, code);
    EXPECT_TRUE(requests[0].signature_ok);

    EXPECT_EQ(queue(), (Strings{"tstimes", "5", "cdkey", "0"}));
    EXPECT_TRUE(notice_open());
    seconds(0.5f);
    EXPECT_FALSE(shown(cdkey));
    // The code is the user's secret: no log line carries it.
    for (auto const& line : engine::Log::errors())
        EXPECT_EQ(line.find("GIFT-2024"), std::string::npos) << line;
}

TEST_F(GiftCodeServer, GrantsOfACodeStillArriveWhenTheWindowWasClosedMeanwhile)
{
    json list = json::array({{{"pkey", "magicnum"}, {"pvalue", "2"}}});
    server->answer({{"state", "ok"}, {"cid", 42}, {"msg", ""}, {"data", FakeGameServer::encode_data(list.dump())}});
    cdkey->cdKey->set_text("LATE");
    tap(centre_of(cdkey->btnYes.get()));
    // Hidden before the reply can be handled: replies come back on a later frame.
    ui->nowWindowType4.clear();
    cdkey->game_object()->set_active(false);
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return !queue().empty(); }));
    EXPECT_EQ(queue(), (Strings{"magicnum", "2", "cdkey", "0"}));
    EXPECT_TRUE(notice_open());
    EXPECT_FALSE(shown(cdkey));
}

TEST_F(GiftCodeServer, AUsedCodeShowsItsTip)
{
    server->answer({{"state", "err"}, {"cid", 42}, {"msg", "used"}});
    redeem("OLD-CODE");
    EXPECT_EQ(cdkey->txtTip->text(), Language::GetLang(1705));
    EXPECT_TRUE(shown(cdkey));
    EXPECT_EQ(ui->nowWindowType4, "UICDKey");
}

TEST_F(GiftCodeServer, AServerErrorAfterTheRetryShowsTheRefusal)
{
    server->fail_with_500();
    server->fail_with_500();
    redeem("ANY");
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return !cdkey->txtTip->text().empty(); }));
    EXPECT_EQ(cdkey->txtTip->text(), Language::GetLang(1703));
    EXPECT_TRUE(queue().empty());
}

} // namespace
