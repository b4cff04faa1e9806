/*
 * Checks the calls the engine makes to Android, first with no side installed and then with the
 * desktop one that answers in its place. Calls go out by method name through AndroidClass and
 * AndroidObject; results come back as AndroidValue, and later answers arrive as messages to a
 * named object, where Inbox records them. The desktop side takes its replies from Settings, copies
 * pictures to a gallery folder, hands addresses to a callback and writes analytics to the sink.
 * Message tests must run a frame before they look at the inbox.
 */
#include "engine/analytics/AnalyticsSink.h"
#include "engine/android/Android.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine::android;

namespace {

// Records the messages an object receives.
class Inbox : public engine::Component {
public:
    // One entry per message as method:text, in order of arrival; an empty text leaves a trailing
    // colon.
    std::vector<std::string> got;
    void listen(std::string const& method)
    {
        // The method name is captured by value because the handler runs after listen has returned,
        // when the reference may be gone.
        register_message(method, [this, method](std::string const& text) { got.push_back(method + ":" + text); });
    }
};

TEST(Android, WithoutASideEveryCallGivesItsDefault)
{
    Android::uninstall();
    AndroidClass utils(names::kCommonUtilsClass);
    EXPECT_FALSE(utils.available());
    EXPECT_EQ(utils.call_static<std::string>("getChannelName", "x"), "");
    EXPECT_EQ(utils.call_static<int32_t>("getVersionCode"), 0);
    EXPECT_FALSE(AndroidObject(Android::current_activity()).call<bool>("hasRewardVideo"));
    EXPECT_TRUE(Android::current_activity().is_null());
    // Permission and network answer true without a side, unlike the false, zero, empty and null
    // defaults above, so code that asks first can carry on.
    EXPECT_TRUE(Android::has_permission("android.permission.WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(Android::network_reachable());
}

TEST(AndroidValue, ResultsOfAnotherTypeReadAsTheDefault)
{
    // A number is not turned into text here, but a 32-bit integer does widen to 64 bits. The other
    // way, 2^40 is beyond the 32-bit range and gives 0.
    EXPECT_EQ(value_as<std::string>(AndroidValue(int32_t(3))), "");
    EXPECT_EQ(value_as<int64_t>(AndroidValue(int32_t(3))), 3);
    EXPECT_EQ(value_as<int32_t>(AndroidValue(int64_t(1) << 40)), 0);
    EXPECT_EQ(to_text(AndroidValue(2.5)), "2.5");
    EXPECT_EQ(to_text(AndroidValue(AndroidRef{3, "a.B"})), "<a.B#3>");
    // long and long long both travel as the 64-bit long
    EXPECT_TRUE(std::holds_alternative<int64_t>(to_value(30L)));
    EXPECT_TRUE(std::holds_alternative<int64_t>(to_value(30LL)));
}

class DesktopAndroidTest : public cbn_test::EngineFixture {
protected:
    // The settings are emptied before the install, and the activity is fetched after it, as
    // current_activity is null while no side is installed.
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Settings::instance().clear();
        DesktopAndroidOptions options;
        options.open_url = [this](std::string const& url) { opened.push_back(url); };
        options.gallery_dir = data_dir / "gallery";
        side = DesktopAndroid::install(options);
        // Answers are addressed by object name, and AdsManager is the name passed to saveToAlbum
        // below.
        auto* object = engine::GameObject::create("AdsManager");
        inbox = object->add_component<Inbox>();
        for (char const* m : {"SaveMediaOK", "Callback", "LoginFailed"})
            inbox->listen(m);
        activity = AndroidObject(Android::current_activity());
    }
    void TearDown() override
    {
        // The side goes first because its open_url callback holds a pointer to this fixture.
        // Clearing the settings keeps one test's channel or version out of the next.
        Android::uninstall();
        engine::Settings::instance().clear();
        EngineFixture::TearDown();
    }

    DesktopAndroid* side = nullptr;
    Inbox* inbox = nullptr;
    AndroidObject activity;
    std::vector<std::string> opened;
};

TEST_F(DesktopAndroidTest, ChannelVersionAndDeepLinkComeFromTheSettings)
{
    AndroidClass utils(names::kCommonUtilsClass);
    auto context = activity.call<AndroidRef>("getApplicationContext");
    // With the settings empty the channel is desktop and the version code 1. The same utils object
    // sees the values set next, so they are read at the call, not at the install.
    EXPECT_EQ(utils.call_static<std::string>("getChannelName", activity, "CHANNEL_NAME"), "desktop");
    EXPECT_EQ(utils.call_static<int32_t>("getVersionCode", context), 1);
    engine::Settings::instance().set("channel", "huawei");
    engine::Settings::instance().set("version_code", 42);
    engine::Settings::instance().set("version_name", "2.3.1");
    engine::Settings::instance().set("deeplink", "cbn://open?stype=1&id=7");
    EXPECT_EQ(utils.call_static<std::string>("getChannelName", activity, "CHANNEL_NAME"), "huawei");
    EXPECT_EQ(utils.call_static<std::string>("getChannelName", activity, "OTHER_KEY"), "");
    EXPECT_EQ(utils.call_static<int32_t>("getVersionCode", context), 42);
    EXPECT_EQ(utils.call_static<std::string>("getVerName", context), "2.3.1");
    EXPECT_EQ(activity.call<std::string>("getWebLinkData"), "cbn://open?stype=1&id=7");
    // Whatever a desktop cannot serve answers null.
    EXPECT_EQ(activity.call<std::string>("checkStore", "com.a;com.b"), "");
    EXPECT_FALSE(AndroidObject(AndroidClass(names::kAdsClass).call_static<AndroidRef>("instance"))
                     .call<bool>("hasRewardVideo", activity));
}

TEST_F(DesktopAndroidTest, SaveToAlbumCopiesTheFileAndAnswersNextFrame)
{
    auto source = data_dir / "render" / "pic.png";
    ASSERT_TRUE(engine::write_file_atomic(source, std::string_view("PNGDATA")).is_ok());
    auto context = activity.call<AndroidRef>("getApplicationContext");
    // The first two arguments name the object and the message that receive the answer.
    activity.call("saveToAlbum", "AdsManager", "SaveMediaOK", context, source.string(), 0);
    EXPECT_TRUE(inbox->got.empty()); // answers arrive on the main thread, next frame
    frames(1);
    EXPECT_EQ(inbox->got, std::vector<std::string>{"SaveMediaOK:"});
    EXPECT_EQ(engine::read_text_file(data_dir / "gallery" / "pic.png").value_or(""), "PNGDATA");

    // A file that is not there is logged and never answered.
    activity.call("saveToAlbum", "AdsManager", "SaveMediaOK", context, (data_dir / "missing.png").string(), 0);
    // Runs the frame in which an answer would arrive, so the unchanged count shows there was none.
    frames(1);
    EXPECT_EQ(inbox->got.size(), 1u);
}

TEST_F(DesktopAndroidTest, AdsStartButNeverFillAndLoginsFail)
{
    AndroidObject ads(AndroidClass(names::kAdsClass).call_static<AndroidRef>("instance"));
    ads.call("initAds", activity);
    ads.call("loadSplash", activity, false);
    activity.call("qqLogin");
    // One frame delivers the answers of all three calls in call order; loadSplash accounts for two
    // of them, the request and its failure.
    frames(1);
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"Callback:INIT_SUCCEED", "Callback:SPLASH_REQUEST",
                                                    "Callback:SPLASH_FAILED", "LoginFailed:-1"}));
}

