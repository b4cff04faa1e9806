// Drawing: additive blending in the rasteriser, and a skeleton and a particle actually landing
// where expected on a canvas and in the scene, on tiny targets.

#include "engine/anim/ParticleGraphic.h"
#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::anim;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// Pixel at (x, y) counted from the bottom-left.
Color32 at(engine::Image const& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }

engine::Image solid(Color32 c)
{
    engine::Image img(4, 4, c);
    return img;
}

// The name "red" has to match the region kSquare asks for; "green" is fetched by name for the
// particle.
std::shared_ptr<ui::SpriteAtlas> atlas()
{
    return ui::SpriteAtlas::pack({{"red", solid(kRed), {}}, {"green", solid(kGreen), {}}});
}

// A bone 10 units right of the root with an 8 x 8 red square; "up" moves it 10 up at once.
constexpr char const* kSquare = R"({
  "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 10}],
  "slots": [{"name": "s", "bone": "b", "attachment": "square"}],
  "skins": [{"name": "default", "attachments": {"s": {"square": {"region": "red", "width": 8, "height": 8}}}}],
  "animations": {"up": {"bones": {"b": {"translate": [{"time": 0, "y": 10}]}}}}
})";

// One still particle, 6 units wide, green, added to what is below.
ParticleSettings green_dot(std::shared_ptr<ui::Sprite> sprite, float size)
{
    // No steady emission and one burst of a single particle at time 0, so exactly one dot shows.
    // Without speed it stays on the emitter, and a lifetime of 100 outlasts the few frames the
    // tests run.
    ParticleSettings s;
    s.rate_over_time = 0;
    s.bursts = {{0, 1}};
    s.start_speed = 0;
    s.start_lifetime = 100;
    s.start_size = size;
    s.sprite = std::move(sprite);
    s.blend = BlendMode::Additive;
    return s;
}

// Clears a 4 x 4 target, covers all of it with a quad of two triangles, `draws` times over with
// additive blending, and gives back one inner pixel, which is fully covered at any sample count.
Color32 raster_one(Color32 clear, Color32 colour, int samples = 1, int draws = 1)
{
    RenderTarget target(4, 4, samples);
    Rasterizer r;
    r.begin(target.raster_target());
    r.clear(clear);
    std::vector<DrawVertex> v = {
        {{0, 0}, {}, colour}, {{4, 0}, {}, colour}, {{4, 4}, {}, colour}, {{0, 4}, {}, colour}};
    std::vector<uint32_t> quad = {0, 1, 2, 2, 3, 0};
    RasterState additive;
    additive.blend = BlendMode::Additive;
    for (int i = 0; i < draws; ++i)
        r.draw_triangles(v, quad, {}, additive);
    r.flush();
    return target.image().pixel(1, 1);
}

class AnimDraw : public cbn_test::UiFixture {};

} // namespace

