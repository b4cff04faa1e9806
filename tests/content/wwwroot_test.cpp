/*
 * Drives the download queue of one WWWRoot component, mostly with files from a temporary folder.
 * Tests queue requests, pump frames until the expected number of callbacks has run, and then look
 * at the recorded calls: which request came back, with which parameter and in which frame. The
 * order of those records shows how the queue shares downloads, reads ahead and puts failures back.
 * Two tables check how a URL decides the kind of a download and which file names are reported as
 * bad.
 */
#include "content/WWWRoot.h"

#include "app/globalData.h"
#include "content/ResourceBundle.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeWebServer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

using namespace cbn_test;

namespace {

class Downloader : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        www = engine::GameObject::create("root")->add_component<WWWRoot>();
        // Lets a frame pass first, so that no test queues its request in the same frame that
        // created the component.
        frames(1);
    }

    // Writes the bytes under the temporary folder and returns the matching file URL. The name may
    // contain subfolders, as in "ui/uimain.ui".
    std::string file(std::string const& name, std::string_view bytes)
    {
        auto path = files.path() / name;
        EXPECT_TRUE(engine::write_file_atomic(path, bytes));
        return "file://" + path.string();
    }

    // The ASSERT leaves this helper, not the calling test: after a time-out the test is marked
    // failed but continues with its next line.
    void pump(std::function<bool()> done)
    {
        ASSERT_TRUE(pump_until([this] { frames(1); }, done));
    }

    // Holding the shared pointer keeps the request alive after the callback and lets tests check
    // that two callers received the very same object.
    struct Call {
        std::shared_ptr<WWWRequest> request;
        std::string parm;
        uint64_t frame;
    };
    // The parameter must be passed as a std::string. A plain literal would be stored in the
    // std::any as a char pointer, and the cast would throw std::bad_any_cast.
    DownloadFinishCallBack record()
    {
        return [this](std::shared_ptr<WWWRequest> const& r, std::any const& p) {
            calls.push_back({r, std::any_cast<std::string>(p), engine::Time::frame_count()});
        };
    }

    TempDir files;
    WWWRoot* www = nullptr;
    std::vector<Call> calls;
};

} // namespace

TEST(DownloaderKinds, TheSecondPieceOfTheFileNameNamesTheKind)
{
    using K = WWWRequest::Kind;
    // The name is split at its dots and the second piece decides, whatever its letter case and
    // without the query. "layout.b.json" gives "b" and so a bundle, although it ends in json. In
    // "x.y/noext" the dot belongs to the folder, so the file name has no second piece and falls to
    // bundle too.
    struct Case {
        char const* url;
        K kind;
    } cases[] = {
        {"file:///p/Lang/zh.xml", K::Text},
        {"http://h/a/game.JSON?t=1", K::Text},
        {"http://h/a/pic.svg", K::Text},
        {"http://h/a/b.png", K::Texture},
        {"http://h/a/b.jpg", K::Texture},
        {"file:///p/ui/uimain.ui", K::Bundle},
        {"http://h/softboot/clip1.mp4", K::Bundle},
        {"http://h/Manga/layout.b.json", K::Bundle},
        {"http://h/x.y/noext", K::Bundle},
    };
    for (auto const& c : cases)
        EXPECT_EQ(WWWRoot::KindOf(c.url), c.kind) << c.url;
}

TEST_F(Downloader, ASecondRequestInTheSameFrameGetsTheSameCachedDownloadAFrameLater)
{
    std::string url = file("Game.xml", "<root/>");
    www->LoadAsset(url, record(), std::string("a"));
    www->LoadAsset(url, record(), std::string("b"));
    pump([&] { return calls.size() == 2; });
    EXPECT_EQ(calls[0].request, calls[1].request);
    // The second caller is served from the finished download, but one queue step later, not in the
    // first caller's frame.
    EXPECT_EQ(calls[1].frame, calls[0].frame + 1);
    EXPECT_EQ(calls[0].request->text(), "<root/>");

    // Cached: the callback runs before Load returns.
    www->LoadAsset(url, record(), std::string("c"));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Downloader, LocalFilesQueuedTogetherAreReadTogetherAndHandedBackInQueueOrder)
{
    std::vector<std::string> urls = {file("a.xml", "<a/>"), file("b.xml", "<b/>"), file("c.xml", "<c/>")};
    for (size_t k = 0; k < urls.size(); ++k)
        www->LoadAsset(urls[k], record(), std::string(1, char('a' + k)));
    // Every read is under way before the queue serves its head.
    ASSERT_EQ(www->wwwList.size(), 3u);
    for (auto const& entry : www->wwwList)
        EXPECT_TRUE(entry->read) << entry->url;
    pump([&] { return calls.size() == 3; });
    for (size_t k = 0; k < calls.size(); ++k)
        EXPECT_EQ(calls[k].parm, std::string(1, char('a' + k)));
    EXPECT_EQ(calls[2].request->text(), "<c/>");
}