TEST_F(DesktopAndroidTest, WebPagesOpenInTheBrowser)
{
    activity.call("startWeb", "https://example.org/feedback", "feedback");
    AndroidClass(names::kCommonUtilsClass).call_static("downloadApk", "https://example.org/app.apk");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/feedback", "https://example.org/app.apk"}));

    // The store's review flow is the store page of the settings, and nothing without one.
    opened.clear();
    // SetUp emptied the settings, so this call finds no store_page and opens nothing; the single
    // entry below comes from the second call.
    activity.call("startStoreReview");
    engine::Settings::instance().set("store_page", "https://example.org/store");
    activity.call("startStoreReview");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
}

// The pages of a content root served from disk open as web pages do; other local files and other
// schemes never reach the browser.
TEST_F(DesktopAndroidTest, LocalPagesOfTheContentOpenAndOtherAddressesAreRefused)
{
    std::filesystem::create_directories(data_dir / "site");
    ASSERT_TRUE(engine::write_file_atomic(data_dir / "site/index.html", std::string_view("<p>hi</p>")));
    ASSERT_TRUE(engine::write_file_atomic(data_dir / "site/run.sh", std::string_view("echo")));
    std::string const site = "file://" + (data_dir / "site").string();
    std::vector<std::string> browsed;
    // Takes the place of the browser and refers to a local, so it must be reset before the test
    // returns. The loop uses EXPECT, not ASSERT, so a failing case still reaches the reset.
    web_page_opener = [&](std::string const& url) { browsed.push_back(url); };
    struct Case {
        std::string url;
        bool opens;
    };
    Case const cases[] = {
        {"https://example.org/privacy.htm", true},
        {site + "/index.html?cid=1&uid=u", true},
        {site + "/index.html", true},
        {site + "/missing.html", false},
        {site + "/run.sh", false},
        {"file://relative/index.html", false},
        {"javascript:alert(1)", false},
        {"--help", false},
    };
    for (auto const& c : cases) {
        browsed.clear();
        open_web_page(c.url, "test");
        EXPECT_EQ(browsed.size(), c.opens ? 1u : 0u) << c.url;
    }
    web_page_opener = nullptr;
}

TEST_F(DesktopAndroidTest, TheHubWritesTheAnalyticsSink)
{
    AndroidObject hub(AndroidClass(names::kAnalyticsClass).call_static<AndroidRef>("instance"));
    hub.call("logThinkingDataEvent", "PicEnter", R"({"idx":3})");
    hub.call("setThinkingDataUserOnce", R"({"level":0})");
    hub.call("logAdjustEvent", "q1zm6v");
    hub.call("setTrackingEvent", "event_11");
    auto records = engine::analytics::AnalyticsSink::read().release_value();
    ASSERT_EQ(records.size(), 4u);
    // Joins four fields into one string, so a mismatch in one of them shows the entire record.
    EXPECT_EQ(records[0].channel + "/" + records[0].type + "/" + records[0].name + "/" + records[0].properties_text,
              R"(hub/track/PicEnter/{"idx":3})");
    EXPECT_EQ(records[1].type, "user_set_once");
    EXPECT_EQ(records[2].channel + "/" + records[2].name, "attribution/q1zm6v");
    EXPECT_EQ(records[3].channel + "/" + records[3].name, "tracking/event_11");
    std::string id = hub.call<std::string>("getThinkingDataDistinctId");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(hub.call<std::string>("getThinkingDataDistinctId"), id); // kept for the install
}

} // namespace
