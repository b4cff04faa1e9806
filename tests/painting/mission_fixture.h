#pragma once
// A painting mission on a simulated clock: the record store, a catalogue holder, the main
// camera where the painting screen puts it, the player object the engine reads (kept
// inactive, so it starts no managers), the scene's looks, the painting engine and the touch
// input; no painting screen, palette bar or capture unless a test makes them. Pictures are made
// by the picture writer and stored as the device copy, or served.

#include "app/CameraFit.h"
#include "painting/CGameMain.h"
#include "painting/CSaveImage.h"
#include "painting/InputRoot.h"
#include "painting/PrefabList.h"

#include "app/CPlayerSound.h"
#include "app/globalData.h"
#include "content/levelXML.h"
#include "data/NetLiving.h"
#include "tests/content/CatalogueFixture.h"
#include "tests/painting/PaintingFakes.h"
#include "tests/support/FakeAppSeams.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/PlatformAnswers.h"
#include "tools/picture/FixturePictures.h"
#include "tools/picture/PictureWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cbn_test {

class MissionFixture : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        auto* cameraObject = engine::GameObject::create("Main Camera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->add_component<engine::Camera>();
        camera->set_field_of_view(CameraFit::FieldOfViewFor(input.screen_width, input.screen_height));
        cameraObject->transform().set_local_position({0, -0.9f, -10});

        NetLiving::inst = std::make_shared<NetLiving>();

        PrefabList::inst = PrefabList::CreateInScene();

        auto* mainObject = engine::GameObject::create("CGameMain");
        main = mainObject->add_component<CGameMain>();
        main->InitGame();
        auto* inputObject = engine::GameObject::create("InputRoot");
        inputRoot = inputObject->add_component<InputRoot>();
        inputRoot->InitInputRoot();

        above.initFinish = [this](levelXML const& level, bool) { finishScreens.push_back(level.id); };
        above.playFinishHook = [this] { ++replaysEnded; };
        // The player's sound player, with no sound table: it asks for the clip and plays nothing.
        NetLiving::inst->playerSound = engine::GameObject::create("player")->add_component<CPlayerSound>();
        vibrateSetting.on = true;
        // No content server: a picture that is not on the device fails at once.
        globalData::_nowResUrl = "file://" + (data_dir / "no-content-server").string();
        frames(1);
    }

    void TearDown() override
    {
        engine::render::set_quality(1);
        CGameMain::inst = nullptr;
        PrefabList::inst = nullptr;
        NetLiving::inst.reset();
        globalData::_nowResUrl.clear();
        CatalogueFixture::TearDown();
    }

    // A catalogue entry "art/<id>" for the picture, with its files stored on the device unless
    // told otherwise; the written files are kept in `files`.
    levelXML& add_picture(int id, tools::picture::PictureSource const& source, bool on_device = true)
    {
        auto written = tools::picture::write_picture(source);
        EXPECT_TRUE(written.is_ok()) << (written.is_ok() ? "" : written.error().message);
        files = written.release_value();
        levelXML level;
        level.id = id;
        level.fullpath = "art/" + std::to_string(id);
        level.mbid = "p" + std::to_string(id);
        level.mbver = "1";
        level.maxsize = 18;
        root_catalogue().levelXMLDict.insert(id, level);
        if (on_device)
            store_on_device(id, files.pmv);
        return *root_catalogue().levelXMLDict.find(id);
    }

    void store_on_device(int id, engine::Bytes const& bytes, std::string const& suffix = "")
    {
        auto path = data_dir / "art" / (std::to_string(id) + suffix + ".pmv");
        ASSERT_TRUE(engine::write_file_atomic(path, bytes).is_ok());
    }
    std::filesystem::path device_path(int id, std::string const& suffix = "") const
    {
        return data_dir / "art" / (std::to_string(id) + suffix + ".pmv");
    }

    XMLRoot& root_catalogue() { return *XMLRoot::inst.get(); }

    void open(int id)
    {
        main->MissionReadyBegin(id, "home", false, "home");
        frames(1);
    }
    // Runs frames (with a little real time for the download worker) until `done` holds.
    template<typename Done>
    bool frames_until(Done done)
    {
        return pump_until([this] { frames(1); }, done);
    }
    // Runs frames until every piece is built.
    void build_pieces()
    {
        for (int i = 0; i < 600 && !main->loadPiece.empty(); ++i)
            frames(1);
        frames(2);
    }

    // The screen point (origin bottom left) of a block's label centre.
    engine::Vec2 screen_of(paintData const& block) const
    {
        auto* layer = block.hinfo->objShow.get();
        engine::Vec3 world = layer->transform().transform_point(block.txtPostion);
        return camera->world_to_screen_point(world).xy();
    }
    engine::Vec3 world_of(paintData const& block) const
    {
        return block.hinfo->objShow->transform().transform_point(block.txtPostion);
    }

    // A tap through the touch input: down this frame, up the next.
    void tap(engine::Vec2 at)
    {
        input.pointers = {{0, at, true}};
        frames(1);
        input.pointers.clear();
        frames(1);
    }

    std::vector<std::shared_ptr<paintData>> blocks_of(int group) const
    {
        return main->paintDict.at(main->paintGroup.at(size_t(group))->colorKey);
    }
    float progress(int id) const { return DB::inst->getMbprogress(id); }

    // The root's capture rig (a disabled camera and the capture), drawing one sample so that
    // its large render stays cheap.
    CSaveImage* make_capture()
    {
        engine::render::set_quality(0);
        auto* rig = engine::GameObject::create("SaveCamera");
        rig->add_component<engine::Camera>()->set_enabled(false);
        return rig->add_component<CSaveImage>();
    }
    // The capture's small render as it is now (the progress image's source); empty without one.
    static engine::Image small_capture()
    {
        CSaveImage* capture = CSaveImage::inst.get();
        auto const* target = capture ? capture->targetRenderTextureSmall.get() : nullptr;
        return target ? target->image() : engine::Image();
    }
    // When the progress image of picture `id` was last written; none when it never was.
    std::optional<std::filesystem::file_time_type> progress_image_time(int id) const
    {
        std::error_code error;
        auto time = std::filesystem::last_write_time(data_dir / "art" / (std::to_string(id) + "_save.png"), error);
        if (error)
            return std::nullopt;
        return time;
    }

    engine::Camera* camera = nullptr;
    CGameMain* main = nullptr;
    InputRoot* inputRoot = nullptr;
    tools::picture::PictureFiles files;

    // What the painting library asks of the libraries above it.
    PaintingFakes fakes;
    FakePaintingSeams& above = fakes.seams;
    std::vector<std::pair<int, int>>& networkErrors = fakes.seams.networkErrors;
    std::vector<int> finishScreens;
    int replaysEnded = 0;
    std::vector<std::string> sounds;
    std::vector<int> vibrations;
    // The bridge and the analytics layer answer for real, when they exist.
    PlatformAnswers platformAnswers;
    // The sound player's table (it records the names asked for) and the phone's vibrator.
    struct SoundTable : FakeContentLoader {
        explicit SoundTable(MissionFixture* f) : fixture(f) {}
        MissionFixture* fixture;
        std::shared_ptr<engine::AudioClip const> soundClip(std::string const& name) override
        {
            fixture->sounds.push_back(name);
            return nullptr;
        }
    } soundTable{this};
    struct PhoneVibrator : FakeAndroidBridge {
        explicit PhoneVibrator(MissionFixture* f) : fixture(f) {}
        MissionFixture* fixture;
        void Vibrator(int64_t ms) override { fixture->vibrations.push_back(int(ms)); }
    } vibrator{this};
    FakeVibrateSetting vibrateSetting;

private:
    engine::ScopedSeam<ContentLoader> m_soundTable{&soundTable};
    engine::ScopedSeam<AndroidBridge> m_vibrator{&vibrator};
    engine::ScopedSeam<VibrateSetting> m_vibrateSetting{&vibrateSetting};
};

} // namespace cbn_test
