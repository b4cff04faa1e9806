/*
 * Renders small scenes through cameras and checks the resulting pixels. Most tests build meshes
 * and a camera with the helpers below, render into a target and read its centre or a corner; one
 * runs whole frames through the render system to check the order of cameras and overlays, and one
 * compares against a stored image. Objects stay in the scene after render() returns, so later
 * steps in a test change the same objects and render again.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// A flat square in one colour. Its uv runs from 0 to 1 along x and y, which the texture tests rely
// on.
std::shared_ptr<Mesh> quad(float half, Color32 color)
{
    auto mesh = Mesh::create();
    mesh->set_vertices({{-half, -half, 0}, {half, -half, 0}, {-half, half, 0}, {half, half, 0}});
    mesh->set_colors(std::vector<Color32>(4, color));
    mesh->set_uv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->set_triangles({0, 3, 1, 3, 0, 2});
    return mesh;
}

GameObject* mesh_object(std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 position,
                        int layer = 0)
{
    GameObject* object = GameObject::create(std::move(name));
    object->set_layer(layer);
    object->transform().set_local_position(position);
    object->add_component<MeshFilter>()->set_mesh(std::move(mesh));
    object->add_component<MeshRenderer>()->set_material(std::move(material));
    return object;
}

// The camera looks along +z, so from z -10 an object at z -1 is nearer than one at z 2. Without a
// target it draws to the display.
Camera* camera_object(std::string name, Vec3 position, std::shared_ptr<RenderTarget> target = nullptr)
{
    GameObject* object = GameObject::create(std::move(name));
    object->transform().set_local_position(position);
    Camera* camera = object->add_component<Camera>();
    camera->set_field_of_view(40);
    camera->set_background_color(Color::black());
    camera->set_target_texture(std::move(target));
    return camera;
}

// With even sizes there is no exact middle; this takes the pixel right of and below it, (8, 8) in
// a 16 x 16 image.
Color32 centre(Image const& image) { return image.pixel(image.width() / 2, image.height() / 2); }

// Lies in the source tree, so a run that updates the golden image changes the file the tests
// compare with.
std::filesystem::path golden_path(char const* name)
{
    std::filesystem::path dir = cbn_test::source_dir() / "tests/engine/render/golden";
    return dir / name;
}

class Rendering : public cbn_test::EngineFixture {};

} // namespace

TEST_F(Rendering, CullingMaskPicksLayersAndNearerObjectsDrawLast)
{
    auto target = RenderTarget::create(16, 16);
    Camera* camera = camera_object("camera", {0, 0, -10}, target);
    // Created near first, far last: distance, not creation order, decides what is on top.
    mesh_object("near", quad(1, kRed), Material::create(), {0, 0, -1}, 13);
    // At distance 12 a 40 degree view reaches 4.37 from its middle, so half size 5 fills the
    // picture. The near quad, half size 1 at distance 9 where the view reaches 3.28, leaves the
    // corners free.
    mesh_object("far", quad(5, kBlue), Material::create(), {0, 0, 2}, 14);
    // Nearest of the three, so it would cover both others if it were drawn.
    GameObject* hidden = mesh_object("hidden", quad(5, kGreen), Material::create(), {0, 0, -2}, 13);
    hidden->set_active(false);

    camera->render();
    EXPECT_EQ(centre(target->image()), kRed);
    EXPECT_EQ(target->image().pixel(1, 1), kBlue);

    camera->set_culling_mask(1u << 14);
    camera->render();
    EXPECT_EQ(centre(target->image()), kBlue);

    camera->set_culling_mask(1u << 13);
    camera->render();
    EXPECT_EQ(centre(target->image()), kRed);
    EXPECT_EQ(target->image().pixel(1, 1), (Color32{0, 0, 0, 255}));

    // The camera still accepts layer 13 and the object is active again, so the disabled renderer
    // alone must keep the green quad away.
    hidden->set_active(true);
    hidden->get_component<MeshRenderer>()->set_enabled(false);
    camera->render();
    EXPECT_EQ(centre(target->image()), kRed);
}

TEST_F(Rendering, FrameRendersTargetsThenDisplayCamerasInDepthOrderThenOverlays)
{
    Image display;
    RenderSystem system(*engine, display);
    input.screen_width = 20;
    input.screen_height = 10;

    auto target = RenderTarget::create(8, 8);
    Camera* capture = camera_object("capture", {0, 0, -10}, target);
    capture->set_background_color(Color(0, 1, 0));
    capture->set_enabled(false);

    Camera* back = camera_object("back", {0, 0, -10});
    back->set_background_color(Color(0, 0, 1));
    // With no layer accepted, this camera contributes its blue clear and nothing else.
    back->set_culling_mask(0);
    back->set_depth(-1);
    Camera* front = camera_object("front", {0, 0, -10});
    // Clearing here would wipe out the blue that the back camera has just laid down.
    front->set_clear_flags(CameraClearFlags::Nothing);
    front->set_depth(1);
    mesh_object("quad", quad(2, kRed), Material::create(), {0, 0, 0});

    int overlays = 0;
    system.add_overlay([&](Image& image) {
        ++overlays;
        image.set_pixel(0, 0, kGreen);
    });

    frames(1);
    ASSERT_EQ(display.width(), 20);
    ASSERT_EQ(display.height(), 10);
    EXPECT_EQ(centre(display), kRed);       // the front camera's quad
    EXPECT_EQ(display.pixel(19, 9), kBlue); // the back camera's clear shows around it
    EXPECT_EQ(display.pixel(0, 0), kGreen); // the overlay came last
    EXPECT_EQ(overlays, 1);
    // Alpha 0 shows that not even the green background was written, since a clear would have set
    // it.
    EXPECT_EQ(target->image().pixel(4, 4).a, 0); // a disabled camera does not render...
    capture->render();
    EXPECT_EQ(target->image().pixel(4, 4), kRed); // ...until asked
    EXPECT_EQ(target->image().pixel(0, 0), kGreen);

    // Once enabled, the camera is drawn by the frame itself, and the new white background proves
    // that the target was rendered again.
    capture->set_enabled(true);
    capture->set_background_color(Color(1, 1, 1));
    frames(1);
    EXPECT_EQ(target->image().pixel(0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(RenderSystem::current(), &system);
}

TEST_F(Rendering, PerspectiveMeshWithVertexColoursMatchesGolden)
{
    // A tilted square with a colour per corner and a flat triangle in front, 4 samples.
    auto target = RenderTarget::create(64, 64, 4);
    GameObject* camera_go = GameObject::create("camera");
    camera_go->transform().set_local_position({0, 1.2f, -4});
    camera_go->transform().set_local_euler_angles({15, 0, 0});
    Camera* camera = camera_go->add_component<Camera>();
    camera->set_field_of_view(50);
    camera->set_background_color(Color::from_bytes(242, 242, 242));
    camera->set_target_texture(target);

    auto square = Mesh::create();
    // Four base corners and a tip at y 0.8. The triangles join each side of the base to the tip
    // and leave the bottom open.
    square->set_vertices({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 0.8f, 0}});
    square->set_colors(std::vector<Color32>{kRed, kGreen, kBlue, {255, 255, 0, 255}, {255, 255, 255, 255}});
    square->set_triangles({0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4});
    GameObject* pyramid = mesh_object("pyramid", square, Material::create(), {0, 0, 0});
    pyramid->transform().set_local_euler_angles({0, 30, 0});

    auto flat = Mesh::create();
    flat->set_vertices({{-0.4f, 0.1f, 0}, {0.5f, 0.2f, 0}, {0.1f, 0.7f, 0}});
    flat->set_triangles({0, 1, 2});
    auto material = Material::create(ShaderKind::VertexColor);
    // Partly transparent, and placed nearer the camera than the pyramid, so blending over its
    // colours is part of the stored picture.
    material->set_color(material_property::Color, Color(0.2f, 0.2f, 0.2f, 0.6f));
    mesh_object("front", flat, material, {0.3f, 0, -1.5f});

    camera->render();
    Image const& image = target->image();

    auto path = golden_path("perspective_mesh.png");
    // Writes the current picture as the new golden image when the variable is exactly 1. The test
    // is then skipped, not passed, because nothing was compared.
    if (char const* update = std::getenv("CBN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        auto png = encode_png(image);
        ASSERT_TRUE(png);
        ASSERT_TRUE(write_file_atomic(path, *png));
        GTEST_SKIP() << "golden image written to " << path;
    }
    auto bytes = read_file(path);
    ASSERT_TRUE(bytes) << bytes.error().message << " (run with CBN_UPDATE_GOLDEN=1 to create it)";
    auto golden = decode_png(*bytes);
    ASSERT_TRUE(golden) << golden.error().message;
    // Sizes are checked first because the loop reads both images at the same coordinates.
    ASSERT_EQ(golden->width(), image.width());
    ASSERT_EQ(golden->height(), image.height());
    int off = 0, worst = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Color32 p = image.pixel(x, y), q = golden->pixel(x, y);
            int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            worst = std::max(worst, d);
            // Differences of 1 or 2 levels are ignored. Of the 4096 pixels, 40 may be further off,
            // about one in a hundred, and none by more than 64.
            off += d > 2;
        }
    EXPECT_LE(off, 40) << "pixels more than 2 levels away from the golden image";
    EXPECT_LE(worst, 64);
}

TEST_F(Rendering, ShaderKindsUnderlayLabelAndDissolve)
{
    auto target = RenderTarget::create(16, 16);
    Camera* camera = camera_object("camera", {0, 0, -10}, target);
    // The view reaches 1 up and down from its middle, just the half size of the quad.
    camera->set_orthographic(true);
    camera->set_orthographic_size(1);
    auto mesh = quad(1, {128, 255, 255, 255}); // fills the view, uv 0..1 across it
    auto material = Material::create(ShaderKind::VertexColorUnderlay);
    GameObject* object = mesh_object("quad", mesh, material, {0, 0, 0});

    // Underlay: vertex colour times the "_Emission" texture.
    material->set_texture(material_property::Emission, Texture::create(2, 2, {255, 100, 255, 255}));
    camera->render();
    // Each channel is a product: 128 * 255 / 255 stays 128, and 255 * 100 / 255 gives 100.
    EXPECT_EQ(centre(target->image()), (Color32{128, 100, 255, 255}));

    // A clone is independent of its template.
    auto clone = material->clone();
    clone->set_color(material_property::Color, Color(0, 0, 0));
    EXPECT_EQ(material->color(), Color::white());

    // Digit label: the texture repeats vertically, so v in 1..2 reads the same row of glyphs.
    Image digits(10, 1, {0, 0, 0, 0});
    // Only column 3 of ten is opaque, the part between u 0.3 and 0.4 that the glyph's uv selects.
    // A wrong column would draw nothing.
    digits.set_pixel(3, 0, {255, 255, 255, 255});
    auto digit_texture = Texture::from_image(digits, FilterMode::Point, WrapMode::Repeat);
    auto label = Material::create(ShaderKind::DigitLabel);
    label->set_texture(material_property::MainTex, digit_texture);
    label->set_color(material_property::Color, Color(1, 0, 0));
    auto glyph = quad(1, {255, 255, 255, 255});
    glyph->set_uv({{0.3f, 1}, {0.4f, 1}, {0.3f, 2}, {0.4f, 2}});
    object->get_component<MeshFilter>()->set_mesh(glyph);
    object->get_component<MeshRenderer>()->set_material(label);
    camera->render();
    EXPECT_EQ(centre(target->image()), kRed);

    // Dissolve from the centre: offset as the fill sets it for a tap in the middle.
    auto dissolve = Material::create(ShaderKind::Dissolve);
    dissolve->set_texture(material_property::DissolveSrc, make_dissolve_texture(64));
    dissolve->set_texture_scale(material_property::DissolveSrc, {0.5f, 0.5f});
    dissolve->set_texture_offset(material_property::DissolveSrc, {0.25f, 0.25f});
    dissolve->set_color(material_property::Color, Color(0, 0, 1));
    // The first quad has to return, as the glyph's uv covers only a narrow strip.
    object->get_component<MeshFilter>()->set_mesh(mesh);
    object->get_component<MeshRenderer>()->set_material(dissolve);
    // Renders with the given amount and returns how many pixels were drawn and whether the centre
    // was. The background is black and the material blue, so any blue means drawn.
    auto coverage = [&](float amount) {
        dissolve->set_float(material_property::Amount, amount);
        camera->render();
        int drawn = 0;
        for (Color32 p : target->image().pixels())
            drawn += p.b > 0;
        return std::pair{drawn, centre(target->image()).b > 0};
    };
    auto [full, centre_full] = coverage(1.0f);
    auto [half, centre_half] = coverage(0.5f);
    auto [none, centre_none] = coverage(-0.11f);
    // The target has 256 pixels, so at full amount up to six may be missing.
    EXPECT_GE(full, 250);
    EXPECT_TRUE(centre_full);
    EXPECT_LT(half, full);
    EXPECT_GT(half, 0);
    EXPECT_FALSE(centre_half); // eaten from the tapped point outwards
    EXPECT_EQ(none, 0);
    EXPECT_FALSE(centre_none);
}

TEST_F(Rendering, DepthBufferKeepsTheNearerSurfaceWhateverTheDrawOrder)
{
    // The near quad is forced to draw first; only a depth buffer keeps it on top.
    for (DepthBuffer depth : {DepthBuffer::None, DepthBuffer::Depth}) {
        auto target = RenderTarget::create(8, 8, 4, depth);
        Camera* camera = camera_object("camera", {0, 0, -10}, target);
        GameObject* near = mesh_object("near", quad(5, kRed), Material::create(), {0, 0, -1});
        // A lower sorting order draws first, ahead of the distance rule that would have put this
        // quad last.
        near->get_component<MeshRenderer>()->set_sorting_order(-1);
        GameObject* far = mesh_object("far", quad(5, kBlue), Material::create(), {0, 0, 1});
        camera->render();
        // Without a depth buffer the far quad, drawn last, must win. That proves the order really
        // was forced, so red in the other case is due to the depth test.
        EXPECT_EQ(centre(target->image()), depth == DepthBuffer::Depth ? kRed : kBlue);
        near->destroy();
        far->destroy();
        camera->game_object()->destroy();
        // Destroyed objects last until the end of a frame, so one is run to keep them out of the
        // next pass.
        frames(1);
    }
}
