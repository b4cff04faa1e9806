// Start-up from the root object to the main screen against a content server on loopback: the
// base files of the app package, the remote configuration and the content package, with their
// device copies and the network-error window's retry.

#include "app/Language.h"
#include "app/globalData.h"
#include "content/WWWRoot.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "painting/CGameMain.h"
#include "screens/ScreensForContent.h"
#include "shell/Seams.h"
#include "shell/gameRoot.h"
#include "tests/support/AppPackage.h"
#include "tests/support/FakeContentServer.h"
#include "tests/support/FakeSeams.h"
#include "tests/support/FakeWebServer.h"
#include "tools/samplecontent/SampleContent.h"

#include "engine/core/Seam.h"
#include "engine/core/Settings.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <optional>

using namespace cbn_test;

namespace {

class Startup : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        make_app_package(package.path());
        engine::Storage::set_package_dir(package.path());
        tools::samplecontent::ContentOptions options;
        options.files = false;
        ASSERT_TRUE(tools::samplecontent::build_content_root(content.path(), options));
        server = std::make_unique<FakeContentServer>(content.path());
        engine::Settings::instance().set("content", server->base_url());
        globalData::LoadFromSettings();
        // The app's own wiring, with a tap in front of the network-error window.
        InstallSeams();
        tap.emplace(&window_tap);
    }
    void TearDown() override
    {
        tap.reset();
        server.reset();
        engine::Settings::instance().clear();
        RecordsFixture::TearDown();
    }

    // A new run of the app on the same device: a fresh scene and record store.
    void restart()
    {
        engine->destroy_all();
        engine.reset(); // one Engine at a time
        engine = std::make_unique<engine::Engine>();
        UserData::inst.reset();
        DB::Create();
        windows.clear();
    }

    // The tap sits in front of the interface's own window and passes the call on.
    struct WindowTap : ScreensForContent {
        explicit WindowTap(Startup* t) : test(t) {}
        Startup* test;
        void ShowNetworkError(int type, int type2) override
        {
            test->windows.emplace_back(type, type2);
            ScreensForContent::ShowNetworkError(type, type2);
        }
    };

    // Starts the root object and runs frames until the main screen or the network-error window.
    void start()
    {
        engine::GameObject::create("gameRoot")->add_component<gameRoot>();
        wait_for_main_screen_or_window();
    }
    void wait_for_main_screen_or_window()
    {
        size_t seen = windows.size();
        ASSERT_TRUE(
            pump_until([this] { frames(1); }, [&] { return reached_main_screen() || windows.size() > seen; }, 20.0));
    }
    // showMainUI creates the painting engine once the catalogue is ready.
    bool reached_main_screen() const { return CGameMain::inst.is_valid(); }
    std::string device_package() const { return engine::read_text_file(data_dir / "pkg/1/pkg.data").value_or(""); }
    std::string server_package() const
    {
        return engine::read_text_file(content.path() / "zh_android/pkg/1/pkg.data").value_or("");
    }

    TempDir package;
    TempDir content;
    std::unique_ptr<FakeContentServer> server;
    std::vector<std::pair<int, int>> windows;
    WindowTap window_tap{this};
    std::optional<engine::ScopedSeam<StartupScreens>> tap;
};

} // namespace

TEST_F(Startup, ReachesTheMainScreenWithTheSampleCatalogueAndThenRunsFromTheDeviceCopies)
{
    start();
    ASSERT_TRUE(reached_main_screen());
    EXPECT_TRUE(windows.empty());

    // The base files.
    auto& root = *XMLRoot::inst;
    EXPECT_FALSE(Language::GetLang(1220).empty());
    EXPECT_TRUE(root.imgAssetBd && root.GetAtlasSprite("icon_home"));
    EXPECT_EQ(root.soundsPerfabDict.count("click"), 1u);
    EXPECT_EQ(root.taskXmlDict.size(), 4u);
    ASSERT_TRUE(WWWRoot::inst->Get("ui/uimain.ui"));
    EXPECT_EQ(WWWRoot::inst->Get("ui/uimain.ui")->assetBundle->GetAllAssetNames().at(0), "UIMain");

    // The catalogue: pictures (the comics' among them), home categories with their lists, the theme.
    EXPECT_EQ(root.levelXMLDict.size(), 20u);
    EXPECT_GE(root.listXMLDict.size(), 3u);
    EXPECT_EQ(root.listXMLDict.find(6)->GetSvgList().at(0), (std::vector<int>{1001, 1002, 1006}));
    EXPECT_FALSE(root.listXMLDict.find(0)->GetSvgList().at(0).empty());
    ASSERT_TRUE(root.listJXXMLDict.find("garden"));
    EXPECT_EQ(root.listJXXMLDict.find("garden")->totalNum, 4);
    EXPECT_EQ(device_package(), server_package());

    // The server goes down: the stored configuration and the device package serve.
    restart();
    server->set_refusing(true);
    start();
    EXPECT_TRUE(reached_main_screen());
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(XMLRoot::inst->levelXMLDict.size(), 20u);
}

TEST_F(Startup, WithNothingAnywhereTheWindowOpensAndItsRetrySucceedsOnceTheServerIsUp)
{
    server->set_refusing(true);
    start();
    ASSERT_EQ(windows, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_FALSE(reached_main_screen());

    server->set_refusing(false);
    XMLRoot::inst->LoadCdnVer(); // what the window's retry button calls
    wait_for_main_screen_or_window();
    EXPECT_TRUE(reached_main_screen());
    EXPECT_EQ(XMLRoot::inst->levelXMLDict.size(), 20u);
}

TEST_F(Startup, ADamagedDevicePackageIsReplacedFromTheServer)
{
    start();
    ASSERT_TRUE(reached_main_screen());
    std::string good = device_package();
    ASSERT_TRUE(engine::write_file_atomic(data_dir / "pkg/1/pkg.data", good.substr(0, good.size() / 2)));

    restart();
    start();
    EXPECT_TRUE(reached_main_screen());
    EXPECT_EQ(device_package(), good);
    EXPECT_EQ(XMLRoot::inst->levelXMLDict.size(), 20u);
    EXPECT_EQ(server->count("/zh_android/pkg/1/pkg.data"), 2u);
}
