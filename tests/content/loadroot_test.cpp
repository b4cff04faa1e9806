/*
 * Drives the texture loader through its choices of source: the memory cache, the copy on the
 * device, then the server. Requests join a queue that moves on as frames run, so a test places its
 * files, makes its requests and settles before it looks at what the cells were shown. Images are
 * told apart by their width. The loader's queue and cache are also read directly, to check the
 * order of requests and which images are released.
 */
#include "content/LoadRoot.h"

#include "app/globalData.h"
#include "content/AtlasLoader.h"
#include "app/TextureTarget.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeWebServer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

using namespace cbn_test;

namespace {

// Stands in for a picture cell: it records what it is shown, and its finished flag decides which
// version of a picture ListOneLoad asks for.
class Cell : public engine::Component, public TextureTarget {
public:
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture) override { shown.push_back(texture->width()); }
    bool bfinish() const override { return finished; }
    std::vector<int> shown; // widths of the textures shown
    bool finished = false;
};

class TextureLoader : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        loader = engine::GameObject::create("root")->add_component<LoadRoot>();
        // A file URL makes a temporary folder act as the server, so no network is needed.
        globalData::setResUrl("file://" + server.path().string(), "zh_android");
        frames(1);
    }

    // An image whose width tells it apart, on the server or in the data folder.
    void put(std::filesystem::path const& root, std::string const& rel, int width)
    {
        auto png = engine::encode_png(engine::Image(width, 1, {0, 0, 255, 255}));
        ASSERT_TRUE(png);
        ASSERT_TRUE(engine::write_file_atomic(root / rel, std::span<uint8_t const>(*png)));
    }
    // The same relative path can be put on both sides with different widths, and the width shown
    // then tells which copy was used.
    void on_server(std::string const& rel, int width) { put(server.path() / "zh_android", rel, width); }
    void on_device(std::string const& rel, int width) { put(data_dir, rel, width); }
    Cell* cell() { return engine::GameObject::create("cell")->add_component<Cell>(); }
    // Runs frames until the queue is idle. A timeout fails the test but leaves just this function,
    // so the checks after it still run.
    void settle()
    {
        ASSERT_TRUE(pump_until([this] { frames(1); }, [this] { return !loader->loading; }));
    }

    TempDir server;
    LoadRoot* loader = nullptr;
};

// A finished request with a one-pixel texture, made by hand so that the cache can be filled with
// hundreds of entries without any download.
std::shared_ptr<WWWRequest> fake_image()
{
    auto r = std::make_shared<WWWRequest>();
    r->kind = WWWRequest::Kind::Texture;
    r->response.outcome = engine::HttpOutcome::Ok;
    r->texture = engine::Texture::create(1, 1);
    return r;
}

} // namespace

// a.png is 3 wide on the device and 4 on the server, and 3 is shown. b.png exists on the server
// alone, so it is fetched and then saved to the data folder.
TEST_F(TextureLoader, DeviceCopyFirstThenTheServerWhoseCopyIsKept)
{
    on_device("images/a.png", 3);
    on_server("images/a.png", 4);
    on_server("images/b.png", 5);
    auto* c = cell();
    int callbacks = 0;
    loader->cdnLoad("images/a.png", c, true, [&] { ++callbacks; });
    settle();
    loader->cdnLoad("images/b.png", c, true, [&] { ++callbacks; });
    settle();
    EXPECT_EQ(c->shown, (std::vector<int>{3, 5}));
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(std::filesystem::exists(data_dir / "images/b.png"));

    // Cached now: shown in the calling frame.
    loader->cdnLoad("images/b.png", c, true, [&] { ++callbacks; });
    // Checked before any further frame runs, which is what proves the image came from memory.
    EXPECT_EQ(c->shown.back(), 5);
    EXPECT_EQ(callbacks, 3);

    // A missing image leaves the cell alone and never calls back.
    loader->cdnLoad("images/none.png", c, true, [&] { ++callbacks; });
    settle();
    // The three are 3, 5 and the cached 5 again; the missing image added nothing.
    EXPECT_EQ(c->shown.size(), 3u);
    EXPECT_EQ(callbacks, 3);
}

// All three requests name the same cell before a frame runs, so x and y are out of date by the
// time they arrive and must not flash up in it.
TEST_F(TextureLoader, AReusedCellShowsOnlyItsNewestImage)
{
    for (auto [name, width] : {std::pair{"x", 1}, {"y", 2}, {"z", 3}})
        on_server(std::string("images/") + name + ".png", width);
    auto* c = cell();
    loader->cdnLoad("images/x.png", c, true);
    loader->cdnLoad("images/y.png", c, true);
    loader->cdnLoad("images/z.png", c, true);
    settle();
    EXPECT_EQ(c->shown, (std::vector<int>{3}));
    // The given-up images were fetched but neither cached nor kept.
    EXPECT_FALSE(loader->DictHas("images/y.png"));
    EXPECT_FALSE(std::filesystem::exists(data_dir / "images/y.png"));
}

