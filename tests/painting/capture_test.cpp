// The off-screen captures of a picture: target sizes and the rig's distance per aspect, that
// the capture sees exactly the picture box whatever the picture's pan, the progress image file,
// the hand-over between the main and the capture camera, and the gallery save.

#include "app/CFunc.h"
#include "painting/CSaveImage.h"
#include "painting/PaintLayers.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/AdsManager.h"
#include "tests/support/FakeAndroid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// All four vertices carry this one opaque colour, so interpolation across the piece leaves it
// unchanged and captured pixels can be compared by equality instead of within a tolerance.
constexpr engine::Color32 kRed{220, 30, 40, 255};

// Sets up the Android bridge, a main camera and a separate rig that holds a disabled camera and
// the CSaveImage under test. A test builds a picture, hands it to InitImage, renders with
// CopyToMemory and then reads the textures, the written files or the calls the fake Android
// recorded. InitImage makes the rig a child of the picture, so a test that goes on to another
// picture calls QuitImage before it destroys the old one; otherwise the rig would go with it.
class Capture : public cbn_test::FakeAndroidFixture {
protected:
    void SetUp() override
    {
        FakeAndroidFixture::SetUp();
        // The gallery test expects this object's name as the first argument of saveToAlbum, so the
        // two must stay equal.
        auto* bridge_object = engine::GameObject::create("AdsManager");
        bridge_object->add_component<RMSDK::AdsManager>();
        bridge = bridge_object->add_component<CVornel>();

        auto* main_object = engine::GameObject::create("Main Camera");
        main_object->set_tag("MainCamera");
        main_camera = main_object->add_component<engine::Camera>();
        auto* rig = engine::GameObject::create("SaveCamera");
        save_camera = rig->add_component<engine::Camera>();
        // Starts disabled, so that a test finding it enabled knows InitImage did it.
        save_camera->set_enabled(false);
        capture = rig->add_component<CSaveImage>();
        frames(1);
    }
    void TearDown() override
    {
        // The quality is global and one test lowers it to 0. Restoring it here also covers a test
        // that stops early at a failed ASSERT, which would otherwise leave the next one with a
        // single sample.
        engine::render::set_quality(1);
        engine->destroy_all();
        FakeAndroidFixture::TearDown();
    }

    // A picture root holding one red rectangle the size the scene builder gives a picture of
    // svg w by h: 5 units wide, its height in proportion.
    engine::GameObject* picture(float w, float h)
    {
        auto* object = engine::GameObject::create("paintRoot");
        auto* piece = engine::GameObject::create("part0", object);
        piece->set_layer(PaintLayers::Neon);
        float hw = 2.5f;
        // For 1500 by 1000 this is 2.5 * 1000 / 1500 = 1.67, a rectangle 5 wide and 3.33 high.
        float hh = 2.5f * h / w;
        auto mesh = engine::Mesh::create();
        mesh->set_vertices({{-hw, -hh, 0}, {hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}});
        // Both triangles share the diagonal from vertex 0 to vertex 3 and wind the same way, so
        // they face the same side.
        mesh->set_triangles({0, 3, 1, 3, 0, 2});
        mesh->set_colors(std::vector<engine::Color32>(4, kRed));
        piece->add_component<engine::MeshFilter>()->set_mesh(mesh);
        piece->add_component<engine::MeshRenderer>()->set_material(
            engine::Material::create(engine::ShaderKind::VertexColor, "piece"));
        return object;
    }

    // The shorter side becomes 1 and the longer one its ratio to it: 1500 by 1000 gives {1.5, 1},
    // 1000 by 1500 gives {1, 1.5}, and a square takes the second branch to {1, 1}.
    static engine::Vec2 scale_size(float w, float h) { return w > h ? engine::Vec2{w / h, 1} : engine::Vec2{1, h / w}; }

    CVornel* bridge = nullptr;
    engine::Camera* main_camera = nullptr;
    // A handle rather than a plain pointer, so a test can ask whether the camera still exists
    // after the picture was destroyed.
    engine::Handle<engine::Camera> save_camera;
    CSaveImage* capture = nullptr;
};

