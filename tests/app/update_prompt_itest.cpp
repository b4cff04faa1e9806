// The update prompt: when it opens, what it shows and where its confirm button leads.

#include "app/Language.h"
#include "app/globalData.h"
#include "content/XMLRoot.h"
#include "content/configJson.h"
#include "data/DB.h"
#include "data/tbl_user.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/AdsManager.h"
#include "screens/UIUpdate.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/FakeAndroid.h"
#include "tests/support/FakeWebServer.h"

#include <fstream>

namespace cbn_test {
namespace {

// Opens the update prompt against a faked Android, a file-based content folder and a config object
// that each test changes. A test sets the package version, may write an announcement, and calls
// InitUpdate, which decides whether to open and starts the fetch. Tests that look at the
// announcement then call settle before they read the text. The prompt reaches the config through
// the static XMLRoot::inst, so SetUp must fill it first, and TearDown clears or restores the
// static state it shares with other tests.
class UpdatePrompt : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        fake = FakeAndroid::install();
        make_canvas(1080, 1920);
        saved_lang = Language::langXML;
        Language::langXML = {{1021, "发现新版本"}, {1022, "默认说明"}, {1023, "立即更新"}, {1024, "以后再说"}};
        saved_res = globalData::_nowResUrl;
        // A file address lets the real fetch code read update.json from the temporary folder
        // without a server.
        globalData::_nowResUrl = "file://" + content.path().string();
        loader = GameObject::create("loader")->add_component<XMLRoot>();
        loader->config = std::make_unique<configJson>();
        XMLRoot::inst = loader;
        // This is the installed version the tests compare against: 1.2.3 is not newer, 1.2.4 is a
        // small step and 2.0.0 a new major version.
        fake->answer("getVerName", "1.2.3");
        prompt = UIUpdate::Create(canvas->game_object());
    }
    void TearDown() override
    {
        // The scene's objects go first, while the static pointers and the fake are still in place;
        // only then are those cleared and the saved texts and address put back.
        engine->destroy_all();
        XMLRoot::inst = {};
        CVornel::inst = {};
        DB::inst.reset();
        Language::langXML = saved_lang;
        globalData::_nowResUrl = saved_res;
        engine::android::Android::uninstall();
        UiFixture::TearDown();
    }

    // The stream is a temporary, so the file is closed and complete when the statement ends,
    // before a test calls InitUpdate.
    void write_announcement(std::string const& body) { std::ofstream(content.path() / "update.json") << body; }
    // Runs frames until the announcement fetch has landed: it reads on the download thread, so
    // the wait is in real time, not in frames.
    void settle()
    {
        cbn_test::pump_until([this] { frames(1); }, [] { return engine::HttpClient::instance().pending() == 0; }, 30.0);
        // An empty queue only says that the request is done; two more frames leave room for its
        // result to reach the text and the layout.
        frames(2);
    }
    bool close_shown() const { return prompt->btnClose->game_object()->active_self(); }
    bool shown() const { return prompt->game_object()->active_self(); }
    // Puts the ads manager and the bridge on one object and runs a frame before the confirm button
    // is used.
    CVornel* bridge()
    {
        GameObject* o = GameObject::create("AdsManager");
        o->add_component<RMSDK::AdsManager>();
        auto* b = o->add_component<CVornel>();
        frames(1);
        return b;
    }

    FakeAndroid* fake = nullptr;
    TempDir content;
    XMLRoot* loader = nullptr;
    UIUpdate* prompt = nullptr;
    std::unordered_map<int, std::string> saved_lang;
    std::string saved_res;
};

TEST(UpdateVersions, NewerPartsWinFromTheMajorDown)
{
    struct Case {
        char const* installed;
        char const* apkver;
        bool due;
        // 0 hides the close button, for a newer major version; 1 keeps it; -1 means the comparison
        // reached no decision.
        int close;
    };
    Case const cases[] = {
        {"1.2.3", "1.2.5", true, 1},  {"1.2.3", "1.3.0", true, 1},   {"1.2.3", "2.0.0", true, 0},
        {"1.3.0", "1.2.9", false, 1}, {"1.2.3", "1.2.3", false, -1}, {"1.2.3", "1.2", false, -1},
        {"", "1.2.3", false, -1},     {"1.2.x", "1.2.1", true, 1},   {"2.0.0", "1.9.9", false, 1},
    };
    for (auto const& c : cases) {
        auto r = UIUpdate::CompareVersions(c.installed, c.apkver);
        EXPECT_EQ(r.due, c.due) << c.installed << " -> " << c.apkver;
        EXPECT_EQ(r.closeButton, c.close) << c.installed << " -> " << c.apkver;
    }
}

TEST_F(UpdatePrompt, OpensOnlyForANewerVersionOrANamedStore)
{
    EXPECT_FALSE(shown());
    loader->config->apkver = "1.2.3";
    // Equal versions and no store name leave the prompt closed, yet its texts are filled in and it
    // counts as inited.
    prompt->InitUpdate("");
    EXPECT_FALSE(shown());
    EXPECT_TRUE(prompt->inited);
    EXPECT_EQ(prompt->txtTitle->text(), "发现新版本");
    EXPECT_EQ(prompt->txtBtnOk->text(), "立即更新");
    EXPECT_EQ(prompt->txtBtnNo->text(), "以后再说");

    // A two-part version gives no decision by itself, so it is the store name that opens the
    // prompt here, with the close button shown.
    loader->config->apkver = "1.2";
    prompt->InitUpdate("com.store.a");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(close_shown());
    prompt->Close();

    loader->config->apkver = "1.3.0";
    prompt->InitUpdate("");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(close_shown());
    prompt->Close();

    // A new major version cannot be put off.
    loader->config->apkver = "2.0.0";
    prompt->InitUpdate("");
    EXPECT_TRUE(shown());
    EXPECT_FALSE(close_shown());
}

