// The launch scene's timeline on the simulated clock: the splash phase, the background load of
// the main scene and the hand-over once start-up has made the player object.

#include "app/CFunc.h"
#include "data/NetLiving.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "platform/SplashADSample.h"
#include "tests/platform/PlatformKit.h"

#include <gtest/gtest.h>

namespace {

using cbn_test::FakeAndroid;

// Stands in for start-up in the main scene (whose root component is kept switched off): the
// milestones at fixed times, the player object at `player_at` seconds, the main screen after it.
class StartupDriver : public engine::Component {
public:
    // Half of this time passes before load_resource and half before load_game_json. With 1.0 they
    // fall at 0.5 and 1.0 seconds, and the main screen follows at 1.5.
    static inline float player_at = 1.0f;
    // When off, the driver only makes the player object and then ends, sending no events and
    // leaving the records alone.
    static inline bool milestones = false;

protected:
    void start() override
    {
        // Analytics is reached through a static instance, so one is added only if none exists; the
        // milestones below use it without a check.
        if (!CAnalytics::inst)
            game_object()->add_component<CAnalytics>()->InitAnalytic();
        start_step(Run());
    }

    // A coroutine resumed by the simulated clock, so each wait ends only when the test advances
    // time with frames or seconds.
    engine::Step Run()
    {
        milestone("load_main_scene");
        co_await engine::Seconds{player_at / 2};
        milestone("load_resource");
        co_await engine::Seconds{player_at / 2};
        milestone("load_game_json");
        if (milestones && DB::inst)
            DB::inst->initDB();
        // This is the player object that the launch script waits for before it hands over.
        NetLiving::inst = std::make_shared<NetLiving>();
        // The pause leaves the launch scene time to close, which puts StartSceneClose between
        // load_game_json and load_cdn_pkg in the timeline case.
        co_await engine::Seconds{0.5f};
        if (!milestones)
            co_return;
        milestone("load_cdn_pkg");
        milestone("show_uimain");
        CAnalytics::inst->SendUserDay();
        CVornel::inst->firstShowUIMain();
    }

    void milestone(char const* name)
    {
        if (milestones)
            CAnalytics::inst->AppStartEvent(name);
    }
};

// Registers a small main scene and answers the aggregator's start. The driver's settings, the
// relink flag and the player object are static, so they are reset before each case to keep one
// from affecting the next.
class Launch : public platform_test::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        StartupDriver::player_at = 1.0f;
        StartupDriver::milestones = false;
        SplashADSample::haveRelink = false;
        NetLiving::inst.reset();
        SceneLoader::Register("TestMain",
                              [] { engine::GameObject::create("gameRoot")->add_component<StartupDriver>(); });
        // The aggregator starts when asked.
        fake->answer("initAds", [](engine::android::AndroidArgs const&) {
            // Posted rather than delivered, so the answer arrives on a later frame and not from
            // inside the initAds call, which has yet to return.
            FakeAndroid::post("AdsManager", "Callback", "INIT_SUCCEED");
            return engine::android::AndroidValue{};
        });
    }
    void TearDown() override
    {
        SceneLoader::Unregister("TestMain");
        NetLiving::inst.reset();
        PlatformFixture::TearDown();
    }

    // The stored value 1 means a first run has already happened. With it the splash phase takes
    // place; without it the script skips the advertisement.
    void second_run() { CFunc::PPSetString("isFirstInstall", "1"); }

    SplashADSample* launch(std::string const& next = "TestMain")
    {
        script = SplashADSample::BuildLaunchScene(next);
        frames(1);
        return script.get();
    }

    // The hand-over destroys the launch scene, and the handle turns null with it. That is why the
    // script is kept in a handle, where a raw pointer would dangle.
    bool handed_over() const { return script.is_null(); }
    int hub_events(std::string const& name) const
    {
        int n = 0;
        for (auto const& c : fake->calls_to("logThinkingDataEvent"))
            n += c.arg_text(0) == name;
        return n;
    }

    engine::Handle<SplashADSample> script;
};

