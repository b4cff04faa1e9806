// The launch on the desktop side with the real start-up: the app package and the sample content
// of the build, no advertisement fill, start-up to the main screen, and the events in the sink
// in their order.

#include "app/CFunc.h"
#include "app/globalData.h"
#include "engine/core/Settings.h"
#include "engine/storage/Storage.h"
#include "painting/InputRoot.h"
#include "platform/SplashADSample.h"
#include "rewards/AchieveManager.h"
#include "screens/BackKeyWindow.h"
#include "screens/UIMain.h"
#include "shell/MainScene.h"
#include "shell/gameRoot.h"
#include "tests/platform/PlatformKit.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

namespace {

class LaunchWithStartUp : public platform_test::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        build = cbn_test::binary_dir();
        engine::Storage::set_package_dir(build / "package");
        engine::Settings::instance().clear();
        engine::Settings::instance().set("content", "file://" + (build / "content" / "novatide" / "res").string());
        globalData::LoadFromSettings();
        use_desktop();
        RegisterMainScene();
    }
    void TearDown() override
    {
        engine::Settings::instance().clear();
        globalData::LoadFromSettings();
        PlatformFixture::TearDown();
    }

    std::filesystem::path build;
};

TEST_F(LaunchWithStartUp, SplashWithoutAdThenStartUpToTheMainScreen)
{
    CFunc::PPSetString("isFirstInstall", "1"); // not the first run: a splash is asked for
    engine::Handle<SplashADSample> script = SplashADSample::BuildLaunchScene();
    // The start-up reads its files on the download thread: wait in real time, not in frames.
    cbn_test::pump_until([this] { frames(1); }, [&] { return !script && gameRoot::inst && InputRoot::inst; }, 60.0);
    ASSERT_TRUE(script.is_null()) << "the launch script never handed over";
    ASSERT_TRUE(gameRoot::inst);
    EXPECT_FALSE(SplashADSample::haveRelink);
    // The root wires the rewards library in: the achievement manager and the reward windows.
    EXPECT_TRUE(AchieveManager::Exists());
    ASSERT_TRUE(UIMain::inst);
    EXPECT_TRUE(UIMain::inst->uiAwardTip && UIMain::inst->uiCdKey && UIMain::inst->uiSignIn);

    std::vector<std::string> order;
    for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({})) {
        if (r.channel == "hub" && r.type == "track")
            order.push_back(r.name == "AppStartEvent" ? r.properties["customevent"].get<std::string>() : r.name);
        else if (r.channel == "attribution" || r.channel == "tracking")
            order.push_back(r.channel + " " + r.name);
    }
    auto at = [&](std::string const& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    std::string all;
    for (auto const& o : order)
        all += o + "; ";
    for (char const* name :
         {"attribution t3xa5g", "load_main_scene", "load_resource", "load_game_json", "StartSceneClose", "load_cdn_pkg",
          "show_uimain", "attribution q1zm6v", "tracking event_11"})
        EXPECT_LT(at(name), long(order.size())) << name << " missing from: " << all;
    EXPECT_LT(at("attribution t3xa5g"), at("StartSceneClose")) << all;
    EXPECT_LT(at("load_main_scene"), at("load_resource")) << all;
    EXPECT_LT(at("load_resource"), at("load_game_json")) << all;
    EXPECT_LT(at("load_game_json"), at("load_cdn_pkg")) << all;
    EXPECT_LT(at("load_cdn_pkg"), at("show_uimain")) << all;
    EXPECT_LT(at("show_uimain"), at("attribution q1zm6v")) << all;
}

} // namespace
