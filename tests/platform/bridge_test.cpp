#include "app/CPlayerSound.h"
#include "app/Language.h"
#include "app/OnlyOnce.h"
#include "engine/core/Log.h"
#include "platform/CVornel.h"
#include "tests/platform/PlatformKit.h"

#include <gtest/gtest.h>

namespace {

using cbn_test::FakeAndroid;

// Puts the advertisement component and the bridge on one object, as messages find their receiver
// by the object's name. Renaming that object would leave the deliver calls below without a target.
class Bridge : public platform_test::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // The language table is static and outlives the test, so it is copied here, cut down to
        // the three texts the cases expect, and put back in TearDown.
        saved_lang = Language::langXML;
        Language::langXML = {{1028, "存储权限"}, {1029, "请在设置中打开"}, {1124, "保存成功"}};
        object = engine::GameObject::create("AdsManager");
        object->add_component<RMSDK::AdsManager>();
        bridge = object->add_component<CVornel>();
        // One frame lets both components start before a test body runs; the advertising id case
        // relies on the bridge having assigned its handler by then.
        frames(1);
    }
    void TearDown() override
    {
        Language::langXML = saved_lang;
        PlatformFixture::TearDown();
    }

    // The user interface and the painting engine as the bridge sees them, recording what they
    // are asked.
    void with_interface() { upper.present = true; }

    void focus(bool focused) { engine->notify_focus(focused); }

    std::unordered_map<int, std::string> saved_lang;
    engine::GameObject* object = nullptr;
    CVornel* bridge = nullptr;
    // A reference to the recorder's own list, not a copy: entries show up here as they are made,
    // and ui.clear() empties the recorder itself.
    std::vector<std::string>& ui = upper.calls;
};

TEST_F(Bridge, ComesUpAsTheInstanceWithTheActivityAndARecordStore)
{
    EXPECT_EQ(CVornel::inst.get(), bridge);
    EXPECT_FALSE(bridge->AndroidMain.is_null());
    EXPECT_TRUE(DB::inst != nullptr);
}

TEST_F(Bridge, CallsTheActivityWithItsArguments)
{
    // The arguments change order on the way: the receiving object and callback name stay in front,
    // the application context is put in before the path, and Video arrives as the number 1.
    bridge->SaveMedia("AdsManager", "SaveMediaOK", "/tmp/a.png", RMSDK::MediaType::Video);
    bridge->StartWeb("https://fb/index.html?cid=1", "feedback");
    bridge->SchedulePush(R"({"group_name":"g"})");
    EXPECT_TRUE(bridge->showStore());
    fake->answer("getWebLinkData", "cbn://x?stype=1");
    fake->answer("checkStore", "com.store.a");
    EXPECT_EQ(bridge->deepLink(), "cbn://x?stype=1");
    EXPECT_EQ(bridge->checkStore("com.store.a;com.store.b"), "com.store.a");
    EXPECT_EQ(fake->calls_to("saveToAlbum").at(0).str(),
              "saveToAlbum(AdsManager, SaveMediaOK, <com.vornel.host.AppContext#2>, /tmp/a.png, 1)");
    EXPECT_EQ(fake->calls_to("startWeb").at(0).str(), "startWeb(https://fb/index.html?cid=1, feedback)");
    EXPECT_EQ(fake->calls_to("scheduleNotificationByRandomGroup").at(0).arg_text(0), R"({"group_name":"g"})");
    EXPECT_EQ(fake->count("startStoreReview"), 1);
}

TEST_F(Bridge, WithoutTheActivityCallsGiveTheirDefaults)
{
    bridge->AndroidMain = {};
    EXPECT_FALSE(bridge->showStore());
    EXPECT_EQ(bridge->deepLink(), "");
    EXPECT_EQ(bridge->checkStore("x"), "");
    // The result tells only that the store was not refused. It is true here although no activity
    // exists and no startShop call is recorded.
    EXPECT_TRUE(bridge->startShop("com.store.a"));
    bridge->StartWeb("https://x", "feedback");
    EXPECT_EQ(fake->count("startWeb") + fake->count("startShop"), 0);
}

// The channel is read from the user record, so the records have to exist first. With douyin an
// empty store is turned down before the activity is called; with huawei the same empty text is
// passed on.
TEST_F(Bridge, StartShopRefusesAnEmptyStoreOnlyForDouyin)
{
    make_records();
    DB::inst->user->channel = "douyin";
    EXPECT_FALSE(bridge->startShop(""));
    EXPECT_EQ(fake->count("startShop"), 0);
    EXPECT_TRUE(bridge->startShop("com.ss.store"));
    DB::inst->user->channel = "huawei";
    EXPECT_TRUE(bridge->startShop(""));
    EXPECT_EQ(fake->calls_to("startShop").size(), 2u);
    EXPECT_EQ(fake->calls_to("startShop").back().arg_text(0), "");
}

