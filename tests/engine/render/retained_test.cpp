// Retained drawing: a frame draws only what changed, and what it draws is what a full redraw of the
// same state draws, pixel for pixel; while the scene moves as one, the kept layer is shown moved
// and the resting frame is sharp again.

#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Sprite.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace engine;

namespace {

// Two triangles, 0 3 1 and 3 0 2, the second at indices 3 to 5, which a later test blanks out. One
// corner has half the red of the others, so the first triangle carries a gradient and a quad drawn
// slightly out of place shows up in the pixel comparison.
std::shared_ptr<Mesh> quad(float half, Color32 color)
{
    auto mesh = Mesh::create();
    mesh->set_vertices({{-half, -half, 0}, {half, -half, 0}, {-half, half, 0}, {half, half, 0}});
    mesh->set_colors({color, {uint8_t(color.r / 2), color.g, color.b, 255}, color, color});
    mesh->set_uv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->set_triangles({0, 3, 1, 3, 0, 2});
    return mesh;
}

// The position is local to the parent. Without a parent the object stands on its own and does not
// follow the picture root when that moves.
GameObject* mesh_object(std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                        Vec3 position, GameObject* parent = nullptr)
{
    GameObject* object = GameObject::create(std::move(name), parent);
    object->transform().set_local_position(position);
    object->add_component<MeshFilter>()->set_mesh(std::move(mesh));
    object->add_component<MeshRenderer>()->set_material(std::move(material));
    return object;
}

// Pixels that differ, and the largest difference of a channel.
struct Difference {
    // A pixel counts once, however many of its channels differ.
    size_t pixels = 0;
    int most = 0;
    double mean = 0; // of the channels over all pixels
};

Difference compare(Image const& a, Image const& b)
{
    Difference d;
    // Images of different size cannot be compared pixel by pixel. The result is then worse than
    // any real one, so every check on it fails: one pixel more than the first image has, and the
    // full 255 levels.
    if (a.width() != b.width() || a.height() != b.height())
        return {a.pixel_count() + 1, 255, 255};
    double sum = 0;
    for (size_t i = 0; i < a.pixel_count(); ++i) {
        Color32 p = a.data()[i], q = b.data()[i];
        int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
        if (m > 0) {
            ++d.pixels;
            d.most = std::max(d.most, m);
        }
    }
    // Averages over four channels per pixel, so a picture that is off by 6 in every channel gives
    // 6.0. The lower bound of 1 keeps two empty images from dividing zero by zero.
    d.mean = sum / (4.0 * double(std::max<size_t>(a.pixel_count(), 1)));
    return d;
}

// A 96 x 160 display under a perspective camera, and a "picture": a root with quads under it.
class Retained : public cbn_test::EngineFixture {
protected:
    // Builds the scene in an order that matters: the base fixture first, as the render system
    // takes its engine, then quality and screen size, then the objects. The closing frame draws
    // the whole scene once, so each test starts with a picture already kept and sees only its own
    // changes.
    void SetUp() override
    {
        EngineFixture::SetUp();
        render::set_quality(1);
        input.screen_width = 96;
        input.screen_height = 160;
        system = std::make_unique<RenderSystem>(*engine, display);
        GameObject* eye = GameObject::create("camera");
        eye->transform().set_local_position({0, 0, -10});
        camera = eye->add_component<Camera>();
        camera->set_field_of_view(40);
        camera->set_background_color(Color(0.95f, 0.95f, 0.95f));
        root = GameObject::create("picture");
        for (int i = 0; i < 12; ++i) {
            // Three columns at x -1, 0 and 1, and four rows from y -1.8 to 1.8; the integer
            // division i / 3 picks the row. Quad 4 lands at (0, -0.6). With half size 0.45 the
            // neighbours do not touch at first. The depth step of 0.001 per quad gives them
            // distinct distances, so their order is settled once one is moved over another.
            float x = float(i % 3) - 1.0f, y = float(i / 3) * 1.2f - 1.8f;
            auto material = Material::create();
            material->set_color(material_property::Color, Color(0.2f + 0.06f * float(i), 0.5f, 0.9f - 0.05f * float(i)));
            quads.push_back(mesh_object("q" + std::to_string(i), quad(0.45f, {200, 120, 40, 255}), material,
                                        {x, y, 0.001f * float(i)}, root));
        }
        frames(1);
    }
    // The render system goes first, while the engine it was built on still exists. Quality is set
    // through a free function and outlives the fixture, so it is put back to 1 for the tests that
    // follow.
    void TearDown() override
    {
        system.reset();
        render::set_quality(1);
        EngineFixture::TearDown();
    }

