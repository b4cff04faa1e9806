/*
 * Runs the start-up loader against a local HTTP server that serves a generated content tree. An
 * attempt starts at the configuration fetch and ends when either an error window opens or the
 * loader's catalogue fills. Fakes installed behind the seams record windows, started steps and
 * failures, and the tests compare those records with the files in the device's data folder and the
 * server's request counts. A typical test scripts a bad reply for a path, makes a fresh loader,
 * runs an attempt and releases stalled replies. The timeouts and the loader instance are statics,
 * so the fixture resets them after every test.
 */
#include "content/XMLRoot.h"
#include "content/seams/LoaderHost.h"

#include "app/CFunc.h"
#include "app/FunManager.h"
#include "app/globalData.h"
#include "content/WWWRoot.h"
#include "data/DB.h"
#include "tests/support/FakeContentSeams.h"
#include "tests/support/FakeContentServer.h"
#include "tests/support/FakeSeams.h"
#include "tests/support/FakeWebServer.h"
#include "tools/samplecontent/SampleContent.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Settings.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using Reply = FakeContentServer::Reply;

namespace {

class StartupLoader : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        tools::samplecontent::ContentOptions options;
        options.files = false;
        ASSERT_TRUE(tools::samplecontent::build_content_root(content.path(), options));
        // The order matters from here on: the server needs the tree built above, the "content"
        // setting needs the server's address, and globalData is loaded after the setting so that
        // it can pick that address up.
        server = std::make_unique<FakeContentServer>(content.path());
        engine::Settings::instance().set("content", server->base_url());
        globalData::LoadFromSettings();
        clock = engine::GameObject::create("clock")->add_component<FunManager>();
        // Short enough to wait for, long enough for a small file on a loaded machine.
        WWWRoot::StallTimeout = 2;
        new_loader();
    }
    void TearDown() override
    {
        // These statics outlive the fixture. Without the reset, the short values used here would
        // carry over into later tests in the same process.
        WWWRoot::StallTimeout = 30;
        // Stalled replies are let go before the server is destroyed, so none is still being held
        // when it shuts down.
        server->release_stalls();
        XMLRoot::ConfigTimeout = 10;
        // Keeps the static from carrying this test's loader into the next test.
        XMLRoot::inst = nullptr;
        server.reset();
        engine::Settings::instance().clear();
        RecordsFixture::TearDown();
    }

    void new_loader()
    {
        // Adds a further loader with an empty catalogue and makes it the current instance. The
        // previous loader is not destroyed here, and the recorded windows, events and failures
        // keep growing across loaders, which is why tests check totals such as five windows after
        // five attempts.
        root = engine::GameObject::create("xmlroot")->add_component<XMLRoot>();
        XMLRoot::inst = root;
    }

    // One attempt from the configuration fetch on; true when the catalogue was read.
    bool attempt()
    {
        // Windows from earlier attempts stay in the list, so the wait looks for growth. On the
        // fifth failing reply the count starts at 4 and the wait ends at 5. A loader whose
        // catalogue is already filled would end the wait at once, so a second start needs
        // new_loader() first.
        size_t before = windows.size();
        root->LoadCdnVer();
        bool settled =
            pump_until([this] { frames(1); }, [&] { return windows.size() > before || !root->levelXMLDict.empty(); });
        // Separates a time-out from an ordinary failed attempt: both return false, but a time-out
        // also fails the test. It is EXPECT because gtest's ASSERT macros need a function
        // returning void.
        EXPECT_TRUE(settled);
        return !root->levelXMLDict.empty();
    }

    std::string server_package() const
    {
        return engine::read_text_file(content.path() / "zh_android/pkg/1/pkg.data").value_or("");
    }
    // A file that cannot be read gives an empty string, which is how the tests recognise that no
    // package was kept on the device.
    std::string device_package() const { return engine::read_text_file(data_dir / "pkg/1/pkg.data").value_or(""); }

    TempDir content;
    std::unique_ptr<FakeContentServer> server;
    FunManager* clock = nullptr;
    XMLRoot* root = nullptr;
    FakeStartupScreens screens;
    FakeStartupEvents startupEvents;
    FakeStoreBridge bridge;
    FakeCatalogueRewards rewards;
    // The three references alias the fakes' own lists, so whatever the loader reports through a
    // seam shows up here without copying.
    std::vector<std::pair<int, int>>& windows = screens.windows;
    std::vector<std::string>& events = startupEvents.starts;
    std::vector<std::string>& failures = startupEvents.failures;
    // The seams are declared after the fakes they point to. Members are destroyed in reverse
    // order, so each seam goes before its fake.
    engine::ScopedSeam<StartupScreens> m_screens{&screens};
    engine::ScopedSeam<StartupEvents> m_events{&startupEvents};
    engine::ScopedSeam<StoreBridge> m_bridge{&bridge};
    engine::ScopedSeam<CatalogueRewards> m_rewards{&rewards};
};

} // namespace