TEST(AdditiveBlend, AddsTheSourceWeighedByItsAlpha)
{
    struct Case {
        Color32 dst, src;
        int samples, draws;
        Color32 expected;
    };
    // Expected is the colour below plus source x alpha / 255, clamped at 255. At alpha 128 a red
    // of 100 adds about 50, so 50 becomes 100. Over a transparent target the result stays 200 with
    // alpha 128: the stored colour is not itself weighed by alpha. With 4 samples, two draws give
    // 50 + 100 + 100 = 250, so each draw counts once per pixel.
    Case const cases[] = {
        {{50, 50, 50, 255}, {100, 0, 0, 255}, 1, 1, {150, 50, 50, 255}},
        {{50, 50, 50, 255}, {100, 0, 0, 128}, 1, 1, {100, 50, 50, 255}},
        {{50, 50, 50, 255}, {200, 0, 0, 255}, 1, 2, {255, 50, 50, 255}}, // saturates
        {{50, 50, 50, 255}, {0, 0, 0, 255}, 1, 1, {50, 50, 50, 255}},    // black adds nothing
        {{0, 0, 0, 0}, {200, 0, 0, 128}, 1, 1, {200, 0, 0, 128}},        // over nothing: the source
        {{50, 50, 50, 255}, {100, 0, 0, 255}, 4, 2, {250, 50, 50, 255}}, // 4 samples, twice
    };
    for (Case const& c : cases) {
        Color32 got = raster_one(c.dst, c.src, c.samples, c.draws);
        EXPECT_EQ(got, c.expected) << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
    // A material asks for it and the state carries it.
    Material m(ShaderKind::DigitLabel);
    m.set_blend_mode(BlendMode::Additive);
    EXPECT_EQ(raster_state_for(m).blend, BlendMode::Additive);
}

TEST_F(AnimDraw, SkeletonAndParticleOnACanvas)
{
    // One canvas unit is one pixel and the root sits at the centre, (32, 32). The bone at x = 10
    // puts the square's middle at (42, 32), covering 38 to 46; the effect at (-16, -16) puts the
    // dot's middle at (16, 16), covering 13 to 19. The grey pixels checked at 47 and 21 lie just
    // past those edges.
    make_canvas(64, 64, {64, 64});
    auto sprites = atlas();
    auto data = SkeletonReader::read(kSquare);
    ASSERT_TRUE(data.is_ok()) << data.error().message;

    GameObject* skeleton = make_rect("Skeleton", canvas->game_object(), {64, 64});
    auto* animation = skeleton->add_component<SkeletonAnimation>();
    animation->set_skeleton_data(data.value(), sprites);
    skeleton->add_component<SkeletonGraphic>();

    GameObject* effect = make_rect("Effect", canvas->game_object(), {1, 1}, {-16, -16});
    auto* particles = effect->add_component<ParticleSystem>();
    particles->settings() = green_dot(sprites->get("green"), 6);
    effect->add_component<ParticleGraphic>();

    frames(1);
    engine::Image img = render({100, 100, 100, 255});
    EXPECT_EQ(at(img, 42, 32), kRed) << "the square on its bone, right of the pivot";
    EXPECT_EQ(at(img, 32, 32), (Color32{100, 100, 100, 255}));
    EXPECT_EQ(at(img, 47, 32), (Color32{100, 100, 100, 255})) << "8 units wide";
    EXPECT_EQ(at(img, 16, 16), (Color32{100, 255, 100, 255})) << "the particle, added";
    EXPECT_EQ(at(img, 16, 21), (Color32{100, 100, 100, 255}));

    // The only key of "up" is at time 0, so one frame is enough for the full offset: the middle
    // goes from y = 32 to 42, and the old place must show the background again.
    animation->state()->set_animation(0, "up", false);
    frames(1);
    img = render({100, 100, 100, 255});
    EXPECT_EQ(at(img, 42, 42), kRed) << "the new pose is drawn";
    EXPECT_EQ(at(img, 42, 32), (Color32{100, 100, 100, 255}));
}

TEST_F(AnimDraw, SkeletonAndParticleInTheScene)
{
    auto sprites = atlas();
    auto data = SkeletonReader::read(kSquare);
    ASSERT_TRUE(data.is_ok());
    auto target = RenderTarget::create(16, 16);
    GameObject* eye = GameObject::create("camera");
    eye->transform().set_local_position({0, 0, -10});
    auto* camera = eye->add_component<Camera>();
    camera->set_orthographic(true);
    // A size of 1 shows 2 world units over 16 pixels, so 8 pixels to the unit with the origin at
    // (8, 8). The square at (0.5, 0) lands at (12, 8) and the dot at (-0.5, 0.5) at (4, 12), each
    // 0.4 x 8 = 3.2 pixels wide.
    camera->set_orthographic_size(1);
    // Added to black, the green of the dot comes out as exactly kGreen.
    camera->set_background_color(Color::black());
    camera->set_target_texture(target);
    // Off, so that the picture comes from the explicit render() below, after a frame has posed the
    // skeleton and emitted the particle.
    camera->set_enabled(false);

    GameObject* skeleton = GameObject::create("skeleton");
    skeleton->add_component<SkeletonAnimation>()->set_skeleton_data(data.value(), sprites);
    skeleton->add_component<SkeletonRenderer>()->set_scale(0.05f); // the square: 0.4 wide at (0.5, 0)

    GameObject* effect = GameObject::create("effect");
    effect->transform().set_local_position({-0.5f, 0.5f, 0});
    effect->add_component<ParticleSystem>()->settings() = green_dot(sprites->get("green"), 0.4f);
    effect->add_component<ParticleRenderer>();

    frames(1);
    camera->render();
    engine::Image const& img = target->image();
    EXPECT_EQ(at(img, 12, 8), kRed);
    EXPECT_EQ(at(img, 4, 8), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(at(img, 4, 12), kGreen);
    EXPECT_EQ(at(img, 12, 12), (Color32{0, 0, 0, 255}));
}

TEST_F(AnimDraw, IdleSkeletonDoesNoWork)
{
    auto data = SkeletonReader::read(kSquare);
    ASSERT_TRUE(data.is_ok());
    GameObject* o = GameObject::create("skeleton");
    auto* animation = o->add_component<SkeletonAnimation>();
    animation->set_skeleton_data(data.value());
    // The first frames may still pose the skeleton for the first time, so the baseline revision is
    // read after them.
    frames(3);
    uint64_t idle = animation->revision();
    frames(3);
    EXPECT_EQ(animation->revision(), idle) << "nothing plays";

    // With its only key at 0, "up" is finished after one frame. The five frames that follow must
    // leave the revision alone while the bone keeps y = 0 + 10.
    animation->state()->set_animation(0, "up", false);
    frames(1);
    EXPECT_NE(animation->revision(), idle);
    uint64_t posed = animation->revision();
    frames(5);
    EXPECT_EQ(animation->revision(), posed) << "a finished animation holds its pose without work";
    EXPECT_EQ(animation->skeleton()->find_bone("b")->y, 10);

    // A change by hand to a bone no animation keys shows after invalidate().
    animation->skeleton()->find_bone("root")->x = 30;
    // Writing a bone's field directly does not tell the animation, which is at rest and would keep
    // the old world positions. After this call b lands at 30 + 10 = 40.
    animation->invalidate();
    frames(1);
    EXPECT_NE(animation->revision(), posed);
    EXPECT_EQ(animation->skeleton()->find_bone("b")->world_x, 40);
}