    // The display as retained drawing left it, against a full redraw of the same state.
    Difference against_full_redraw()
    {
        // The full redraw goes into an image of its own, which leaves the display as retained
        // drawing made it.
        Image full;
        system->render_full_frame(full);
        return compare(display, full);
    }

    // The render system is handed this image to draw into, so it is declared first and outlives
    // the system.
    Image display;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    std::vector<GameObject*> quads;
};

} // namespace

// Draws the same triangles twice, once freely and once limited to a damage region. Tiles of the
// region must match the free draw exactly, and everything else must still hold the clear colour.
TEST(RetainedRaster, ALimitedDrawIsTheFullDrawInsideItsTilesAndNothingOutside)
{
    std::mt19937 rng(7);
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    // Positions reach 219.9 by 149.9 on a 200 x 140 target, so some triangles can cross its right
    // and bottom edges. Alpha runs from 128 to 255; with see-through colours a triangle that is
    // skipped, repeated or out of order changes the result.
    for (int i = 0; i < 300; ++i) {
        for (int k = 0; k < 3; ++k)
            vertices.push_back({{float(rng() % 2200) / 10.0f, float(rng() % 1500) / 10.0f},
                                {},
                                {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(128 + rng() % 128)}});
        indices.insert(indices.end(), {uint32_t(3 * i), uint32_t(3 * i + 1), uint32_t(3 * i + 2)});
    }
    for (int samples : {1, 4}) {
        RenderTarget whole(200, 140, samples), part(200, 140, samples);
        // Both targets start from the same unusual colour, and the rasterizer is not asked to
        // clear. A pixel outside the region that still has this colour was not touched.
        whole.clear({10, 20, 30, 255});
        part.clear({10, 20, 30, 255});
        DamageRegion region(200, 140);
        // A region works in whole tiles: this small rectangle marks the full tile around it, which
        // is why the check below asks has_tile() and not the rectangles.
        region.add({70, 10, 71, 11});    // one tile
        region.add({130, 100, 199, 139}); // the corner tiles
        for (RenderTarget* t : {&whole, &part}) {
            Rasterizer r;
            r.begin(t->raster_target());
            // The region is set after begin() and before the first triangle, and on the limited
            // draw alone.
            if (t == &part)
                r.set_region(&region);
            r.draw_triangles(vertices, indices, Affine2D{}, RasterState{});
            r.flush();
        }
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Regions count rows from the top as Image::pixel() does, so y is not flipped
                // here.
                bool inside = region.has_tile(x / DamageRegion::kTileSize, y / DamageRegion::kTileSize);
                Color32 expected = inside ? whole.image().pixel(x, y) : Color32{10, 20, 30, 255};
                ASSERT_EQ(part.image().pixel(x, y), expected) << samples << " samples at " << x << "," << y;
            }
        }
    }
}

