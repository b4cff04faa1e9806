// Animated interface load at 1080x1920: 20 skeletons of 12 bones and 12 slots, looping and
// mixing between two animations (each switches every 20 frames, mixing over 0.25 s), and four
// particle systems holding 2,000 live particles (two alpha, two additive). Update (the frame's
// update and late update: animation state, poses, simulation) and draw (meshes built and
// painted) are timed apart, on a canvas and in the scene. Targets: update 1 ms, draw 3 ms.

#include "engine/anim/ParticleGraphic.h"
#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using namespace engine;
using namespace engine::anim;

// At this step the 0.25 s mix lasts 15 frames, so it ends before the same skeleton's next switch,
// 20 frames after the last.
constexpr float kDelta = 1.0f / 60.0f;
constexpr int kSkeletons = 20;
constexpr int kParticleSystems = 4;
// This is a cap that the emission rate has to keep filled; four systems at 500 make the 2,000
// particles of the load.
constexpr int kParticlesEach = 500;

// 12 bones: a root, a body, a head and three limbs of three bones; a slot on each bone.
std::string skeleton_json()
{
    std::string bones =
        R"({"name": "b0"}, {"name": "b1", "parent": "b0", "y": 40}, {"name": "b2", "parent": "b1", "y": 60})";
    std::string slots, attachments, idle, wave;
    // b0 to b2 are written out above, so the limbs take b3 to b11. The first bone of a limb hangs
    // on b1 and the next two on the bone before: limb 1 is b6 on b1, b7 on b6 and b8 on b7. Its
    // three bones share one rotation, 60 here.
    int index = 3;
    for (int limb = 0; limb < 3; ++limb) {
        for (int k = 0; k < 3; ++k, ++index) {
            std::string parent = k == 0 ? "b1" : "b" + std::to_string(index - 1);
            bones += R"(, {"name": "b)" + std::to_string(index) + R"(", "parent": ")" + parent
                     + R"(", "x": 30, "rotation": )" + std::to_string(limb * 120 - 60) + "}";
        }
    }
    // These names must match the atlas entries in make_atlas(), since the attachments find their
    // picture by region name.
    char const* regions[4] = {"red", "green", "blue", "gold"};
    // The count must equal the number of bones built above, because slot, attachment and timelines
    // are all named after the bone's index.
    for (int b = 0; b < 12; ++b) {
        std::string n = std::to_string(b);
        slots += std::string(b ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n + R"(", "attachment": "a)"
                 + n + "\"}";
        attachments += std::string(b ? ", " : "") + R"("s)" + n + R"(": {"a)" + n + R"(": {"region": ")"
                       + regions[b % 4] + R"(", "x": 15, "width": 40, "height": 24}})";
        // The swing grows with the index, from 10 for b0 to 32 for b11, so the bones do not all
        // move alike. The last key has no curve, as no segment follows it.
        std::string rotate =
            R"("rotate": [{"time": 0, "value": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.5, "value": )"
            + std::to_string(10 + b * 2) + R"(, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "value": 0}])";
        std::string translate = R"("translate": [{"time": 0}, {"time": 0.75, "x": 4, "y": 6}, {"time": 1.5}])";
        std::string scale = R"("scale": [{"time": 0}, {"time": 0.5, "x": 1.1, "y": 0.9}, {"time": 1}])";
        // Both animations rotate, but just idle scales and just wave translates, so a mix between
        // them has to blend timelines that one side lacks.
        idle += std::string(b ? ", " : "") + "\"b" + n + "\": {" + rotate + ", " + scale + "}";
        wave += std::string(b ? ", " : "") + "\"b" + n + "\": {" + rotate + ", " + translate + "}";
    }
    return R"({"skeleton": {"x": -150, "y": -150, "width": 300, "height": 300}, "bones": [)" + bones
           + R"(], "slots": [)" + slots + R"(], "skins": [{"name": "default", "attachments": {)" + attachments
           + R"(}}], "animations": {"idle": {"bones": {)" + idle + R"(}}, "wave": {"bones": {)" + wave + "}}}}";
}

std::shared_ptr<ui::SpriteAtlas> make_atlas()
{
    Color32 colors[4] = {{230, 80, 60, 255}, {80, 200, 120, 255}, {70, 120, 230, 255}, {240, 190, 60, 255}};
    char const* names[4] = {"red", "green", "blue", "gold"};
    std::vector<ui::SpriteAtlas::Entry> entries;
    for (int i = 0; i < 4; ++i) {
        engine::Image img(32, 32);
        // The first column and row are transparent and the other 31 by 31 pixels opaque, so a
        // region has both see-through and solid parts. The transparent pixels keep the region's
        // colour.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                img.set_pixel(x, y, {colors[i].r, colors[i].g, colors[i].b, uint8_t(x == 0 || y == 0 ? 0 : 255)});
        entries.push_back({names[i], std::move(img), {}});
    }
    return ui::SpriteAtlas::pack(std::move(entries));
}