// An empty answer is not kept, a non-empty one is. Four calls therefore make three requests: two
// answered with nothing, one with oppo, and the fourth served from the stored name.
TEST_F(Bridge, ChannelNameIsAskedUntilItIsKnown)
{
    fake->answer("getChannelName", "");
    EXPECT_EQ(bridge->GetChannelName(), "");
    EXPECT_EQ(bridge->GetChannelName(), "");
    fake->answer("getChannelName", "oppo");
    EXPECT_EQ(bridge->GetChannelName(), "oppo");
    EXPECT_EQ(bridge->GetChannelName(), "oppo");
    EXPECT_EQ(fake->count("getChannelName"), 3);
    EXPECT_EQ(fake->calls_to("getChannelName").at(0).arg_text(1), "CHANNEL_NAME");
}

TEST_F(Bridge, JoinsTheQQGroupOnlyWithANumber)
{
    auto* loader = engine::GameObject::create("loader")->add_component<XMLRoot>();
    loader->config = std::make_unique<configJson>();
    XMLRoot::inst = loader;
    // A code without a number is not enough: the qq entry decides whether the call is made, while
    // the code is what gets passed.
    loader->config->qqgroup = {{"code", "k123"}};
    bridge->joinQQGroup();
    EXPECT_EQ(fake->count("joinQQGroup"), 0);
    loader->config->qqgroup = {{"qq", 123456}, {"code", "k123"}};
    bridge->joinQQGroup();
    EXPECT_EQ(fake->calls_to("joinQQGroup").at(0).str(), "joinQQGroup(k123)");
}

// Walks one request through its steps: 1 while an answer is awaited, 3 after coming back still
// refused, 2 once granted and resumed. The type says which save waits and returns to 0 when it has
// been resumed.
TEST_F(Bridge, StoragePermissionFlow)
{
    with_interface();
    auto const permission = CVornel::kStoragePermission;

    // Refused: the save waits and the system asks.
    EXPECT_FALSE(bridge->CheckStoragePermission(3));
    EXPECT_EQ(bridge->nStorageStep, 1);
    EXPECT_EQ(fake->permission_requests(permission), 1);
    // A second save while the dialog is up: only the latest resumes.
    EXPECT_FALSE(bridge->CheckStoragePermission(4));
    EXPECT_EQ(bridge->nStorageType, 4);
    // Back with the permission still refused.
    focus(true);
    EXPECT_EQ(bridge->nStorageStep, 3);
    EXPECT_TRUE(ui.empty());
    focus(true); // nothing waits now
    EXPECT_EQ(bridge->nStorageStep, 3);

    // Refused before: the settings tip comes first, then the system asks again.
    EXPECT_FALSE(bridge->CheckStoragePermission(5));
    // The list was empty until now, so the tip comes from this third request, made while the step
    // was 3. The two earlier requests asked the system without a tip.
    EXPECT_EQ(ui, (std::vector<std::string>{"tip 存储权限 请在设置中打开"}));
    EXPECT_EQ(bridge->nStorageStep, 1);
    EXPECT_EQ(fake->permission_requests(permission), 3);

    // Granted in the settings page: on return the tip closes and the save resumes, once.
    fake->set_permission(permission, true);
    // Losing focus must not count as an answer; the step stays at 1 until focus comes back.
    focus(false);
    EXPECT_EQ(bridge->nStorageStep, 1);
    focus(true);
    EXPECT_EQ(ui, (std::vector<std::string>{"tip 存储权限 请在设置中打开", "tip closed", "save 5"}));
    EXPECT_EQ(bridge->nStorageStep, 2);
    EXPECT_EQ(bridge->nStorageType, 0);
    focus(true);
    // A further return finds nothing waiting, so the list keeps its three entries and save 5 is
    // not repeated.
    EXPECT_EQ(ui.size(), 3u);

    // Granted now: the caller saves at once.
    EXPECT_TRUE(bridge->CheckStoragePermission(2));
    EXPECT_EQ(fake->permission_requests(permission), 3);
}

TEST_F(Bridge, EachWaitingSaveResumesItsOwnWay)
{
    with_interface();
    for (int type : {2, 3, 4, 5}) {
        // The grant from the previous round would let the next check pass at once, so it is
        // withdrawn before each type. Entries pile up over the rounds, which is why only the last
        // one is compared.
        fake->set_permission(CVornel::kStoragePermission, false);
        EXPECT_FALSE(bridge->CheckStoragePermission(type));
        fake->set_permission(CVornel::kStoragePermission, true);
        focus(true);
        EXPECT_EQ(ui.back(), "save " + std::to_string(type));
    }
}