// Follows one mesh through a series of edits. A caller remembers a version and later asks for the
// bounds of what changed since then; a missing result means the whole mesh has to be taken as
// changed.
TEST(RetainedMesh, AnEditedRunIsKnownByTheBoundsOfItsOldAndNewTriangles)
{
    auto mesh = Mesh::create();
    mesh->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}, {9, 0, 0}});
    // The second triangle starts out empty: all three indices name vertex 0. The last vertex, at x
    // 9, is not used by either triangle yet.
    mesh->set_triangles({0, 1, 2, 0, 0, 0});
    uint64_t seen = mesh->version();
    EXPECT_TRUE(mesh->changes_since(seen)->empty());

    auto run = mesh->edit_triangles(3, 3);
    // The indices are written after edit_triangles() has returned, and the bounds must still
    // include them. The new triangle spans (5, 5) to (6, 6). The empty one it replaces must add
    // nothing, or the minimum would be vertex 0 at the origin.
    run[0] = 3, run[1] = 4, run[2] = 5;
    auto changed = mesh->changes_since(seen);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->min, (Vec3{5, 5, 0}));
    EXPECT_EQ(changed->max, (Vec3{6, 6, 0}));

    // Emptying the first triangle: its old place is what changed.
    uint64_t after_fill = mesh->version();
    auto first = mesh->edit_triangles(0, 3);
    // All zeros make the triangle empty, so only the place it had before counts, with its maximum
    // at (1, 1).
    std::fill(first.begin(), first.end(), 0u);
    EXPECT_EQ(mesh->changes_since(after_fill)->max, (Vec3{1, 1, 0}));
    // Asked from the older version, both edits are joined, and the minimum moves from (5, 5) to
    // the origin.
    EXPECT_EQ(mesh->changes_since(seen)->min, (Vec3{0, 0, 0}));

    // The whole list, or more edits than are remembered: the whole mesh counts as changed.
    uint64_t before_whole = mesh->version();
    // Without a range, the call hands out the whole list and there are no bounds to tell what the
    // caller writes.
    mesh->edit_triangles()[0] = 6;
    EXPECT_FALSE(mesh->changes_since(before_whole));
    uint64_t recent = mesh->version();
    // A hundred edits push the remembered version out of the history. The single edit further down
    // shows that a newer version can still be answered afterwards.
    for (int i = 0; i < 100; ++i)
        mesh->edit_triangles(0, 3);
    EXPECT_FALSE(mesh->changes_since(recent));
    uint64_t latest = mesh->version();
    mesh->edit_triangles(3, 3);
    EXPECT_TRUE(mesh->changes_since(latest));
}

TEST_F(Retained, AFrameWithoutAChangeDrawsNothing)
{
    // Counted from here, since the fixture has already drawn its first frame.
    auto drawn = system->stats().drawn_frames;
    Image before = display;
    frames(5);
    EXPECT_EQ(system->stats().drawn_frames, drawn);
    EXPECT_EQ(system->stats().scene_tiles, 0u);
    EXPECT_EQ(compare(display, before).pixels, 0u);
    EXPECT_EQ(against_full_redraw().pixels, 0u);
}

// Runs one change after another on the same scene. After each, the display must equal a full
// redraw, some tiles must have been drawn, and the next frame must draw none.
TEST_F(Retained, EveryKindOfChangeLeavesTheFrameOfAFullRedraw)
{
    // Shared by two cases. Quad 9 has to show it before its pixels are filled with red, because
    // writing to a texture that is not on screen would damage no tiles.
    auto texture = Texture::create(8, 8, {255, 255, 255, 255});
    struct Case {
        char const* what;
        std::function<void()> change;
        bool local; // draws fewer tiles than the whole display
    };
    // The cases build on each other and cannot be reordered freely. Quad 7 must be off before it
    // is switched on, and returning to four samples is a change only because the case before it
    // went down to one.
    std::vector<Case> cases = {
        {"move one quad", [&] { quads[4]->transform().set_local_position({0.3f, -0.5f, 0}); }, true},
        {"switch one off", [&] { quads[7]->set_active(false); }, true},
        {"switch it on again", [&] { quads[7]->set_active(true); }, true},
        {"material colour",
         [&] { quads[2]->get_component<MeshRenderer>()->material()->set_color(material_property::Color, Color::white()); },
         true},
        {"hide a triangle by an index run",
         [&] {
             // Indices 3 to 5 are the second triangle of quad(); setting them to 0 leaves half of
             // the quad.
             auto run = quads[5]->get_component<MeshFilter>()->mesh()->edit_triangles(3, 3);
             std::fill(run.begin(), run.end(), 0u);
         },
         true},
        {"draw order", [&] { quads[1]->get_component<MeshRenderer>()->set_sorting_order(5); }, true},
        {"a texture shown and then written",
         [&] {
             auto material = quads[9]->get_component<MeshRenderer>()->material();
             material->set_shader(ShaderKind::DigitLabel);
             material->set_texture(material_property::MainTex, texture);
         },
         true},
        {"texture pixels", [&] { texture->image().fill({255, 0, 0, 255}); }, true},
        {"another material", [&] { quads[3]->get_component<MeshRenderer>()->set_material(Material::create()); }, true},
        // Drawn until the end of the frame that destroys it; gone from the next.
        {"object destroyed",
         [&] {
             // The frame inside this case still shows the object, so the frame run by the loop is
             // the one that must erase it.
             quads[11]->destroy();
             frames(1);
         },
         true},
        {"camera background", [&] { camera->set_background_color(Color(0.1f, 0.1f, 0.1f)); }, false},
        {"one sample", [&] { render::set_quality(0); }, false},
        {"four samples", [&] { render::set_quality(1); }, false},
    };
    for (Case const& c : cases) {
        c.change();
        frames(1);
        Difference d = against_full_redraw();
        EXPECT_EQ(d.pixels, 0u) << c.what << ": " << d.pixels << " pixels differ by up to " << d.most;
        size_t all = size_t(system->last_damage().tile_total());
        // The other cases touch the whole picture, so a full set of tiles is right for them.
        if (c.local) {
            EXPECT_LT(system->stats().scene_tiles, all) << c.what;
        }
        EXPECT_GT(system->stats().scene_tiles, 0u) << c.what;
        // Damage must be used up by the frame that draws it; if it lingered, this frame would draw
        // the same tiles again.
        frames(1);
        EXPECT_EQ(system->stats().scene_tiles, 0u) << c.what << ": the frame after draws nothing";
    }
}