ParticleSettings effect(int i)
{
    ParticleSettings s;
    // 600 a second with a mean lifetime of 1 s would hold about 600 particles, above the cap of
    // 500, so the cap decides the live count.
    s.rate_over_time = 600;
    s.max_particles = kParticlesEach;
    s.start_lifetime = {0.8f, 1.2f};
    s.start_speed = {100, 300};
    s.start_size = {16, 40};
    s.start_rotation = {0, 360};
    s.angular_speed = {-180, 180};
    s.start_color = {Color(1, 0.8f, 0.3f), Color(1, 0.4f, 0.8f)};
    s.gravity = {0, -200, 0};
    s.shape = ParticleShape::Circle;
    s.radius = 40;
    s.direction_mode = EmitDirection::Outward;
    s.spread = 30;
    s.size_over_life.keys = {{0, 0.5f}, {0.3f, 1}, {1, 0.2f}};
    s.alpha_over_life.keys = {{0, 1}, {1, 0}};
    s.blend = i % 2 ? BlendMode::Additive : BlendMode::Alpha;
    return s;
}

// Four columns and five rows around the centre. The row division is meant to be whole: index 7 is
// column 3, row 1, which gives (405, -380).
Vec2 skeleton_place(int i) { return {float(-405 + (i % 4) * 270), float(-760 + (i / 4) * 380)}; }
Vec2 effect_place(int i) { return {float(-300 + (i % 2) * 600), float(-400 + (i / 2) * 800)}; }

// The pointers do not own anything; they are good for as long as the scene objects that the
// harness creates.
struct Load {
    std::vector<SkeletonAnimation*> skeletons;
    std::vector<ParticleSystem*> particles;
    int frame = 0;

    // Each skeleton changes animation every 20 frames, staggered, so mixes always run.
    void step()
    {
        for (size_t i = 0; i < skeletons.size(); ++i) {
            // With 20 skeletons exactly one index meets this test in a frame, which spreads the
            // cost of switching evenly. Skeleton 3 switches at frame 17, where 20 / 20 is odd and
            // picks wave, and at frame 37 goes back to idle.
            if ((frame + int(i)) % 20 == 0)
                skeletons[i]->state()->set_animation(0, ((frame + int(i)) / 20) % 2 ? "wave" : "idle", true);
        }
        ++frame;
    }
    // Pixels covered by the particle quads (one canvas unit is one pixel here).
    double particle_pixels() const
    {
        QuadBatch quads;
        double area = 0;
        for (auto* p : particles) {
            p->build_quads(quads);
            for (size_t q = 0; q < quads.quad_count(); ++q) {
                // Half the cross product of the diagonals is the quad's area at any rotation: 16
                // by 24 has diagonals (16, 24) and (-16, 24), so 768 / 2 = 384. Overlapping quads
                // count again, so the sum measures painting work, not screen coverage.
                Vec3 d1 = quads.positions[q * 4 + 2] - quads.positions[q * 4];
                Vec3 d2 = quads.positions[q * 4 + 3] - quads.positions[q * 4 + 1];
                area += std::abs(d1.x * d2.y - d1.y * d2.x) / 2;
            }
        }
        return area;
    }
    size_t live() const
    {
        size_t n = 0;
        for (auto* p : particles)
            n += p->particle_count();
        return n;
    }
};