TEST_F(StartupLoader, ReadsTheServersConfigurationAndPackageAndKeepsBothOnTheDevice)
{
    // A fixed Date header makes the time check exact: the same text, parsed by CFunc, must come
    // back as the loader's serverTime.
    server->set_date("Wed, 01 May 2024 08:00:00 GMT");
    ASSERT_TRUE(attempt());
    // The language name ties the steps together: it is stored as a preference, ends the resource
    // URL and is the key under which the configuration is kept.
    EXPECT_EQ(engine::Preferences::instance().get_string("lan_sys"), "zh_android");
    EXPECT_EQ(globalData::resUrl(), server->base_url() + "/zh_android");
    EXPECT_EQ(root->serverTime, CFunc::ObjToDateTime("Wed, 01 May 2024 08:00:00 GMT"));
    EXPECT_EQ(clock->_timeType, 1);
    EXPECT_FALSE(tbl_db::read("zh_android").empty());
    EXPECT_EQ(device_package(), server_package());
    // Compares the whole list, so an extra, missing or reordered step fails as well.
    EXPECT_EQ(events, (std::vector<std::string>{"load_resource", "load_game_json"}));
    EXPECT_EQ(root->pkgDict.at("art").dir, "art");
    EXPECT_TRUE(root->catalogueWhole);

    // The next start reads the package from the device and never asks the server for it.
    new_loader();
    ASSERT_TRUE(attempt());
    // The count covers both attempts, so 1 means the second start made no request for the package.
    EXPECT_EQ(server->count("/zh_android/pkg/1/pkg.data"), 1u);
}

TEST_F(StartupLoader, AConfigurationThatFailsFallsBackToTheStoredCopyOrOpensTheWindow)
{
    // Short enough to wait for on each stall, long enough for a small file on a loaded machine.
    XMLRoot::ConfigTimeout = 2;
    Reply const replies[] = {Reply::NotFound, Reply::ServerError, Reply::Html, Reply::Truncated, Reply::Stall};
    for (Reply r : replies) {
        server->script("/zh_android/game.json", r);
        new_loader();
        EXPECT_FALSE(attempt()) << int(r);
        // Ends a stalled reply before the next round, so it cannot hold up the following loader's
        // request.
        server->release_stalls();
    }
    // Five equal entries, one per scripted reply. The pair {1, 1} marks a configuration failure; a
    // package failure gives {1, 2}.
    EXPECT_EQ(windows, (std::vector<std::pair<int, int>>(5, {1, 1})));
    EXPECT_EQ(failures, (std::vector<std::string>(5, "load_game_json")));
    EXPECT_TRUE(engine::Log::has_error_containing("Http获取远程参数请求失败2"));

    server->clear_scripts();
    new_loader();
    ASSERT_TRUE(attempt()); // stores the copy
    for (Reply r : replies) {
        server->script("/zh_android/game.json", r);
        new_loader();
        EXPECT_TRUE(attempt()) << int(r);
        server->release_stalls();
    }
    // Still the five windows from the first loop, so the attempts served by the stored copy opened
    // none.
    EXPECT_EQ(windows.size(), 5u);
}