TEST_F(Capture, TargetsAndRigFollowThePictureAspect)
{
    struct Case {
        float w, h;
        CSaveImage::Size big, small;
        float z;
    };
    // The large target keeps a width of 2048 and cuts the height to a whole number: 2048 * 1000 /
    // 1500 = 1365.3 gives 1365. The small one keeps its shorter side at 470, so the longer is 470
    // * 1.5 = 705. The distance grows with height over width, from 2.89 for the wide picture to
    // 6.5 for the tall one.
    Case const cases[] = {
        {1500, 1000, {2048, 1365}, {705, 470}, -4.33f * 1000 / 1500},
        {1000, 1000, {2048, 2048}, {470, 470}, -4.33f},
        {1000, 1500, {2048, 3072}, {470, 705}, -4.33f * 1.5f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        auto* object = picture(c.w, c.h);
        capture->InitImage(object, false, scale_size(c.w, c.h), {c.w, c.h});
        EXPECT_EQ(capture->game_object()->parent(), object);
        EXPECT_NEAR(capture->transform().local_position().z, c.z, 1e-4f);
        EXPECT_EQ(capture->bigV2, c.big);
        // The large target is made for a capture only.
        EXPECT_FALSE(capture->targetRenderTexture);
        EXPECT_EQ(
            CSaveImage::Size(capture->targetRenderTextureSmall->width(), capture->targetRenderTextureSmall->height()),
            c.small);
        EXPECT_EQ(capture->normalV2, c.small);

        // The capture holds the picture edge to edge, also after the picture was panned.
        object->transform().set_local_position({1.2f, -0.7f, 0.3f});
        // The picture was moved after InitImage had placed the rig. The capture still fits because
        // the rig is the picture's child and moves along with it.
        capture->CopyToMemory(true);
        EXPECT_FALSE(capture->targetRenderTexture);
        EXPECT_EQ(CSaveImage::Size(capture->txture->width(), capture->txture->height()), c.big);
        engine::Image const& image = capture->txture->image();
        // A fiftieth of each side, 40 and 27 pixels for 2048 by 1365. The two corner samples lie
        // just inside the picture, clear of blended border pixels, and would miss the red if the
        // view were noticeably wider than the picture or shifted.
        int inset_x = image.width() / 50;
        int inset_y = image.height() / 50;
        for (auto [x, y] : {std::pair{inset_x, inset_y},
                            {image.width() - 1 - inset_x, image.height() - 1 - inset_y},
                            {image.width() / 2, image.height() / 2}})
            EXPECT_EQ(image.pixel(x, y), kRed) << x << "," << y;
        capture->QuitImage();
        engine::destroy(object);
        frames(1);
    }
}

TEST_F(Capture, SamplesFollowTheQualityAndTheInfoScreenBuilds)
{
    struct Case {
        int quality;
        bool justShow;
        int samples;
    };
    // Quality 1 gives four samples and quality 0 one. The third case shows that justShow brings it
    // down to one even at quality 1.
    for (Case c : {Case{1, false, 4}, Case{0, false, 1}, Case{1, true, 1}}) {
        engine::render::set_quality(c.quality);
        auto* object = picture(1000, 1000);
        capture->InitImage(object, c.justShow, {1, 1}, {1000, 1000});
        EXPECT_EQ(capture->bigSamples, c.samples);
        EXPECT_EQ(capture->targetRenderTextureSmall->samples(), c.samples);
        // The info screen shows the capture camera's target; painting keeps the main camera's.
        EXPECT_EQ(save_camera->enabled(), c.justShow);
        EXPECT_EQ(main_camera->sees_layer(PaintLayers::Neon), !c.justShow);
        // ASSERT, because the block below dereferences the target.
        ASSERT_EQ(bool(capture->targetRenderTexture), c.justShow);
        if (c.justShow) {
            EXPECT_EQ(capture->targetRenderTexture->samples(), c.samples);
            EXPECT_EQ(save_camera->target_texture(), capture->targetRenderTexture);
            // Shown live: a capture keeps it.
            capture->CopyToMemory(true);
            EXPECT_TRUE(capture->targetRenderTexture);
        }
        capture->QuitImage();
        EXPECT_FALSE(save_camera->enabled());
        EXPECT_FALSE(capture->targetRenderTexture);
        engine::destroy(object);
        frames(1);
        // The rig was let go before the picture: the camera outlives it.
        EXPECT_TRUE(save_camera.is_valid());
        // With justShow the main camera had lost the Neon layer. It must see the layer again once
        // both QuitImage and CloseFinish have run.
        capture->CloseFinish();
        EXPECT_TRUE(main_camera->sees_layer(PaintLayers::Neon));
    }
}

TEST_F(Capture, ProgressImageIsTheSmallRenderAsPng)
{
    auto* object = picture(1500, 1000);
    capture->InitImage(object, false, scale_size(1500, 1000), {1500, 1000});
    capture->CopyToMemory(false);
    EXPECT_FALSE(capture->txture); // the large target is read back only at the finish
    std::string path = CFunc::GetLocalPath() + "/res/pic/7_save.png";
    capture->saveProgImage(path);

    // Reads the file through the test's own data directory, which also proves that GetLocalPath
    // points there.
    auto bytes = engine::read_file(data_dir / "res/pic/7_save.png");
    ASSERT_TRUE(bytes);
    auto image = engine::decode_png(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 705);
    EXPECT_EQ(image->height(), 470);
    // The centre of the 705 by 470 image.
    EXPECT_EQ(image->pixel(352, 235), kRed);

    capture->ClearTexture();
    EXPECT_FALSE(capture->txtureSmall);
}

TEST_F(Capture, HighResolutionPhotoNeedsAFinishedRender)
{
    auto* object = picture(1000, 1000);
    capture->InitImage(object, false, {1, 1}, {1000, 1000});
    auto path = data_dir / "3_rzkPhoto.png";
    // Silenced just around the expected failure. The error is still recorded, as the check below
    // finds it.
    engine::Log::set_quiet_errors(true);
    capture->saveRZKPhoto(path.string());
    engine::Log::set_quiet_errors(false);
    EXPECT_TRUE(
        engine::Log::has_error_containing("目录persistentDataPath写入saveRZKPhoto失败:" + path.string() + ",e:"));
    EXPECT_FALSE(std::filesystem::exists(path));

    capture->CopyToMemory(true);
    capture->saveRZKPhoto(path.string());
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Goes through three attempts: permission without a full render, a full render without permission,
// and both together. The last one alone writes the file and reaches saveToAlbum.
TEST_F(Capture, GallerySaveWaitsForTheStoragePermission)
{
    auto* object = picture(1000, 1000);
    capture->InitImage(object, false, {1, 1}, {1000, 1000});
    std::string path = CFunc::GetLocalPath() + "/res/pic/3_rzkPhoto.png";
    auto file = data_dir / "res/pic/3_rzkPhoto.png";

    // Nothing rendered in full yet: nothing reaches the gallery.
    fake->set_permission(CVornel::kStoragePermission, true);
    engine::Log::set_quiet_errors(true);
    // True although nothing was saved: the result follows the permission, not the success of the
    // save.
    EXPECT_TRUE(capture->SaveToGallery(3, 3, path));
    engine::Log::set_quiet_errors(false);
    EXPECT_EQ(fake->count("saveToAlbum"), 0);

    capture->CopyToMemory(true);
    fake->set_permission(CVornel::kStoragePermission, false);
    EXPECT_FALSE(capture->SaveToGallery(3, 3, path));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(fake->count("saveToAlbum"), 0);
    // The refused request leaves its type with the bridge. Both numbers passed are 3, so this does
    // not tell which of them is kept.
    EXPECT_EQ(bridge->nStorageType, 3);

    fake->set_permission(CVornel::kStoragePermission, true);
    EXPECT_TRUE(capture->SaveToGallery(3, 3, path));
    EXPECT_TRUE(std::filesystem::exists(file));
    auto calls = fake->calls_to("saveToAlbum");
    // Exactly one call over all three attempts; ASSERT, because the lines below index it.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg_text(0), "AdsManager");
    EXPECT_EQ(calls[0].arg_text(1), "SaveMediaOK");
    EXPECT_EQ(calls[0].arg_text(3), file.string());
    EXPECT_EQ(calls[0].arg_text(4), "0");
}

} // namespace
