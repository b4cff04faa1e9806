// The analytics layer's lines in the sink, exactly: names, property order, int64, "1.0"
// floats, null for absent texts and embedded JSON.

#include "tests/platform/PlatformKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The desktop side with a device that reports the same everywhere.
class FixedDesktop : public engine::android::DesktopAndroid {
public:
    using DesktopAndroid::DesktopAndroid;
    // These three texts come back as app_os, device_model and idfa in the new-user profile, so its
    // golden lines hold on whatever machine runs the test.
    engine::android::DeviceInfo device_info() override { return {"TestOS 1", "Handheld", "test-device-id"}; }
};

// Gives each test the fixed device, the known records and an initialised CAnalytics. Tests compare
// whole record lines, so a changed property name, order or number format fails them.
class AnalyticsGolden : public platform_test::PlatformFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it drops DB and UserData and sets the server date to 2024-05-22
        // 10:00:00. Records made before it would be lost.
        PlatformFixture::SetUp();
        // Settings are held by a process-wide instance, so values from an earlier test could
        // otherwise show in a line.
        engine::Settings::instance().clear();
        // Takes the place of the fake that the base installed, as use_desktop() does, because
        // analytics reach the sink through the desktop side.
        engine::android::Android::install(std::make_unique<FixedDesktop>());
        // The fake is no longer the installed side, so the fixture's pointer to it is cleared.
        fake = nullptr;
        make_records();
        // Made last, since make_analytics() also calls InitAnalytic(), which then runs with the
        // device and the records in place.
        analytics = make_analytics();
    }

    // Runs `op` and gives the one line it wrote.
    std::string line_of(std::function<void(CAnalytics&)> const& op)
    {
        // The sink keeps growing during a test, so the new line is recognised by the count before
        // and after the call.
        auto before = sink_lines().size();
        op(*analytics);
        auto lines = sink_lines();
        EXPECT_EQ(lines.size(), before + 1);
        // The dictionary belongs to the component and outlives the call, so each operation has to
        // leave it empty for the next one.
        EXPECT_TRUE(analytics->vlDataDict.empty());
        // EXPECT_EQ above does not stop the test. With a wrong count the result is an empty text,
        // which matches no expected line, and back() is not called on a list that may be empty.
        return lines.size() == before + 1 ? lines.back() : "";
    }

    // Not owned here: the component lives on its game object, which the base TearDown destroys.
    CAnalytics* analytics = nullptr;
};