TEST_F(Launch, FirstRunShowsNoSplashAndHandsOverWhenThePlayerExists)
{
    launch();
    EXPECT_TRUE(script->loadover);
    EXPECT_FALSE(script->openSplashAd);
    EXPECT_EQ(engine::Preferences::instance().get_string("isFirstInstall"), "1");
    EXPECT_EQ(fake->count("initAds"), 1);
    // The player object appears at 1.0 seconds: 0.9 is still too early, 1.1 is enough, since the
    // splash phase was over from the first frame.
    seconds(0.9f);
    EXPECT_FALSE(handed_over());
    seconds(0.2f);
    EXPECT_TRUE(handed_over());
    EXPECT_EQ(fake->count("loadSplash"), 0);
    EXPECT_EQ(hub_events("StartSceneClose"), 1);
    EXPECT_TRUE(engine->find("gameRoot") != nullptr); // the main scene stays
    EXPECT_TRUE(engine->find("AdsManager") != nullptr);
}

// The player object exists after one second, so from then on only the phase holds the scene back:
// still open at 4.8 seconds, closed by 5.1.
TEST_F(Launch, WithoutNetworkThePhaseEndsAtFiveSeconds)
{
    second_run();
    fake->reachable = false;
    launch();
    seconds(4.8f);
    EXPECT_FALSE(script->loadover);
    seconds(0.3f);
    EXPECT_TRUE(handed_over());
    EXPECT_EQ(fake->count("loadSplash"), 0);
}

TEST_F(Launch, ASplashShownInTimeEndsThePhaseWithItsImpression)
{
    second_run();
    launch();
    frames(1);
    ASSERT_EQ(fake->count("loadSplash"), 1);
    EXPECT_EQ(fake->calls_to("logAdjustEvent").at(0).arg_text(0), "t3xa5g");
    EXPECT_EQ(fake->calls_to("loadSplash").at(0).arg_text(1), "false");
    seconds(3);
    FakeAndroid::deliver("AdsManager", "Callback", "SPLASH_LOADED");
    EXPECT_EQ(fake->count("showSplash"), 1);
    EXPECT_TRUE(script->isLoadAd);
    // Four seconds in, with the player object long made, the scene still waits for the impression
    // report.
    seconds(1);
    EXPECT_FALSE(handed_over());
    FakeAndroid::deliver("AdsManager", "Callback", "SPLASH_IMPRESSION");
    frames(1);
    EXPECT_TRUE(handed_over());
}

// A loaded splash lifts the five-second limit. Loaded at 3 seconds and never reported, it keeps
// the scene until some point between 14.8 and 15.2 seconds after launch.
TEST_F(Launch, ASplashThatNeverReportsEndsAtTheSafetyTime)
{
    second_run();
    launch();
    seconds(3);
    FakeAndroid::deliver("AdsManager", "Callback", "SPLASH_LOADED");
    seconds(11.8f);
    EXPECT_FALSE(handed_over());
    EXPECT_FALSE(script->loadover);
    seconds(0.4f);
    EXPECT_TRUE(handed_over());
}

TEST_F(Launch, ALateSplashIsShownWhileTheMainSceneStillLoads)
{
    second_run();
    // With the player object due at 8 seconds, the phase ends at 5 while the scene stays up. The
    // splash loaded at 6.2 is still shown, and by 9.2 the hand-over has happened without an
    // impression.
    StartupDriver::player_at = 8;
    launch();
    seconds(5.2f);
    EXPECT_TRUE(script->loadover);
    seconds(1);
    FakeAndroid::deliver("AdsManager", "Callback", "SPLASH_LOADED");
    EXPECT_EQ(fake->count("showSplash"), 1);
    seconds(3);
    ASSERT_TRUE(handed_over());
    // After the hand-over the script's handlers are gone.
    FakeAndroid::deliver("AdsManager", "Callback", "SPLASH_LOADED");
    FakeAndroid::deliver("AdsManager", "Callback", "SPLASH_FAILED");
    EXPECT_EQ(fake->count("showSplash"), 1);
    EXPECT_EQ(RMSDK::AdsManager::onSplashLoadedFailed.count(), 1u); // the bridge's log line only
}