TEST_F(UpdatePrompt, ShowsTheAnnouncementAndScrollsALongOne)
{
    write_announcement(R"({"state":"suc","update":"新版本","content":{"a":"b"}})");
    loader->config->apkver = "1.2.4";
    prompt->InitUpdate("");
    // The default text is set at once by InitUpdate; the announcement replaces it only when the
    // fetch lands, so this check must come before settle.
    EXPECT_EQ(prompt->txtDesc->text(), "默认说明");
    settle();
    EXPECT_EQ(prompt->txtDesc->text(), "新版本");
    EXPECT_FALSE(prompt->contentSR->enabled());

    std::string lines;
    // The doubled backslash puts an escaped newline into the JSON, which the parser turns into a
    // real line break: twenty lines, enough to overflow the view.
    for (int i = 0; i < 20; ++i)
        lines += "第" + std::to_string(i) + "行\\n";
    write_announcement(R"({"state":"suc","update":")" + lines + R"("})");
    // The prompt is closed and opened again because each opening fetches the announcement anew.
    prompt->Close();
    prompt->InitUpdate("");
    settle();
    // Four bytes are compared, not four characters: the first character takes three bytes in UTF-8
    // and the digit 0 one.
    EXPECT_EQ(prompt->txtDesc->text().substr(0, 4), "第0");
    EXPECT_TRUE(prompt->contentSR->enabled());
    // The text's rectangle must have grown to the full height of its lines, or the scroll view
    // could not reach the last ones; half a unit is allowed for rounding.
    EXPECT_GE(rect_of(prompt->txtDesc.get())->size().y, prompt->txtDesc->preferred_height() - 0.5f);
}

TEST_F(UpdatePrompt, BadAnnouncementsLeaveTheDefaultText)
{
    loader->config->apkver = "1.2.4";
    // The last two bodies contain "suc", so looking for that word alone would let them through;
    // they fail later, at the type of "update" and at parsing.
    std::string const bodies[] = {
        R"({"state":"fail","update":"不该显示"})", // no "suc" anywhere
        R"({"state":"suc","update":{"x":1}})",     // not the record
        R"(not json "suc")",
    };
    for (auto const& body : bodies) {
        write_announcement(body);
        prompt->InitUpdate("");
        settle();
        EXPECT_EQ(prompt->txtDesc->text(), "默认说明") << body;
        prompt->Close();
    }
    // No file at all: the fetch fails and says so.
    std::filesystem::remove(content.path() / "update.json");
    engine::Log::set_quiet_errors(true);
    // The log is emptied so that the search below finds only an error of this fetch.
    engine::Log::clear();
    prompt->InitUpdate("");
    settle();
    engine::Log::set_quiet_errors(false);
    EXPECT_EQ(prompt->txtDesc->text(), "默认说明");
    bool logged = false;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the text.
    for (auto const& e : engine::Log::errors())
        logged |= e.rfind("Http获取远程参数请求失败", 0) == 0;
    EXPECT_TRUE(logged);
}

// A store name given to InitUpdate is used first; without one, apkaddr picks the way: 0 downloads
// apkurl, 1 opens the store with an empty name, 2 does neither. The calls are cleared between
// cases so that each count belongs to one press.
TEST_F(UpdatePrompt, ConfirmGoesToTheStoreOrDownloadsThePackage)
{
    CVornel* b = bridge();
    loader->config->apkver = "1.2.4";
    loader->config->apkurl = "https://cdn/app.apk";

    // A named store wins over the configured way.
    prompt->InitUpdate("com.store.a");
    prompt->onbtnOk();
    EXPECT_FALSE(shown());
    // This one stops the test on failure, because the next line indexes the first call.
    ASSERT_EQ(fake->count("startShop"), 1);
    EXPECT_EQ(fake->calls_to("startShop")[0].str(), "startShop(com.store.a)");
    EXPECT_EQ(fake->count("downloadApk"), 0);

    fake->clear_calls();
    loader->config->apkaddr = 0;
    prompt->InitUpdate("");
    prompt->onbtnOk();
    EXPECT_EQ(fake->calls_to("downloadApk").at(0).str(), "downloadApk(https://cdn/app.apk)");
    EXPECT_EQ(fake->count("startShop"), 0);

    fake->clear_calls();
    loader->config->apkaddr = 1;
    prompt->InitUpdate("");
    prompt->onbtnOk();
    EXPECT_EQ(fake->calls_to("startShop").at(0).str(), "startShop()");
    EXPECT_EQ(fake->count("downloadApk"), 0);

    // A channel without a default store downloads instead.
    fake->clear_calls();
    ASSERT_TRUE(DB::inst);
    if (!DB::inst->user)
        DB::inst->user = std::make_shared<tbl_user>();
    // apkaddr is still 1 from the case above, so it is the channel alone that turns the store call
    // into a download.
    DB::inst->user->channel = "douyin";
    prompt->InitUpdate("");
    prompt->onbtnOk();
    EXPECT_EQ(fake->count("startShop"), 0);
    EXPECT_EQ(fake->count("downloadApk"), 1);

    // Another way does nothing more than close.
    fake->clear_calls();
    loader->config->apkaddr = 2;
    prompt->InitUpdate("");
    prompt->onbtnNo();
    EXPECT_FALSE(shown());
    prompt->InitUpdate("");
    prompt->onbtnOk();
    EXPECT_EQ(fake->count("startShop") + fake->count("downloadApk"), 0);
    (void)b;
}

} // namespace
} // namespace cbn_test