// Builds one of two versions of the same load, on a canvas or before a camera, and warms it up in
// the constructor. After that update() advances one frame and draw() paints it, so that a
// benchmark can time either alone.
class Harness {
public:
    explicit Harness(bool canvas)
    {
        DeviceClock::set_simulated(true);
        Log::set_quiet_errors(true);
        m_input.screen_width = 1080;
        m_input.screen_height = 1920;
        // One frame runs before any object exists, so the engine has been given the 1080x1920
        // screen size when the canvas is set up.
        m_engine.run_frame(kDelta, m_input);
        auto data = SkeletonReader::read(skeleton_json());
        if (data.is_error()) {
            // Errors were silenced above, so they are let through again for this message. The load
            // then stays empty, and the counters report 0 skeletons.
            Log::set_quiet_errors(false);
            Log::error(data.error().message);
            return;
        }
        auto atlas = make_atlas();
        GameObject* root = nullptr;
        if (canvas) {
            root = GameObject::create<ui::RectTransform>("Canvas");
            root->add_component<ui::CanvasScaler>()->set_reference_resolution({1080, 1920});
            root->add_component<ui::Canvas>();
        } else {
            GameObject* eye = GameObject::create("Camera");
            eye->transform().set_local_position({0, 0, -10});
            m_camera = eye->add_component<Camera>();
            m_camera->set_orthographic(true);
            // Half of the target's 1920 rows, so one world unit covers one pixel, the same scale
            // as on the canvas.
            m_camera->set_orthographic_size(960);
            m_camera->set_background_color(Color(0.95f, 0.95f, 0.95f));
            m_camera->set_target_texture(m_target);
            // draw() calls render() itself, so the camera is left disabled to keep drawing apart
            // from the frame update.
            m_camera->set_enabled(false);
        }
        for (int i = 0; i < kSkeletons; ++i) {
            Vec2 at = skeleton_place(i);
            GameObject* o = canvas ? ui::ui_rect("Skeleton", root, {{260, 300}, at}) : GameObject::create("Skeleton");
            if (!canvas)
                o->transform().set_local_position({at.x, at.y, 0});
            auto* player = o->add_component<SkeletonAnimation>();
            player->set_skeleton_data(data.value(), atlas);
            player->state()->set_default_mix(0.25f);
            player->state()->set_animation(0, i % 2 ? "wave" : "idle", true);
            if (canvas)
                o->add_component<SkeletonGraphic>();
            else
                o->add_component<SkeletonRenderer>()->set_scale(1);
            m_load.skeletons.push_back(player);
        }
        for (int i = 0; i < kParticleSystems; ++i) {
            Vec2 at = effect_place(i);
            GameObject* o = canvas ? ui::ui_rect("Effect", root, {{10, 10}, at}) : GameObject::create("Effect");
            if (!canvas)
                o->transform().set_local_position({at.x, at.y, -1});
            auto* system = o->add_component<ParticleSystem>();
            system->settings() = effect(i);
            // Fixed seeds, 1 to 4, make the systems differ from each other but start alike on each
            // run.
            system->set_seed(uint32_t(i + 1));
            if (canvas)
                o->add_component<ParticleGraphic>();
            else
                o->add_component<ParticleRenderer>();
            m_load.particles.push_back(system);
        }
        // 90 frames are 1.5 s, longer than the longest lifetime of 1.2 s, so particles are already
        // dying and being replaced when timing starts.
        for (int i = 0; i < 90; ++i) // particles reach their cap
            update();
    }

    void update()
    {
        // Switches come before the frame, so that the same frame already works on the new
        // animation.
        m_load.step();
        m_engine.run_frame(kDelta, m_input);
    }

    void draw()
    {
        if (m_camera) {
            m_camera->render();
        } else if (auto* ui = ui::UiRenderer::current()) {
            ui->render(m_display);
        }
    }
    // The canvas paints over what is there; each frame starts from the page colour.
    void clear_display()
    {
        // 242 is 0.95 of 255, the background colour of the scene camera, so both versions paint
        // over the same grey.
        std::fill(m_display.data(), m_display.data() + m_display.pixel_count(), Color32{242, 242, 242, 255});
    }

    Load const& load() const { return m_load; }
    void counters(benchmark::State& state, double target_ms) const
    {
        // Read once after the timed loop, so the figures describe the last frame. target_ms is
        // only reported beside the result; nothing fails when it is missed.
        state.counters["skeletons"] = double(m_load.skeletons.size());
        state.counters["particles"] = double(m_load.live());
        state.counters["particle_px"] = m_load.particle_pixels();
        state.counters["target_ms"] = target_ms;
    }

private:
    // Declared first, so it is destroyed last, after the render target and the lists that point
    // into its scene.
    Engine m_engine;
    FrameInput m_input;
    Load m_load;
    engine::Image m_display{1080, 1920};
    std::shared_ptr<RenderTarget> m_target = RenderTarget::create(1080, 1920);
    Camera* m_camera = nullptr;
};

void BM_AnimUpdate(benchmark::State& state)
{
    Harness h(true);
    for (auto _ : state)
        h.update();
    h.counters(state, 1);
}

void BM_AnimDrawCanvas(benchmark::State& state)
{
    Harness h(true);
    for (auto _ : state) {
        // The load has to move on for each draw to meet new poses and particles, but that cost
        // belongs to BM_AnimUpdate and is kept out of the timing.
        state.PauseTiming();
        h.update();
        h.clear_display();
        state.ResumeTiming();
        h.draw();
    }
    h.counters(state, 3);
}

void BM_AnimDrawScene(benchmark::State& state)
{
    Harness h(false);
    for (auto _ : state) {
        state.PauseTiming();
        // No clearing is needed here, unlike on the canvas, as the camera has a background colour
        // of its own.
        h.update();
        state.ResumeTiming();
        h.draw();
    }
    h.counters(state, 3);
}

} // namespace

BENCHMARK(BM_AnimUpdate)->Unit(benchmark::kMillisecond);
// Wall time decides the result, while the CPU column covers the whole process, so work done on
// other threads shows up as well.
BENCHMARK(BM_AnimDrawCanvas)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_AnimDrawScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_MAIN();