TEST_F(TextureLoader, NewEntriesGoToTheHeadOrRightBehindIt)
{
    std::vector<std::string> keys;
    for (int i = 0; i < 3; ++i) {
        // No frame runs between the calls, so nothing leaves the queue and the last list of keys
        // shows all three places.
        loader->cdnLoad("images/q" + std::to_string(i) + ".png", cell(), true);
        keys.clear();
        for (auto const& e : loader->WWWLoadingList)
            keys.push_back(e->sourcepath);
    }
    // q0 went to an empty queue (index 0, in flight), q1 behind it (index 1), q2 to index 0.
    EXPECT_EQ(keys, (std::vector<std::string>{"images/q2.png", "images/q0.png", "images/q1.png"}));
    // The entries are let through the queue so that none is still in flight when the test ends.
    settle();
}

// The unfinished cell takes the saved progress image (7) over the server's plain (8) and finished
// (9) ones. The finished cell finds no image for picture 6 at first and shows nothing; once
// 6_ok.png is on the server, asking again shows it, so an earlier miss does not block a later try.
TEST_F(TextureLoader, PictureCellsPreferTheProgressImageThenTheFinishedOne)
{
    on_device("art/1/a/5_save.png", 7);
    on_server("art/1/a/5.png", 8);
    on_server("art/1/a/5_ok.png", 9);
    auto* started = cell();
    auto* finished = cell();
    finished->finished = true;
    loader->ListOneLoad("art/1/a/5", "png", started, true);
    settle();
    loader->ListOneLoad("art/1/a/6", "png", finished, true);
    settle();
    on_server("art/1/a/6_ok.png", 10);
    loader->ListOneLoad("art/1/a/6", "png", finished, true);
    settle();
    EXPECT_EQ(started->shown, (std::vector<int>{7}));
    EXPECT_EQ(finished->shown, (std::vector<int>{10}));

    // A progress image that will not read falls back to the plain image from the server.
    ASSERT_TRUE(engine::write_file_atomic(data_dir / "art/1/a/5_save.png", std::string_view("broken")));
    // The progress image is still cached from before. Unless it is dropped, the cell would show 7
    // from memory and the broken file would never be read.
    loader->DictDelete("art/1/a/5_save.png");
    auto* again = cell();
    loader->ListOneLoad("art/1/a/5", "png", again, true);
    settle();
    EXPECT_EQ(again->shown, (std::vector<int>{8}));
}

TEST_F(TextureLoader, TheCacheReleasesImagesNoLiveCellShows)
{
    std::vector<Cell*> cells;
    for (int i = 0; i < 251; ++i) {
        std::string key = "k" + std::to_string(i);
        loader->DictAdd(key, fake_image());
        cells.push_back(cell());
        // The first cell goes after the 251st image is added but before it is booked, and a frame
        // runs so that the removal takes effect. Booking then finds k0 without a live cell and
        // releases it, which brings the cache back to 250.
        if (i == 250) {
            engine::destroy(cells[0]->game_object());
            frames(1);
        }
        loader->SetTarget(loader->_dictWebRequest.at(key), cells.back());
    }
    EXPECT_FALSE(loader->DictHas("k0"));
    EXPECT_EQ(loader->_dictWebRequest.size(), 250u);

    // A key whose first booked cell lives stays; the walk moves on and the cache may stay above.
    loader->DictAdd("k251", fake_image());
    loader->SetTarget(loader->_dictWebRequest.at("k251"), cell());
    EXPECT_TRUE(loader->DictHas("k1"));
    EXPECT_EQ(loader->_dictWebRequest.size(), 251u);
}

// Three requests that cannot be met: an unknown id and an atlas that is not loaded each leave an
// error in the log, and the atlas callback is not called.
TEST_F(TextureLoader, UnknownPicturesAndAMissingAtlasAreLogged)
{
    loader->DictDeleteSvg(4242);
    EXPECT_TRUE(engine::Log::has_error_containing("不存在的ID.4242"));
    auto* atlas = engine::GameObject::create("atlas")->add_component<AtlasLoader>();
    frames(1);
    bool answered = false;
    AtlasLoader::Request("SpriteAtlasMain", [&](auto const&) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(engine::Log::has_error_containing("RequestAtlas is not ready ."));
    (void)atlas;
    // The path climbs out of the data folder, so it is turned away before it joins the queue; no
    // frame has to run to see this.
    loader->cdnLoad("../gamedb/db_user.dat", cell(), true);
    EXPECT_TRUE(loader->WWWLoadingList.empty());
}