TEST_F(Downloader, AFailedFileIsTriedAgainAfterTheEntriesQueuedBeforeItsFailure)
{
    // This file is not created, so its read fails. It is queued first, yet after the failure it
    // goes behind "good", and its callback runs when the second try fails too.
    std::string missing = "file://" + (files.path() / "missing.xml").string();
    std::string good = file("good.xml", "<root/>");
    www->LoadAsset(missing, record(), std::string("missing"));
    www->LoadAsset(good, record(), std::string("good"));
    pump([&] { return calls.size() == 2; });
    EXPECT_EQ(calls[0].parm, "good");
    EXPECT_EQ(calls[1].parm, "missing");
    EXPECT_TRUE(calls[1].request->failed());
    // A failed request is kept out of the cache, so a later request for the URL is not answered
    // with the old failure.
    EXPECT_FALSE(www->dictRes.count(missing));
    // The queue gets one more frame after the last callback before it is expected to be idle.
    frames(1);
    EXPECT_FALSE(www->loading);
    EXPECT_TRUE(www->wwwList.empty());
}

TEST_F(Downloader, BundlesOpenWhenTheyDownloadAndADamagedOneCountsAsFailed)
{
    std::string ui = file("uimain.ui", "CBNUI001\n{\"assets\": [\"UIMain\"]}");
    // The header is intact but the JSON stops after the key. The file reads without trouble, so it
    // is opening the bundle that makes the request fail.
    std::string broken = file("uishare.ui", "CBNUI001\n{\"assets\": ");
    www->LoadAsset(ui, record(), std::string("ui"));
    www->LoadAsset(broken, record(), std::string("broken"));
    pump([&] { return calls.size() == 2; });
    ASSERT_TRUE(calls[0].request->assetBundle);
    EXPECT_EQ(calls[0].request->assetBundle->GetAllAssetNames(), (std::vector<std::string>{"UIMain"}));
    EXPECT_TRUE(calls[1].request->failed());
}

TEST_F(Downloader, PackageFilesAreLookedUpRelativeToThePackage)
{
    engine::Storage::set_package_dir(files.path());
    file("ui/uimain.ui", "CBNUI001\n{\"assets\": [\"UIMain\"]}");
    // Load and Get both take the path relative to the package folder, while the request itself
    // carries the full file URL.
    www->Load("ui/uimain.ui", record(), std::string("ui"), false);
    pump([&] { return calls.size() == 1; });
    ASSERT_TRUE(www->Get("ui/uimain.ui"));
    EXPECT_EQ(www->Get("ui/uimain.ui")->url, "file://" + (files.path() / "ui/uimain.ui").string());
}

TEST_F(Downloader, ATextureShownOnARawImageIsKeptInTheDataFolder)
{
    auto png = engine::encode_png(engine::Image(2, 2, {255, 0, 0, 255}));
    ASSERT_TRUE(png);
    // The resource URL becomes the temporary folder plus "/zh_android". The image lies below it at
    // "images/b.png", and that remaining part is the path under which the copy appears in the data
    // folder.
    globalData::setResUrl("file://" + files.path().string(), "zh_android");
    // PNG data can contain zero bytes, so the view is built from pointer and length rather than as
    // a C string.
    std::string url = file("zh_android/images/b.png", std::string_view((char const*)png->data(), png->size()));
    auto* raw = engine::GameObject::create("raw")->add_component<engine::ui::RawImage>();
    // With no callback given, the handle passed as the parameter names the image to fill, so the
    // test waits for the texture instead of a recorded call.
    www->LoadAsset(url, nullptr, engine::Handle<engine::ui::RawImage>(raw));
    pump([&] { return raw->texture() != nullptr; });
    EXPECT_EQ(raw->texture()->width(), 2);
    EXPECT_TRUE(std::filesystem::exists(data_dir / "images/b.png"));
}

TEST_F(Downloader, OnlyAFileNamedZeroOrNothingIsReportedAsABadName)
{
    // What counts is the part of the file name before its dot: "0" and the empty name of ".ui" are
    // reported. Dots in folder names, as in ".local" or "./", do not matter, and "10" merely
    // contains a zero.
    struct Case {
        char const* url;
        bool reported;
    } cases[] = {
        {"file:///p/Lang/0.xml", true},
        {"file:///p/ui/.ui", true},
        {"file:///home/u/.local/share/app/Lang/zh.xml", false},
        {"file:///p/./ui/uimain.ui", false},
        {"http://h/a/10.png", false},
    };
    for (auto const& c : cases) {
        // Clears the previous case's report. No frames are pumped before the check, so the report
        // has to come from within LoadAsset.
        engine::Log::clear();
        www->LoadAsset(c.url, nullptr, std::string("case"));
        EXPECT_EQ(engine::Log::has_error_containing("名字是0"), c.reported) << c.url;
    }
    engine::Log::clear();
}
