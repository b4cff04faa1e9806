// The file downloader and the texture loader against a content server that misbehaves.

#include "content/LoadRoot.h"
#include "content/WWWRoot.h"

#include "app/globalData.h"
#include "app/TextureTarget.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeContentServer.h"
#include "tests/support/FakeWebServer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using Reply = FakeContentServer::Reply;

namespace {

// Notes the width of each texture it is given. The images differ in width, so the list tells which
// ones arrived and in what order.
class Cell : public engine::Component, public TextureTarget {
public:
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture) override { widths.push_back(texture->width()); }
    std::vector<int> widths;
};

// Runs both loaders against a local server that hands out files from a temporary folder and can be
// told to misbehave for single paths.
class Downloads : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Image iN is N pixels wide, so a recorded width of 3 can only mean i3.png.
        for (int w : {1, 2, 3}) {
            auto png = engine::encode_png(engine::Image(w, 1, {9, 9, 9, 255}));
            ASSERT_TRUE(engine::write_file_atomic(content.path() / ("zh_android/i" + std::to_string(w) + ".png"),
                                                  std::span<uint8_t const>(*png)));
        }
        ASSERT_TRUE(engine::write_file_atomic(content.path() / "zh_android/a.xml", std::string_view("<root/>")));
        server = std::make_unique<FakeContentServer>(content.path());
        // Needs the server's address, so the server has to exist first. The folder name becomes
        // part of each URL, which is why the scripted paths start with /zh_android.
        globalData::setResUrl(server->base_url(), "zh_android");
        auto* object = engine::GameObject::create("root");
        www = object->add_component<WWWRoot>();
        loader = object->add_component<LoadRoot>();
        frames(1);
    }
    // The timeout is static and would carry over into later tests, so it is set back here. Stalled
    // replies are let go before the server is destroyed, and the server goes before the engine is
    // torn down.
    void TearDown() override
    {
        WWWRoot::StallTimeout = 30;
        server->release_stalls();
        server.reset();
        EngineFixture::TearDown();
    }
    // Downloads move on as frames run, so waiting means running frames until the condition holds
    // or the time is up; the callers assert the result.
    bool run_until(std::function<bool()> done, double seconds = 30)
    {
        return pump_until([this] { frames(1); }, done, seconds);
    }
    std::string url(std::string const& file) const { return globalData::resUrl() + "/" + file; }

    TempDir content;
    std::unique_ptr<FakeContentServer> server;
    WWWRoot* www = nullptr;
    LoadRoot* loader = nullptr;
};

} // namespace

// The stalled file was queued first but is reported last: it is asked for twice, as the server's
// count shows, and the small file finishes in between. Two timeouts of 2 seconds fit well within
// the 30 seconds allowed.
TEST_F(Downloads, AStalledFileTimesOutTwiceAndTheQueueGoesOn)
{
    server->script("/zh_android/stall.xml", Reply::Stall);
    // Short enough to wait for twice, long enough for a small file on a loaded machine.
    WWWRoot::StallTimeout = 2;
    std::vector<std::string> done;
    // any_cast throws if the stored type differs, so the calls below pass a std::string and not a
    // plain literal.
    auto record = [&](std::shared_ptr<WWWRequest> const& r, std::any const& p) {
        done.push_back(std::any_cast<std::string>(p) + (r->failed() ? ":failed" : ":ok"));
    };
    www->LoadAsset(url("stall.xml"), record, std::string("stall"));
    www->LoadAsset(url("a.xml"), record, std::string("a"));
    ASSERT_TRUE(run_until([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<std::string>{"a:ok", "stall:failed"}));
    EXPECT_EQ(server->count("/zh_android/stall.xml"), 2u);
}

// The first reply is a web page in place of an image and the second breaks off early. Both
// requests must end without touching their cells, and the third must still be served.
TEST_F(Downloads, ImagesThatDoNotArriveWholeLeaveTheCellAndTheQueueGoesOn)
{
    server->script("/zh_android/i1.png", Reply::Html);
    server->script("/zh_android/i2.png", Reply::Truncated);
    auto* a = engine::GameObject::create("a")->add_component<Cell>();
    auto* b = engine::GameObject::create("b")->add_component<Cell>();
    auto* c = engine::GameObject::create("c")->add_component<Cell>();
    loader->cdnLoad("i1.png", a, true);
    loader->cdnLoad("i2.png", b, true);
    loader->cdnLoad("i3.png", c, true);
    ASSERT_TRUE(run_until([&] { return !loader->loading; }));
    EXPECT_TRUE(a->widths.empty());
    EXPECT_TRUE(b->widths.empty());
    EXPECT_EQ(c->widths, (std::vector<int>{3}));
    // A bad file must not be kept, because a copy on the device is preferred to the server's and
    // would stand in the way of a good one.
    EXPECT_FALSE(std::filesystem::exists(data_dir / "i1.png"));
    EXPECT_FALSE(std::filesystem::exists(data_dir / "i2.png"));
    EXPECT_TRUE(std::filesystem::exists(data_dir / "i3.png"));
}
