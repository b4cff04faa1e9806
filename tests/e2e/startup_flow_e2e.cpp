// Start-up from the root object to the main screen against a content server on loopback: the
// base files of the app package, the remote configuration and the content package, with their
// device copies and the network-error window's retry.

#include "tests/e2e/AppFixture.h"

#include "app/Language.h"
#include "content/WWWRoot.h"
#include "content/XMLRoot.h"
#include "shell/Seams.h"
#include "shell/gameRoot.h"

using namespace cbn_test;

namespace {

class Startup : public AppE2E {
protected:
    Startup() { content_options.files = false; }
    void SetUp() override
    {
        AppE2E::SetUp();
        // The app's own wiring, with a tap in front of the network-error window.
        InstallSeams();
        watch_windows();
    }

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
