/*
 * Checks the layer between the engine and the Android classes in both directions. Messages
 * delivered to the AdsManager object must turn into raised events, and calls made from C++ must
 * reach the fake Android side with the right name, order and argument types. The events are static
 * and outlive the object that raises them, so handlers have to be cleared by hand. Other cases
 * take away the whole Android side, the hub object or one class, and expect default results
 * instead of a failure.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/RMSDK/AdsManager.h"
#include "platform/RMSDK/Analytics.h"
#include "platform/RMSDK/CommonUtils.h"
#include "tests/support/FakeAndroid.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using RMSDK::AdsManager;

class AdsManagerTest : public cbn_test::FakeAndroidFixture {
protected:
    void SetUp() override
    {
        FakeAndroidFixture::SetUp();
        ads = engine::GameObject::create("AdsManager")->add_component<AdsManager>();
    }
    void TearDown() override
    {
        // Handlers added by the cases capture local variables by reference; left in the static
        // events, they would point at variables that are gone when a later test raises them.
        AdsManager::ClearEvents();
        FakeAndroidFixture::TearDown();
    }
    AdsManager* ads = nullptr;
};

// State texts must match whole and in the same case: the shortened BANNER_IM and the lower-case
// splash_loaded raise nothing. Some events differ in name from their state, as REWARD_CLOSE raises
// onRewardInterrupt.
TEST_F(AdsManagerTest, CallbackStatesRaiseTheirEventsExactly)
{
    struct Case {
        char const* message;
        RMSDK::Event<>* event; // null: nothing is raised
    };
    Case const cases[] = {
        {"SPLASH_REQUEST", &AdsManager::onSplashRequest},
        {"SPLASH_LOADED", &AdsManager::onSplashLoaded},
        {"SPLASH_FAILED", &AdsManager::onSplashLoadedFailed},
        {"SPLASH_IMPRESSION", &AdsManager::onSplashImpression},
        {"BANNER_IMPRESSION", &AdsManager::onBannerImpression},
        {"INTERSTITIAL_CLOSE", &AdsManager::onInterstitialClose},
        {"REWARD_FAILED", &AdsManager::onRewardLoadFialed},
        {"REWARD_CLOSE", &AdsManager::onRewardInterrupt},
        {"REWARD_COMPLETE", &AdsManager::onRewardComplete},
        {"BANNER_IM", nullptr},
        {"splash_loaded", nullptr},
        {"NEED_SHOW_GDPR", nullptr},
        {"", nullptr},
    };
    for (auto const& c : cases) {
        // The handlers of the previous round refer to that round's counter and pointer, so they
        // have to go before new ones are added.
        AdsManager::ClearEvents();
        int raised = 0;
        // Listens to ten events although the table raises nine; onRewardPlayError is there to
        // catch a state that wrongly reaches it.
        RMSDK::Event<>* events[] = {&AdsManager::onSplashRequest,      &AdsManager::onSplashLoaded,
                                    &AdsManager::onSplashLoadedFailed, &AdsManager::onSplashImpression,
                                    &AdsManager::onBannerImpression,   &AdsManager::onInterstitialClose,
                                    &AdsManager::onRewardLoadFialed,   &AdsManager::onRewardInterrupt,
                                    &AdsManager::onRewardComplete,     &AdsManager::onRewardPlayError};
        RMSDK::Event<>* hit = nullptr;
        for (auto* e : events)
            e->add([&raised, &hit, e] {
                // Count and pointer are both needed: the count shows an event raised twice or two
                // events raised together, the pointer shows which one it was.
                ++raised;
                hit = e;
            });
        ASSERT_TRUE(cbn_test::FakeAndroid::deliver("AdsManager", "Callback", c.message));
        EXPECT_EQ(raised, c.event ? 1 : 0) << c.message;
        EXPECT_EQ(hit, c.event) << c.message;
    }
}

TEST_F(AdsManagerTest, InitStateIsSetBeforeItsEventAndFollowsTheLastAnswer)
{
    bool seen = false;
    // Reads the flag from inside the handler, which proves that it was set before the event was
    // raised; a check afterwards could not tell the order.
    AdsManager::onInitAdsSucceed.add([&] { seen = ads->isInitAdsSucceed; });
    // A posted message waits for the next frame, whereas the delivered INIT_FAIL below takes
    // effect at once and turns the flag off again.
    fake->post("AdsManager", "Callback", "INIT_SUCCEED");
    frames(1); // answers arrive on the main thread
    EXPECT_TRUE(seen);
    fake->deliver("AdsManager", "Callback", "INIT_FAIL");
    EXPECT_FALSE(ads->isInitAdsSucceed);
}

TEST_F(AdsManagerTest, CallsTheAggregatorByNameWithTheActivity)
{
    ads->Init();
    ads->LoadSplash(false);
    ads->ShowSplash();
    fake->answer("hasRewardVideo", true);
    EXPECT_TRUE(ads->IsAvailableRewardVideo());
    ads->AgreeGDPR(true);
    std::vector<std::string> seen;
    // Static calls are left out, which leaves the calls on the aggregator object in the order they
    // were made. They carry the activity, except agreeGDPR, which takes only the answer.
    for (auto const& c : fake->calls())
        if (!c.is_static)
            seen.push_back(c.str());
    EXPECT_EQ(seen, (std::vector<std::string>{"initAds(<com.vornel.host.GameActivity#1>)",
                                              "loadSplash(<com.vornel.host.GameActivity#1>, false)",
                                              "showSplash(<com.vornel.host.GameActivity#1>)",
                                              "hasRewardVideo(<com.vornel.host.GameActivity#1>)", "agreeGDPR(true)"}));
}

TEST_F(AdsManagerTest, TheAdvertisingIdAndImpressionsBecomeEvents)
{
    std::vector<std::string> got;
    AdsManager::onGetAdvertismentID.add([&](std::string const& id) { got.push_back("id " + id); });
    AdsManager::onImpressionDataCallback.add([&](std::string const& d) { got.push_back("imp " + d); });
    fake->deliver("AdsManager", "GetIDCallback", "ad-123");
    fake->deliver("AdsManager", "ImpressionCallback", "{\"ecpm\":1}");
    EXPECT_EQ(got, (std::vector<std::string>{"id ad-123", "imp {\"ecpm\":1}"}));
}

// An event has one assigned handler and a list of added ones. The second assign replaces the
// first, so "first bridge" never appears, and the assigned handler runs ahead of the root's
// although the root was added earlier.
TEST(AdsEvent, AnAssignedHandlerNeverDropsAnAddedOne)
{
    RMSDK::Event<std::string const&> event;
    std::vector<std::string> order;
    // The root adds before the bridge assigns, and the bridge assigns twice.
    event.add([&](std::string const& id) { order.push_back("root " + id); });
    event.assign([&](std::string const& id) { order.push_back("first bridge " + id); });
    event.assign([&](std::string const& id) { order.push_back("bridge " + id); });
    event("x");
    EXPECT_EQ(order, (std::vector<std::string>{"bridge x", "root x"}));

    RMSDK::Event<> plain;
    int runs = 0;
    auto id = plain.add([&] { ++runs; });
    // In the first raise the counter has already run when this handler removes it. In the second
    // only this handler is left, and removing an id that is already gone changes nothing, so the
    // total stays 1.
    plain.add([&] { plain.remove(id); }); // removal during the raise takes effect next time
    plain();
    plain();
    EXPECT_EQ(runs, 1);
}

// Uses the plain engine fixture and uninstalls the Android side, so the wrappers have nothing to
// call.
class WithoutAndroid : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::android::Android::uninstall();
    }
};

TEST_F(WithoutAndroid, InitWithoutTheAggregatorReportsIt)
{
    auto* ads = engine::GameObject::create("AdsManager")->add_component<AdsManager>();
    ads->Init();
    EXPECT_TRUE(engine::Log::has_error_containing("聚合初始化异常"));
    EXPECT_FALSE(ads->IsAvailableRewardVideo());
    // This fixture does not clear the static events itself, unlike the one above.
    AdsManager::ClearEvents();
}

class WrappersTest : public cbn_test::FakeAndroidFixture {};

TEST_F(WrappersTest, AnalyticsDropsEmptyNamesAndAnAbsentHub)
{
    RMSDK::Analytics::LogAdjustEvent("");
    RMSDK::Analytics::LogReYunEvent("");
    RMSDK::Analytics::SetThinkTrackEvent("", "{}");
    EXPECT_EQ(fake->count("logAdjustEvent") + fake->count("setTrackingEvent") + fake->count("logThinkingDataEvent"), 0);
    RMSDK::Analytics::LogAdjustEvent("q1zm6v");
    // The ordered JSON type keeps insertion order, so b stays ahead of a in the text that is sent;
    // a sorting type would swap them.
    RMSDK::Analytics::SetThinkUser(nlohmann::ordered_json{{"b", 1}, {"a", "x"}});
    ASSERT_EQ(fake->count("logAdjustEvent"), 1);
    EXPECT_EQ(fake->calls_to("setThinkingDataUserProperty").front().arg_text(0), R"({"b":1,"a":"x"})");

    // Installing a new side also starts a new record of calls, so the count of 0 below is not
    // disturbed by the event sent above.
    fake = cbn_test::FakeAndroid::install(); // a new side whose hub class gives no object
    fake->answer("instance", engine::android::AndroidValue{});
    RMSDK::Analytics::LogAdjustEvent("q1zm6v");
    EXPECT_EQ(RMSDK::Analytics::getThinkDataDistinctId(), "");
    EXPECT_EQ(fake->count("logAdjustEvent"), 0);
}

TEST_F(WrappersTest, CommonUtilsPassTheirArgumentsInOrder)
{
    // Answers only when the key is the second argument, so swapped arguments would give an empty
    // channel name.
    fake->answer("getChannelName", [](engine::android::AndroidArgs const& args) {
        return engine::android::AndroidValue(engine::android::to_text(args.at(1)) == "CHANNEL_NAME" ? "xiaomi" : "");
    });
    fake->answer("getVersionCode", int32_t(31));
    EXPECT_EQ(RMSDK::CommonUtils::GetChannelName("CHANNEL_NAME"), "xiaomi");
    EXPECT_EQ(RMSDK::CommonUtils::GetVerCode(), 31);
    // No answer was set for the version name, and the wrapper turns that into empty text.
    EXPECT_EQ(RMSDK::CommonUtils::GetVerName(), "");
    RMSDK::CommonUtils::Vibrator(30);
    auto vib = fake->calls_to("vibrator");
    ASSERT_EQ(vib.size(), 1u);
    EXPECT_EQ(vib[0].str(), "vibrator(<com.vornel.host.AppContext#2>, 30)");
    // The recorded text reads 30 for either integer width, so the type is checked apart: the
    // duration has to be passed as a 64-bit value.
    EXPECT_TRUE(std::holds_alternative<int64_t>(vib[0].args[1]));
    RMSDK::CommonUtils::DownLoadAndroidApk("https://x/app.apk");
    // Asking for a download also registers for it, without a separate call by the user of the
    // wrapper.
    EXPECT_EQ(fake->count("registerDownloadApk"), 1);
    EXPECT_EQ(fake->calls_to("downloadApk").at(0).arg_text(0), "https://x/app.apk");
    EXPECT_EQ(RMSDK::CommonUtils::GetLacation(), "CN");

    // With the class gone, the wrappers return defaults, such as 0 in place of version code 31,
    // and no call is recorded.
    fake->remove_class(RMSDK::CommonUtils::kAndroidClass);
    fake->clear_calls();
    RMSDK::CommonUtils::Vibrator(30);
    EXPECT_EQ(RMSDK::CommonUtils::GetVerCode(), 0);
    EXPECT_TRUE(fake->calls().empty());
}

} // namespace