// Moves the root in small steps, so that all quads shift together. Each step must reuse the kept
// layer and may be slightly off, and the first frame without a step must be exact again.
TEST_F(Retained, WhileThePictureMovesAsOneTheKeptLayerIsShownMovedAndAtRestItIsSharp)
{
    struct Motion {
        char const* what;
        // Added to the root's position on each frame.
        Vec3 step_position;
        // Multiplies the root's scale on each frame; eight steps of 1.02 make about 1.17.
        float step_scale;
    };
    for (Motion m : {Motion{"pan", {0.037f, -0.021f, 0}, 1.0f}, Motion{"pinch", {0.01f, 0.0f, 0}, 1.02f}}) {
        for (int i = 0; i < 8; ++i) {
            Transform& t = root->transform();
            // Steps build on the current transform, so the pinch begins where the pan ended, about
            // 0.3 to the right.
            t.set_local_position(t.local_position() + m.step_position);
            t.set_local_scale(t.local_scale() * m.step_scale);
            frames(1);
            EXPECT_TRUE(system->stats().moved_layer) << m.what << " frame " << i;
            // Shown moved (by whole pixels, or scaled), the frame stays close to the true one.
            Difference d = against_full_redraw();
            EXPECT_LT(d.mean, 6.0) << m.what << " frame " << i;
        }
        // Nothing moves in this frame, so the shifted layer has to be replaced by a real drawing.
        frames(1);
        EXPECT_FALSE(system->stats().moved_layer) << m.what;
        Difference d = against_full_redraw();
        EXPECT_EQ(d.pixels, 0u) << m.what << " at rest: " << d.pixels << " pixels differ by up to " << d.most;
    }
}

TEST_F(Retained, SomethingThatStandsStillWhileTheRestMovesIsNoMovementOfTheLayer)
{
    // Has no parent, so it stays put when the root moves. Shifting the whole layer would carry it
    // along wrongly.
    GameObject* still = mesh_object("still", quad(0.3f, {0, 200, 0, 255}), Material::create(), {1.5f, 2.5f, -0.1f});
    // The new quad must be part of the kept picture before the root moves; otherwise its own
    // appearance would be a change in the same frame.
    frames(1);
    root->transform().set_local_position({0.2f, 0.1f, 0});
    frames(1);
    EXPECT_FALSE(system->stats().moved_layer);
    EXPECT_EQ(against_full_redraw().pixels, 0u);
    still->destroy();
}

// Applies the same rule to a camera that draws into a render target, where the texture version
// tells whether the target was written.
TEST_F(Retained, ATargetCameraRedrawsWhatChangedAndMatchesAFreshRender)
{
    auto target = RenderTarget::create(64, 64, 4);
    GameObject* eye = GameObject::create("capture");
    eye->transform().set_local_position({0, 0, -10});
    Camera* capture = eye->add_component<Camera>();
    capture->set_field_of_view(40);
    capture->set_target_texture(target);
    frames(1);
    uint64_t version = target->texture()->version();
    frames(2);
    EXPECT_EQ(target->texture()->version(), version) << "an unchanged scene leaves the target alone";

    quads[6]->get_component<MeshRenderer>()->material()->set_color(material_property::Color, Color(1, 0, 0));
    frames(1);
    EXPECT_NE(target->texture()->version(), version);
    // A separate renderer and target hold nothing from earlier frames, so this is the reference
    // picture.
    auto fresh = RenderTarget::create(64, 64, 4);
    SceneRenderer renderer;
    renderer.render(*capture, fresh->raster_target());
    EXPECT_EQ(compare(target->image(), fresh->image()).pixels, 0u);

    // Pixels written by someone else: the next render draws everything again.
    target->clear({0, 0, 0, 0});
    // Only one quad moves, by little. A redraw limited to its tiles would leave the rest of the
    // target at the zeros just written.
    quads[6]->transform().set_local_position({0.1f, 0.1f, 0});
    frames(1);
    renderer.render(*capture, fresh->raster_target());
    EXPECT_EQ(compare(target->image(), fresh->image()).pixels, 0u);
}