// An error flagged on the loader replaces the missing player object as the reason to hand over,
// and the relink flag is set along with it.
TEST_F(Launch, AStartUpErrorHandsOverWithRelink)
{
    StartupDriver::player_at = 100; // start-up never makes the player object
    launch();
    seconds(2);
    EXPECT_FALSE(handed_over());
    auto* loader = engine->find("gameRoot")->add_component<XMLRoot>();
    XMLRoot::inst = loader;
    loader->loaderror = true;
    frames(1);
    EXPECT_TRUE(handed_over());
    EXPECT_TRUE(SplashADSample::haveRelink);
}

TEST_F(Launch, TheSkipButtonEndsThePhase)
{
    second_run();
    launch();
    seconds(2);
    EXPECT_FALSE(script->loadover);
    script->OnClickSkipBtn();
    // One frame is enough because the player object was made at one second and only the phase was
    // left.
    frames(1);
    EXPECT_TRUE(handed_over());
}

TEST_F(Launch, AnAggregatorAlreadyStartedIsAskedAtOnce)
{
    second_run();
    auto* ads_object = engine::GameObject::create("Early");
    auto* early = ads_object->add_component<RMSDK::AdsManager>();
    // Set before the launch scene is built, so the request goes out within its first frame,
    // without waiting for an INIT_SUCCEED message.
    early->isInitAdsSucceed = true;
    launch();
    EXPECT_EQ(fake->count("loadSplash"), 1);
    EXPECT_TRUE(engine::Log::has_error_containing("广告已初始化完成，直接初始化广告"));
}

TEST_F(Launch, TheTipIsOneOfTheTipsAndItsPanelFitsIt)
{
    launch();
    auto* text = script->tipsTxt.get();
    ASSERT_TRUE(text);
    auto const& tips = script->szTips;
    EXPECT_NE(std::find(tips.begin(), tips.end(), text->text()), tips.end());
    // A positive width makes sure the text was measured; otherwise the panel check would pass on a
    // bare 132. A text 200 wide needs a panel 332 wide.
    EXPECT_GT(text->preferred_width(), 0);
    EXPECT_NEAR(script->tipsRect->size().x, text->preferred_width() + 132, 0.01f);
}

TEST_F(Launch, WithoutANextSceneNothingStarts)
{
    launch("");
    EXPECT_TRUE(engine::Log::has_error_containing("请设置下一个要显示的场景名称"));
    EXPECT_EQ(fake->count("initAds"), 0);
    // Six seconds is past the five-second phase, so the script would have handed over by now had
    // anything started.
    seconds(6);
    EXPECT_FALSE(handed_over());
}

// The whole launch on the desktop side: no advertisement fills, start-up reaches the main
// screen, and the sink holds the events in their order.
TEST_F(Launch, HeadlessTimelineOnTheDesktopSide)
{
    use_desktop();
    second_run();
    StartupDriver::milestones = true;
    launch();
    seconds(3);
    ASSERT_TRUE(handed_over());

    std::vector<std::string> order;
    // Flattens the sink's records into one list of names. Start-up milestones share one event
    // name, so their customevent property is used, and the daily user report is recognised by its
    // dayloginavg property. If nothing can be read, the list is empty and the comparison fails.
    for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({})) {
        if (r.channel == "hub" && r.type == "track")
            order.push_back(r.name == "AppStartEvent" ? r.properties["customevent"].get<std::string>() : r.name);
        else if (r.channel == "attribution" || r.channel == "tracking")
            order.push_back(r.channel + " " + r.name);
        else if (r.channel == "hub" && r.type == "user_set" && r.properties.contains("dayloginavg"))
            order.push_back("SendUserDay");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"attribution t3xa5g", "load_main_scene", "load_resource",
                                               "load_game_json", "StartSceneClose", "load_cdn_pkg", "show_uimain",
                                               "SendUserDay", "attribution q1zm6v", "tracking event_11"}));
}

} // namespace