// Each row gives a message, the interface calls it must cause and the number of hub events. A
// module id may be text or a number, so "mb12" and 12 both arrive as text. Missing fields, unknown
// actions and malformed JSON cause nothing, and neither does the word action inside a quoted
// value.
TEST_F(Bridge, WebViewMessages)
{
    with_interface();
    auto* analytics = make_analytics();
    (void)analytics;

    struct Case {
        char const* message;
        std::vector<std::string> ui;
        int events; // hub events sent
    };
    Case const cases[] = {
        {R"({"action":"doPaint","data":{"module_id":"mb12"}})", {"paint mb12 wsq community"}, 0},
        {R"({"action":"doPaint","data":{"module_id":12}})", {"paint 12 wsq community"}, 0},
        {R"({"action":"doPaint","data":{}})", {}, 0},
        {R"({"action":"userLogin","data":{"router":"/me"}})", {"login /me"}, 1},
        {R"({"action":"share"})", {}, 1},
        {R"({"action":"close","data":{"name":"community"}})", {}, 1},
        {R"({"action":"close","data":{}})", {}, 0},
        {R"({'action':'share'})", {}, 0},
        {R"({"action":"share")", {}, 0},
        {R"({"data":{},"x":"\"action\""})", {}, 0},
        {R"({"action":"dance"})", {}, 0},
        {"", {}, 0},
    };
    for (auto const& c : cases) {
        ui.clear();
        fake->clear_calls();
        // Delivery succeeds for the malformed rows too: the handler receives them and ignores
        // them, so a failure here would mean the receiver is missing.
        ASSERT_TRUE(FakeAndroid::deliver("AdsManager", "ReceiveMsg", c.message));
        EXPECT_EQ(ui, c.ui) << c.message;
        EXPECT_EQ(fake->count("logThinkingDataEvent"), c.events) << c.message;
    }
    fake->clear_calls();
    FakeAndroid::deliver("AdsManager", "ReceiveMsg", R"({"action":"close","data":{"name":"x"}})");
    // The value of name does not matter for the event: x gives the same CommunityOut report that
    // any present name may cause.
    EXPECT_EQ(fake->calls_to("logThinkingDataEvent").at(0).arg_text(0), "CommunityOut");
}

TEST_F(Bridge, MessagesBeforeTheInterfaceAreDropped)
{
    // No interface, no painting engine: nothing is called and nothing breaks.
    FakeAndroid::deliver("AdsManager", "SaveMediaOK");
    FakeAndroid::deliver("AdsManager", "LoginSucceeded", "pt-code");
    FakeAndroid::deliver("AdsManager", "ReceiveMsg", R"({"action":"doPaint","data":{"module_id":"mb1"}})");
    FakeAndroid::deliver("AdsManager", "ReceiveMsg", R"({"action":"userLogin","data":{"router":"/"}})");
    for (char const* quiet : {"dologin", "closeLoading", "InitAdsTime", "ShowGDPRDialog", "ReachabilityCallback"})
        EXPECT_TRUE(FakeAndroid::deliver("AdsManager", quiet, "x")) << quiet;

    with_interface();
    FakeAndroid::deliver("AdsManager", "SaveMediaOK");
    FakeAndroid::deliver("AdsManager", "LoginSucceeded", "pt-code");
    FakeAndroid::deliver("AdsManager", "LoginFailed", "1006");
    // Exactly three entries: messages that came before the interface existed are dropped, not
    // queued. A failed login passes its code in both places, a successful one passes ok and the
    // login code.
    EXPECT_EQ(ui, (std::vector<std::string>{"toast 保存成功", "commlogin ok pt-code", "commlogin 1006 1006"}));
}

// Typed text and login codes are personal data. The search is for substrings, so a log line that
// merely contains one of them among other words fails as well.
TEST_F(Bridge, TypedTextAndLoginCodesNeverReachTheLog)
{
    engine::Log::set_verbose(false);
    FakeAndroid::deliver("AdsManager", "OnkeyEventTextChange", "110101199003077777");
    FakeAndroid::deliver("AdsManager", "LoginSucceeded", "secret-login-code");
    for (auto const& line : engine::Log::errors()) {
        EXPECT_EQ(line.find("110101199003077777"), std::string::npos);
        EXPECT_EQ(line.find("secret-login-code"), std::string::npos);
    }
}

