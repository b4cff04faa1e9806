// The scene of a sample picture rendered through the painting camera, compared with golden
// images: unpainted (back quad, numbers, line art) and half painted from a history.
// CBN_UPDATE_GOLDEN=1 writes the images instead.

#include "painting/PaintLayers.h"
#include "painting/PrefabList.h"
#include "painting/SVGWrapper.h"
#include "painting/format/PelmarSvg.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Paths.h"
#include "tools/picture/PictureWriter.h"
#include "tools/picture/SamplePictures.h"

#include "data/tbl_history.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// Golden images live in the source tree, not the build directory, so an update run replaces the
// files that later runs compare with.
std::filesystem::path golden_path(std::string const& name)
{
    std::filesystem::path dir = cbn_test::source_dir() / "tests/painting/golden";
    return dir / name;
}

// SetUp prepares the camera, its target and the encoded sample once per test; check() then builds
// a scene from those bytes, renders it and compares the pixels.
class PictureSceneRender : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        PrefabList::CreateInScene();
        GameObject* eye = GameObject::create("camera");
        eye->transform().set_local_position({0, 0, -10});
        camera = eye->add_component<Camera>();
        camera->set_orthographic(true);
        camera->set_orthographic_size(2.6f);
        camera->set_culling_mask(PaintLayers::PaintingCameraMask);
        camera->set_background_color(Color(242 / 255.0f, 242 / 255.0f, 242 / 255.0f));
        target = RenderTarget::create(200, 200, 4);
        camera->set_target_texture(target);
        // The camera stays disabled so that stepping frames does not draw with it; check() calls
        // render() itself once the scene is complete.
        camera->set_enabled(false);
        // PrefabList sets its instance when it starts, so a frame has to pass before InitMainSVG
        // can use its materials.
        frames(1);

        auto compiled = tools::picture::compile_picture(tools::picture::find_sample("tulip")->draw().source);
        ASSERT_TRUE(compiled.is_ok());
        layout = tools::picture::encode_layout(compiled.value().layout);
    }

    // Builds the picture with the given painted blocks, renders it and compares.
    void check(std::string const& golden, std::vector<int> painted)
    {
        auto head = PelmarSvg::ReadHead(layout, 0.01f);
        ASSERT_TRUE(head.is_ok());
        tbl_history his;
        his.history = std::move(painted);
        Handle<GameObject> root;
        SvgBuildTables tables;
        SVGWrapper::InitMainSVG(root, false, false, *head.value(), &his, nullptr, 0.01f, tables);
        camera->render();
        Image image = target->read_pixels();
        // The pixels are already copied into image. Removing the scene here, ahead of the
        // comparison, means it is gone even when an assertion below leaves the function early.
        root->destroy();
        frames(1);

        auto path = golden_path(golden);
        // Only the exact value "1" switches to writing. The run then ends as skipped, not passed,
        // since nothing was compared.
        if (char const* update = std::getenv("CBN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            auto png = encode_png(image);
            ASSERT_TRUE(png.is_ok());
            ASSERT_TRUE(write_file_atomic(path, png.value()).is_ok());
            GTEST_SKIP() << "golden image written to " << path;
        }
        auto bytes = read_file(path);
        ASSERT_TRUE(bytes) << bytes.error().message << " (run with CBN_UPDATE_GOLDEN=1 to create it)";
        auto expected = decode_png(*bytes);
        ASSERT_TRUE(expected);
        // Sizes must agree first, because the loop reads both images at the same coordinates.
        ASSERT_EQ(expected->width(), image.width());
        ASSERT_EQ(expected->height(), image.height());
        int off = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                Color32 p = image.pixel(x, y), q = expected->pixel(x, y);
                // A pixel counts once however many of its channels differ; a difference of 2 is
                // accepted and 3 is not. Alpha is ignored. The limit of 200 is 0.5% of the 200 x
                // 200 pixels.
                off += std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2;
            }
        }
        EXPECT_LE(off, 200) << "pixels more than 2 levels away from " << golden;
    }

    Camera* camera = nullptr;
    std::shared_ptr<RenderTarget> target;
    engine::Bytes layout;
};

} // namespace

TEST_F(PictureSceneRender, UnpaintedTulip) { check("tulip_unpainted.png", {}); }

TEST_F(PictureSceneRender, HalfPaintedTulip)
{
    std::vector<int> half;
    // Takes the even block numbers 0 to 32, 17 in all. The golden image depends on this exact set,
    // so changing it requires a new image.
    for (int i = 0; i < 33; i += 2)
        half.push_back(i);
    check("tulip_half.png", half);
}
