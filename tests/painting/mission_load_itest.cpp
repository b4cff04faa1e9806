// Loading a picture's files from the device and from a content server on loopback: what is
// kept, what is fetched again, and what opens the network-error window.

#include "tests/painting/mission_fixture.h"

#include "tests/support/FakeWebServer.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "content/WWWRoot.h"

#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"

#include <atomic>
#include <fstream>

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

// Runs picture loading against a loopback web server. add_picture comes first, because it writes
// the picture and leaves its bytes in `files`; a test then routes those bytes, whole or cut, on
// the server or stores them on the device, and opens the picture. open_and_wait pumps frames until
// the load builds the scene or reports an error, after which the test reads back the device copy,
// the recorded requests and `loadurl`.
class LoadTest : public MissionFixture {
protected:
    void SetUp() override
    {
        // The fixture's SetUp points _nowResUrl at a folder that does not exist, so the server's
        // address must be set after it.
        MissionFixture::SetUp();
        globalData::_nowResUrl = server.base_url();
    }
    void serve(std::string const& path, engine::Bytes const& bytes,
               std::string const& type = "application/octet-stream")
    {
        // The handler runs later and captures this copy by value, so it does not depend on the
        // caller's bytes.
        std::string body(bytes.begin(), bytes.end());
        server.route(path,
                     [body, type](httplib::Request const&, httplib::Response& res) { res.set_content(body, type); });
    }
    // Opens the picture and runs frames until it is built or the error window opened.
    void open_and_wait(int id)
    {
        main->MissionReadyBegin(id, "home", false, "home");
        // An error left in networkErrors by an earlier opening would end this wait at once, so
        // clear the list before reusing it.
        pump_until([this] { frames(1); }, [this] { return bool(main->neonRoot) || !networkErrors.empty(); });
    }
    engine::Bytes device_bytes(int id, std::string const& suffix = "") const
    {
        std::ifstream in(device_path(id, suffix), std::ios::binary);
        return engine::Bytes(std::istreambuf_iterator<char>(in), {});
    }
    size_t requests_for(std::string const& path) const
    {
        size_t n = 0;
        for (auto const& r : server.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    FakeWebServer server;
};

} // namespace

TEST_F(LoadTest, APictureOnlyOnTheServerIsKeptAndReadFromTheDeviceNextTime)
{
    add_picture(70, fixtures::three_squares(), false);
    serve("/art/70.pmv", files.pmv);
    open_and_wait(70);
    ASSERT_TRUE(main->neonRoot);
    EXPECT_EQ(main->loadurl, 1);
    EXPECT_EQ(device_bytes(70), files.pmv);

    main->OnBackWithoutScreen("btnback");
    open_and_wait(70);
    ASSERT_TRUE(main->neonRoot);
    EXPECT_EQ(main->loadurl, 0);
    EXPECT_EQ(requests_for("/art/70.pmv"), 1u);
}

TEST_F(LoadTest, ADamagedDeviceCopyIsReplacedFromTheServer)
{
    add_picture(71, fixtures::three_squares(), false);
    engine::Bytes damaged = files.pmv;
    // The half file is still present and readable, so only its contents can show that it must be
    // fetched again.
    damaged.resize(damaged.size() / 2);
    store_on_device(71, damaged);
    serve("/art/71.pmv", files.pmv);
    open_and_wait(71);
    ASSERT_TRUE(main->neonRoot);
    EXPECT_TRUE(NetLiving::inst->gameing);
    EXPECT_EQ(device_bytes(71), files.pmv);
    EXPECT_TRUE(networkErrors.empty());
}

TEST_F(LoadTest, APictureThatCannotBeHadOpensTheNetworkErrorWindow)
{
    struct Case {
        char const* name;
        int status; // 0: a truncated body with status 200; -1: a reply that never comes
    };
    // Static, so it outlives this test: shortened from 30 to keep the stalled case quick, and put
    // back at the end.
    WWWRoot::StallTimeout = 0.5;
    int id = 72;
    for (Case c : {Case{"missing", 404}, Case{"truncated", 0}, Case{"stalled", -1}}) {
        SCOPED_TRACE(c.name);
        networkErrors.clear();
        add_picture(id, fixtures::three_squares(), false);
        std::string path = "/art/" + std::to_string(id) + ".pmv";
        if (c.status == 0) {
            engine::Bytes cut = files.pmv;
            // The reply itself still succeeds, so the missing 40 bytes have to be noticed in the
            // picture data.
            cut.resize(cut.size() - 40);
            serve(path, cut);
        } else if (c.status < 0) {
            server.route(path, [this](httplib::Request const&, httplib::Response&) { server.wait_until_released(); });
        }
        open_and_wait(id);
        EXPECT_EQ(networkErrors, (std::vector<std::pair<int, int>>{{2, 0}}));
        EXPECT_FALSE(main->neonRoot);
        EXPECT_FALSE(std::filesystem::exists(device_path(id)));
        main->OnBackWithoutScreen("neterr");
        ++id;
    }
    server.release_holds();
    WWWRoot::StallTimeout = 30;
}

TEST_F(LoadTest, AnUnderlayThatFailsOpensTheWindowButThePictureStillPaints)
{
    auto& level = add_picture(74, fixtures::three_squares());
    // The reference is to the catalogue's own entry, so the flag must be set before the opening
    // reads it.
    level.isPic = true;
    open_and_wait(74);
    // open_and_wait may have returned on the underlay's error before the scene existed, so wait
    // for the scene itself.
    pump_until([this] { frames(1); }, [this] { return bool(main->neonRoot); });
    EXPECT_EQ(networkErrors, (std::vector<std::pair<int, int>>{{2, 0}}));
    ASSERT_TRUE(main->neonRoot);
    EXPECT_TRUE(NetLiving::inst->gameing);
    EXPECT_FALSE(main->theTexture2d);
    EXPECT_EQ(main->loadurl, 1);
}

TEST_F(LoadTest, AServedUnderlayIsKeptOnTheDevice)
{
    auto& level = add_picture(75, fixtures::three_squares());
    level.isPic = true;
    engine::Image photo(8, 8);
    auto jpeg = engine::encode_jpeg(photo, 90);
    ASSERT_TRUE(jpeg.is_ok());
    // The underlay's path is the picture's "art/75" plus "_di.jpg", on the server as on the
    // device.
    serve("/art/75_di.jpg", *jpeg, "image/jpeg");
    open_and_wait(75);
    ASSERT_TRUE(main->neonRoot);
    EXPECT_TRUE(main->theTexture2d);
    EXPECT_TRUE(std::filesystem::exists(data_dir / "art" / "75_di.jpg"));
    EXPECT_TRUE(networkErrors.empty());
}