TEST_F(StartupLoader, AStoredCopyBelowTheLowestVersionIsRefused)
{
    // With the server refusing, the stored copy is the one source left. It is in state "suc" and
    // is filed under the language set on the next line, so the loader can find it, yet its version
    // 0 must still lead to the window.
    tbl_db::save(R"({"state":"suc","ver":0})", "zh_android");
    CFunc::PPSetString("lan_sys", "zh_android");
    server->set_refusing(true);
    EXPECT_FALSE(attempt());
    EXPECT_EQ(windows, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(StartupLoader, ADocumentNotInStateSucIsUsedButNotStored)
{
    auto path = content.path() / "zh_android/game.json";
    auto doc = nlohmann::ordered_json::parse(*engine::read_text_file(path));
    doc["state"] = "wait";
    // Leaves the word "suc" in the document outside the state field, so a check that merely
    // searched the text would store the document and fail the test.
    doc["note"] = "suc";
    ASSERT_TRUE(engine::write_file_atomic(path, doc.dump()));
    ASSERT_TRUE(attempt());
    EXPECT_EQ(root->Config().state, "wait");
    EXPECT_TRUE(tbl_db::read("zh_android").empty());
}

TEST_F(StartupLoader, APackageThatFailsOnTheServerOpensTheWindowAndTheRetryFetchesTheConfigurationAgain)
{
    // Counts the players made, so the retry below can be shown to make no further one. It is
    // declared before its seam and therefore outlives it.
    struct Host : LoaderHost {
        int players = 0;
        void InitUIRes() override {}
        void initPlayerData() override { ++players; }
        void xmlFinish() override {}
    } host;
    engine::ScopedSeam<LoaderHost> hostSeam{&host};

    // A package that stops arriving ends as a network error like the others.
    for (Reply r : {Reply::ServerError, Reply::Truncated, Reply::Html, Reply::Stall}) {
        // The configuration itself still arrives, so each round gets as far as the package. Stall
        // comes last, which is why releasing once after the loop is enough.
        server->script("/zh_android/pkg/1/pkg.data", r);
        new_loader();
        EXPECT_FALSE(attempt()) << int(r);
        EXPECT_TRUE(device_package().empty());
    }
    server->release_stalls();
    EXPECT_EQ(windows, (std::vector<std::pair<int, int>>(4, {1, 2})));
    EXPECT_EQ(failures, (std::vector<std::string>(4, "load_cdn_pkg")));

    // Meanwhile the server publishes a corrected configuration with a new package version. The
    // window's retry fetches it, and takes the new package, without counting another login or
    // making a second player.
    int logins = DB::inst->user->logintimes;
    int players = host.players;
    // The failed attempts above fetched the configuration too, so what counts is the growth by one
    // from this baseline.
    size_t configs = server->count("/zh_android/game.json");
    server->clear_scripts();
    tools::samplecontent::ContentOptions options;
    options.files = false;
    options.pkgver = 2;
    ASSERT_TRUE(tools::samplecontent::build_content_root(content.path(), options));
    // There is no new_loader() here: the retry runs on the loader that just failed. Its catalogue
    // is still empty, so attempt() really waits.
    ASSERT_TRUE(attempt());
    EXPECT_EQ(server->count("/zh_android/game.json"), configs + 1);
    EXPECT_EQ(root->Config().pkg.pkgver, 2);
    // The two fallbacks differ on purpose: if both files were missing, "" and "-" would still
    // compare unequal.
    EXPECT_EQ(engine::read_text_file(data_dir / "pkg/2/pkg.data").value_or(""),
              engine::read_text_file(content.path() / "zh_android/pkg/2/pkg.data").value_or("-"));
    EXPECT_EQ(DB::inst->user->logintimes, logins);
    EXPECT_EQ(host.players, players);
    EXPECT_EQ(events.back(), "load_game_json");
}

TEST_F(StartupLoader, ADamagedDevicePackageIsReplacedFromTheServer)
{
    // One file that is no package at all, and one that starts like the real package but is cut off
    // after 40 bytes.
    for (std::string damage : {std::string("not a package"), server_package().substr(0, 40)}) {
        ASSERT_TRUE(engine::write_file_atomic(data_dir / "pkg/1/pkg.data", damage));
        new_loader();
        ASSERT_TRUE(attempt());
        EXPECT_EQ(device_package(), server_package());
    }
    // With the server down as well, the window opens and no damaged copy stays behind.
    ASSERT_TRUE(engine::write_file_atomic(data_dir / "pkg/1/pkg.data", std::string_view("junk")));
    // The package path alone is scripted to fail. The configuration still loads, so the attempt
    // gets as far as finding the damaged copy.
    server->script("/zh_android/pkg/1/pkg.data", Reply::NotFound);
    new_loader();
    EXPECT_FALSE(attempt());
    EXPECT_FALSE(std::filesystem::exists(data_dir / "pkg/1/pkg.data"));
}