TEST_F(Retained, SkeletonsAndParticlesDrawTheirTilesWhilePlayingAndNothingOnceStill)
{
    auto sprites = ui::SpriteAtlas::pack({{"red", Image(4, 4, Color32{255, 0, 0, 255}), {}}});
    // A square on a bone that rises 20 units in half a second.
    auto data = anim::SkeletonReader::read(R"({
      "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 10}],
      "slots": [{"name": "s", "bone": "b", "attachment": "square"}],
      "skins": [{"name": "default", "attachments": {"s": {"square": {"region": "red", "width": 8, "height": 8}}}}],
      "animations": {"rise": {"bones": {"b": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 20}]}}}}
    })");
    ASSERT_TRUE(data.is_ok()) << data.error().message;
    GameObject* figure = GameObject::create("figure");
    figure->transform().set_local_position({0.9f, 1.8f, -0.2f});
    auto* animation = figure->add_component<anim::SkeletonAnimation>();
    animation->set_skeleton_data(data.value(), sprites);
    // At this scale the 20 unit rise is 0.4 in the scene, and the square of 8 units is 0.16 wide.
    figure->add_component<anim::SkeletonRenderer>()->set_scale(0.02f);

    GameObject* effect = GameObject::create("effect");
    effect->transform().set_local_position({-1.0f, -2.2f, -0.2f});
    auto* particles = effect->add_component<anim::ParticleSystem>();
    anim::ParticleSettings& s = particles->settings();
    // The effect has to stay quiet until play() is called, because the first half of the test
    // expects no drawing. Without looping, emission ends after 0.5 seconds and the last particle
    // dies about 0.4 seconds later, which lets the test reach a still scene again.
    s.play_on_awake = false;
    s.looping = false;
    s.duration = 0.5f;
    s.rate_over_time = 30;
    s.start_lifetime = 0.4f;
    s.start_speed = 0.5f;
    s.start_size = 0.2f;
    s.sprite = sprites->get("red");
    s.blend = BlendMode::Additive;
    // A fixed seed makes the particles, and so the tiles they touch, the same on every run.
    particles->set_seed(7);
    effect->add_component<anim::ParticleRenderer>();

    // Lets the new objects appear and settle before frames are counted.
    frames(2);
    auto drawn = system->stats().drawn_frames;
    frames(3);
    EXPECT_EQ(system->stats().drawn_frames, drawn) << "a skeleton and an effect that do not play draw nothing";

    // Played once without looping, so the pose comes to rest at the top.
    animation->state()->set_animation(0, "rise", false);
    particles->play();
    size_t all = size_t(system->last_damage().tile_total());
    int drawing = 0;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_LT(system->stats().scene_tiles, all) << "frame " << i << ": only the tiles of what moved";
        drawing += system->stats().scene_tiles > 0 ? 1 : 0;
        // Compares every eighth frame, which gives five checks along the way.
        if (i % 8 == 0) {
            Difference d = against_full_redraw();
            EXPECT_EQ(d.pixels, 0u) << "frame " << i << ": " << d.pixels << " pixels differ by up to " << d.most;
        }
    }
    EXPECT_GT(drawing, 30) << "every frame of the rise and of the live particles is drawn";

    frames(30);
    // The frame count below means something only if no particle is left to move.
    ASSERT_FALSE(particles->is_alive());
    drawn = system->stats().drawn_frames;
    frames(5);
    EXPECT_EQ(system->stats().drawn_frames, drawn) << "a finished pose and a dead effect draw nothing";
    EXPECT_EQ(against_full_redraw().pixels, 0u);
}