TEST_F(Bridge, TheAdvertisingIdHandlerOfTheRootIsKept)
{
    // The root subscribes before the bridge assigns; both run, the bridge's first.
    std::vector<std::string> got;
    RMSDK::AdsManager::onGetAdvertismentID.add([&](std::string const& id) { got.push_back("root " + id); });
    auto* second = engine::GameObject::create("Other")->add_component<CVornel>();
    // The first bridge assigned its handler during SetUp, and this frame makes the second one
    // assign over it. The root's handler, added in between, must survive and run once.
    frames(1); // the second bridge starts and assigns again
    FakeAndroid::deliver("AdsManager", "GetIDCallback", "oaid-1");
    EXPECT_EQ(got, (std::vector<std::string>{"root oaid-1"}));
    EXPECT_TRUE(engine::Log::has_error_containing("获取到的广告idoaid-1"));
    // A second bridge that starts later does not take over the instance.
    EXPECT_EQ(CVornel::inst.get(), bridge);
    (void)second;
}

// Show requests stop in the bridge and the interstitial reports false, while hiding a banner is
// still passed on to the Android side.
TEST_F(Bridge, BannersAndInterstitialsShowNothing)
{
    bridge->OnShowBanner();
    EXPECT_FALSE(bridge->OnShowInterstitial(3));
    bridge->OnHideBanner();
    EXPECT_EQ(fake->count("hideBanner"), 1);
    EXPECT_EQ(fake->count("showInterstitial") + fake->count("showBanner"), 0);
}

TEST_F(Bridge, TheSoundPlayerVibratesThroughTheAndroidSideWhenAllowed)
{
    make_records();
    auto* player = engine::GameObject::create("player")->add_component<CPlayerSound>();
    player->vibrate(30);
    // Vibration is allowed in fresh records; after this setting becomes 0 the second request must
    // not leave the player, so one call is expected from two.
    UserData::inst->setupVibrate = 0;
    player->vibrate(30);
    auto calls = fake->calls_to("vibrator");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].str(), "vibrator(<com.vornel.host.AppContext#2>, 30)");
}

// Attribution milestones: each once per install, also across runs.
class Attribution : public platform_test::PlatformFixture {};

TEST_F(Attribution, MilestonesAreSentOncePerInstallAcrossRuns)
{
    // One program run without any frames: adding the bridge is enough to create the record store,
    // initDB loads the state, and the save at the end is what lets the next run know which
    // milestones are done.
    auto run = [&] {
        auto* object = engine::GameObject::create("AdsManager");
        object->add_component<RMSDK::AdsManager>();
        auto* bridge = object->add_component<CVornel>(); // makes a new record store
        DB::inst->initDB();
        bridge->firstEnterMb();
        bridge->firstEnterMb();
        bridge->firstShowUIMain();
        UserData::saveuserData("update");
    };
    run();
    // Three milestone calls give two events, because the repeated firstEnterMb is swallowed. Each
    // event goes out twice under different names, once for attribution and once for tracking.
    EXPECT_EQ(fake->count("logAdjustEvent"), 2);
    EXPECT_EQ(fake->calls_to("logAdjustEvent").at(0).arg_text(0), "n8ck2r");
    EXPECT_EQ(fake->calls_to("setTrackingEvent").at(0).arg_text(0), "event_2");
    EXPECT_EQ(fake->calls_to("logAdjustEvent").at(1).arg_text(0), "q1zm6v");
    EXPECT_EQ(fake->calls_to("setTrackingEvent").at(1).arg_text(0), "event_11");

    // The next run reads the user state back from its file.
    engine->destroy_all();
    // The old engine is released before the new one is built; a plain assignment would construct
    // the second while the first still exists. The records are dropped too, so the flags can only
    // come from the file.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    DB::inst.reset();
    UserData::inst.reset();
    fake->clear_calls();
    run();
    EXPECT_EQ(fake->count("logAdjustEvent"), 0);
    EXPECT_TRUE(OnlyOnce::get(OnlyOnceKey::firstPMVEnter));
    EXPECT_FALSE(OnlyOnce::get(OnlyOnceKey::firstPMVComplete));

    // This milestone was reached in neither run, so its token still goes out, followed by one
    // token for each of the two splash requests.
    CVornel::inst->firstOverMb();
    CVornel::inst->LoadSplash(); // not once: every splash request
    CVornel::inst->LoadSplash();
    std::vector<std::string> tokens;
    for (auto const& c : fake->calls_to("logAdjustEvent"))
        tokens.push_back(c.arg_text(0));
    EXPECT_EQ(tokens, (std::vector<std::string>{"y5lb9s", "t3xa5g", "t3xa5g"}));
}

} // namespace