// Builds the expected line of an event. The properties are pasted in as raw JSON text, not parsed,
// so order and spelling such as 1 against 1.0 count. There is no time member because sink_lines()
// cuts it off.
std::string track(char const* name, char const* props)
{
    return std::string(R"({"channel":"hub","type":"track","name":")") + name + R"(","properties":)" + props + "}";
}

// The same for user properties: the name stays empty, the type is user_set or user_set_once, and
// the channel tells the hub line from the SDK one.
std::string user_set(char const* type, char const* props, char const* channel = "hub")
{
    return std::string(R"({"channel":")") + channel + R"(","type":")" + type + R"(","name":"","properties":)" + props
           + "}";
}

// Equals 2^53 + 1, the first whole number a double cannot hold: a cid that passed through floating
// point would end in 992. It must match make_records(), and it is a literal so that it joins the
// raw strings beside it.
#define CID "9007199254740993"
// The regtime of make_records() with its JSON quotes included.
#define REG "\"2024-05-20 08:30:00\""

TEST_F(AnalyticsGolden, EventsWriteTheirPropertiesInOrder)
{
    struct Case {
        std::function<void(CAnalytics&)> op;
        std::string line;
    };
    // ordered_json keeps insertion order. Plain nlohmann::json sorts its keys and would put id
    // before stype.
    nlohmann::ordered_json deeplink = {{"stype", "1"}, {"id", "7"}};
    // A nested object with a whole number, a fraction and a null, which must come out as they went
    // in.
    auto paint = nlohmann::ordered_json::parse(
        R"({"mcid":12,"mbid":"mb12","mbkinds":"wsq","mbver":"2","x":{"a":[1,2.5,null]}})");
    // Values that are not arguments come from make_records(): cid, uid, regtime, and the idx 77 of
    // UseItem, which is nowmbid. JsonAnalytic writes cid and uid before the members it is given.
    Case const cases[] = {
        {[](CAnalytics& a) { a.OnAnalyticPicClick(101, 1, 0, "3", "home_list", "mb101", "home", "new", "2024-05-01"); },
         track(
             "PicCilck",
             R"({"cid":)" CID
             R"(,"mbver":"3","mbkinds":"home_list","mbid":"mb101","idx":101,"type":1,"ad":0,"testgroup":"","page":"home","regtime":)" REG
             R"(,"overnum":4,"istest":0,"update_type":"new","update_data":"2024-05-01"})")},
        {[](CAnalytics& a) { a.OnAnalyticPicEnter(101, 3, "3", "home_list", "mb101", "home", true, 0, 1, "new", ""); },
         track(
             "PicEnter",
             R"({"cid":)" CID
             R"(,"mbver":"3","mbkinds":"home_list","mbid":"mb101","page":"home","idx":101,"type":3,"testgroup":"","regtime":)" REG
             R"(,"overnum":4,"isjx":1,"ad":0,"isfirst":1,"istest":0,"update_type":"new","update_data":""})")},
        // A picture without history: no play time, not finished.
        {[](CAnalytics& a) {
             a.OnAnalyticPicQuit(101, 0, 1, "3", "home_list", "mb101", 12, 3, false, 0, 0, "old", "2024-05-21");
         },
         track(
             "PicQuit",
             R"({"cid":)" CID
             R"(,"mbver":"3","mbkinds":"home_list","mbid":"mb101","idx":101,"lvtime":0,"type":1,"testgroup":"","regtime":)" REG
             R"(,"overnum":4,"paintno":12,"groupno":3,"isjx":0,"ad":0,"isfirst":0,"istest":0,"update_type":"old","update_data":"2024-05-21"})")},
        {[](CAnalytics& a) {
             a.OnAnalyticPicComplete(101, 95, "3", "studio", "mb101", "studio", 2, false, 1, 1, "new", "");
         },
         track(
             "PicComplete",
             R"({"cid":)" CID
             R"(,"mbver":"3","mbkinds":"studio","mbid":"mb101","page":"studio","tipnum":2,"idx":101,"lvtime":95,"testgroup":"","regtime":)" REG
             R"(,"overnum":4,"isjx":0,"ad":1,"isfirst":1,"istest":0,"update_type":"new","update_data":""})")},
        {[](CAnalytics& a) { a.OnAnalyticPicAgain(101, 0, "3", "home_list", "mb101", "home", 2); },
         track(
             "PicAgain",
             R"({"cid":)" CID
             R"(,"mbver":"3","mbkinds":"home_list","mbid":"mb101","idx":101,"ad":0,"testgroup":"","page":"home","regtime":)" REG
             R"(,"overnum":4,"type":2,"istest":0})")},
        {[](CAnalytics& a) { a.OnClickTheme(2, "春天"); }, track("ThemeClick", R"({"subtitle":"春天","subtype":2})")},
        {[](CAnalytics& a) { a.TipBlockChsEvent(101, "3", "home_list", "mb101", 1); },
         track("TipBlockChs", R"({"mcid":101,"result":1,"mbver":"3","mbkinds":"home_list","mbid":"mb101"})")},
        {[](CAnalytics& a) { a.OnAnalyticUseItem(5, 2); }, track("UseItem", R"({"idx":77,"ntype":2})")},
        {[](CAnalytics& a) { a.JsonAnalytic("CommunityLogin", std::nullopt); },
         track("CommunityLogin", R"({"cid":)" CID R"(,"uid":"u-1"})")},
        {[&](CAnalytics& a) { a.JsonAnalytic("deeplink", deeplink); },
         track("deeplink", R"({"cid":)" CID R"(,"uid":"u-1","stype":"1","id":"7"})")},
        {[&](CAnalytics& a) { a.JsonAnalytic("CommunityDoPaint", paint); },
         track("CommunityDoPaint",
               R"({"cid":)" CID
               R"(,"uid":"u-1","mcid":12,"mbid":"mb12","mbkinds":"wsq","mbver":"2","x":{"a":[1,2.5,null]}})")},
        {[](CAnalytics& a) { a.OnWeChatLogin(-3, "1006"); },
         track("WeChatLogin", R"({"cid":)" CID R"(,"uid":"u-1","reason":-3,"state":"1006","logintype":""})")},
        {[](CAnalytics& a) { a.AnalyticNetworkError(1, 1); }, track("NetworkError", R"({"errtype":1,"errornum":1})")},
        {[](CAnalytics& a) { a.OnAnalyticBannerClick(std::nullopt, "2", "https://x"); },
         track("BannerClick", R"({"sid":null,"stype":"2","surl":"https://x"})")},
        {[](CAnalytics& a) { a.OnRollBackListIsNull(); }, track("oldpic_empty", R"({"user_id":)" CID "}")},
        {[](CAnalytics& a) { a.OnAnalyticTestGroup(42); },
         track("TestGroup", R"({"cid":42,"testgroup":"","istest":0})")},
        {[](CAnalytics& a) { a.isNewPlayer(false); }, track("NewPlayer", R"({"isNew":1})")},
        {[](CAnalytics& a) { a.OnAchieveEvent(3, 30, 1, 5, 2); },
         track("Achievement",
               R"({"cid":)" CID R"(,"uid":"u-1","reason":2,"achieveid":3,"targid":30,"awardtype":1,"awardid":5})")},
        {[](CAnalytics& a) { a.OnMangaOpen("花园", 2, 0); },
         track("mangaOpen", R"({"theme":"花园","chapter":2,"totalpic":0})")},
        {[](CAnalytics& a) { a.PingFen(3, 4, 1); },
         track("StoreScoring", R"({"cid":)" CID R"(,"reason":3,"stars":4,"entertype":1})")},
        {[](CAnalytics& a) { a.OnClickLike(101, 1, "mb101", "home_list", "3"); },
         track("dianzan", R"({"idx":101,"likeStatus":1,"mbid":"mb101","mbkinds":"home_list","mbver":"3"})")},
        {[](CAnalytics& a) { a.WriteSingleAttrib("ab_jxmb", 3); }, user_set("user_set", R"({"ab_jxmb":3})")},
        {[](CAnalytics& a) { a.WriteSingleAttrib("adsid", std::optional<std::string>()); },
         user_set("user_set", R"({"adsid":null})")},
        {[](CAnalytics& a) { a.SendUserMbId(-1); }, user_set("user_set", R"({"nowmbid":-1})")},
    };
    // All cases share one component and one sink, which works because line_of() looks only at what
    // its own call added.
    for (auto const& c : cases)
        EXPECT_EQ(line_of(c.op), c.line);
}

TEST_F(AnalyticsGolden, StartUpMilestonesCountStepsAndTheWhole)
{
    // Times count in whole seconds since start, and taketime is the difference of two such totals.
    // 3.2 s gives 3; 7.9 s gives 7, so the step is 4; 9.0 s gives 9 and a step of 2, though only
    // 1.1 s passed.
    engine::Time::set_realtime(3.2);
    analytics->AppStartEvent("load_main_scene");
    engine::Time::set_realtime(7.9);
    analytics->AppStartEvent("load_resource");
    analytics->AppLoadErrEvent("load_game_json"); // leaves the step count alone
    engine::Time::set_realtime(9.0);
    analytics->AppStartEvent("load_game_json");
    analytics->StartSceneClose();
    // Compares the whole sink, so creating the component in SetUp must not have written a record
    // either.
    EXPECT_EQ(sink_lines(), (std::vector<std::string>{
                                track("AppStartEvent", R"({"customevent":"load_main_scene","taketime":3,"sumtime":3})"),
                                track("AppStartEvent", R"({"customevent":"load_resource","taketime":4,"sumtime":7})"),
                                track("AppLoadErrEvent", R"({"customevent":"load_game_json","sumtime":7})"),
                                track("AppStartEvent", R"({"customevent":"load_game_json","taketime":2,"sumtime":9})"),
                                track("StartSceneClose", R"({"sumtime":9})"),
                            }));
}

TEST_F(AnalyticsGolden, MainScreenSnapshotAveragesLoginDays)
{
    struct Case {
        DateTime regtime;
        int logindaycount;
        char const* average;
    };
    // The average is logindaycount over the calendar days from registration to the server date,
    // both ends included: 20 to 22 May is 3 days, so 2 / 3, and the same day is 1, so 2 / 1. A
    // registration after the server date gives 1.0 instead of a quotient.
    Case const cases[] = {
        {DateTime(2024, 5, 20, 23, 59, 0), 2, "0.6666667"}, // three calendar days, whatever the hours
        {DateTime(2024, 5, 22, 9, 0, 0), 2, "2.0"},         // registered today
        {DateTime(2024, 5, 25, 9, 0, 0), 2, "1.0"},         // a clock set back
    };
    for (auto const& c : cases) {
        DB::inst->user->regtime = c.regtime;
        UserData::inst->logindaycount = c.logindaycount;
        // Only dayloginavg varies between the cases; logintime is the server date set by the base
        // fixture.
        std::string expected =
            std::string(R"({"dayloginavg":)") + c.average
            + R"(,"daylinkavg":2,"releaseno":1,"itemnum":5,"finishNum":4,"unfinishNum":6,"logintime":"2024-05-22 10:00:00"})";
        EXPECT_EQ(line_of([](CAnalytics& a) { a.SendUserDay(); }), user_set("user_set", expected.c_str()));
    }
}

TEST_F(AnalyticsGolden, SaveSnapshotAveragesOnlineSeconds)
{
    UserData::inst->onlineSec = 125;
    UserData::inst->logindaycount = 2;
    // Whole-number division: 125 s over 2 login days is 62, not 62.5.
    EXPECT_EQ(line_of([](CAnalytics& a) { a.SendUserAtSave(); }), user_set("user_set", R"({"onlinesecavg":62})"));

    UserData::inst->logindaycount = 0;
    // Cleared first, so that finding it true below proves this call set it.
    UserData::inst->needsave = false;
    // A count of zero is raised to 1 before dividing, hence 125 / 1. The raised count stays in the
    // user data, and needsave marks it for saving.
    EXPECT_EQ(line_of([](CAnalytics& a) { a.SendUserAtSave(); }), user_set("user_set", R"({"onlinesecavg":125})"));
    EXPECT_EQ(UserData::inst->logindaycount.get(), 1);
    EXPECT_TRUE(UserData::inst->needsave);
}

TEST_F(AnalyticsGolden, NewUserProfileGoesToTheSdkOnlyWhileItIsOn)
{
    // The hub and SDK profiles differ in more than order. Here logintime is the registration time
    // and dayloginavg is written 1.0; the SDK line has the server date and a plain 1.
    char const* hub =
        R"({"accountid":"u-1","level":77,"regtime":)" REG R"(,"regtimeUTC":"2024-05-20 00:30:00","logintime":)" REG
        R"(,"logindays":3,"onlinetime":0,"fpsgame":0,"dayloginavg":1.0,"daylinkavg":1,"onlinesecavg":0,"itemnum":5,"releaseno":1,"channel2":"huawei","finishNum":4,"unfinishNum":6,"app_os":"TestOS 1","device_model":"Handheld","user_region":"CN","idfa":"test-device-id","nowmbid":-1,"app_release_no":1,"ageindex":2,"newgift":0,"ab_jxmb":0,"mygridmode":1})";
    char const* sdk =
        R"({"accountid":"u-1","regtime":)" REG
        R"(,"logintime":"2024-05-22 10:00:00","onlinesec":0,"dayloginavg":1,"daylinkavg":1,"releaseno":1,"onlinesecavg":0,"itemnum":5,"jilinum":0,"chapingnum":0,"channel2":"huawei","finishNum":4,"unfinishNum":6,"app_os":"TestOS 1","device_model":"Handheld","user_region":"CN","idfa":"test-device-id","setupPaintBack":1,"setupPaintTool":1,"nowmbid":-1,"ageindex":2,"newgift":0,"logindays":3,"ab_jxmb":0,"mygridmode":1})";

    analytics->WriteNewUser(); // no configuration: the SDK channel is off
    EXPECT_EQ(sink_lines(), (std::vector<std::string>{user_set("user_set_once", hub)}));

    auto* loader = engine::GameObject::create("loader")->add_component<XMLRoot>();
    loader->config = std::make_unique<configJson>();
    loader->config->nVLOpen = 1;
    // The instance pointer is set by hand to the loader whose configuration has nVLOpen at 1,
    // which turns the SDK channel on.
    XMLRoot::inst = loader;
    set_server_date(DateTime(2024, 5, 22, 10, 0, 0)); // the loader starts its clock afresh
    analytics->WriteNewUser();
    // The first line is left from the call before the configuration existed. The second call adds
    // two, the hub line before the SDK one.
    EXPECT_EQ(sink_lines(), (std::vector<std::string>{user_set("user_set_once", hub), user_set("user_set_once", hub),
                                                      user_set("user_set_once", sdk, "sdk")}));
    // line_of() expects exactly one new line and cannot serve here, so its check for leftovers is
    // repeated.
    EXPECT_TRUE(analytics->vlDataDict.empty());
}

TEST_F(AnalyticsGolden, WithoutRecordsTextsAreNullAndNumbersZero)
{
    // SetUp has already made both records; dropping them leaves the component to answer with
    // defaults.
    DB::inst.reset();
    UserData::inst.reset();
    EXPECT_EQ(line_of([](CAnalytics& a) { a.ClickModeChoose(); }),
              track("ClickModeChoose", R"({"cid":0,"uid":null,"mygridmode":0})"));
}

// ReadComicKey is static, so no fixture is needed.
TEST(ComicKey, SplitsOnTheDash)
{
    struct Case {
        char const* key;
        bool ok;
        int chapter, place;
    };
    // A key has exactly three parts; the second is the chapter and the third the place. Digits in
    // the first part do not count: story7-12-10 gives 12 and 10.
    Case const cases[] = {{"s1-2-3", true, 2, 3},  {"story7-12-10", true, 12, 10}, {"s1-2", false, 0, 0},
                          {"s1-x-3", false, 0, 0}, {"s1-2-3-4", false, 0, 0},      {"", false, 0, 0}};
    for (auto const& c : cases) {
        // Both start at 0, so a refused key must also leave no partial result: s1-x-3 may not hand
        // out its 3.
        int chapter = 0, place = 0;
        EXPECT_EQ(CAnalytics::ReadComicKey(c.key, chapter, place), c.ok) << c.key;
        EXPECT_EQ(chapter, c.chapter) << c.key;
        EXPECT_EQ(place, c.place) << c.key;
    }
}

} // namespace
