// One frame of a canvas grid at 1080x1920: 60 cells, all on screen, each a rounded card with a
// picture and two texts, laid out by a grid group inside a masked scroll view and painted over
// the display by the render system. Target: at most 8 ms a frame.

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using namespace engine::ui;

// Plain pointers into the scene, valid only as long as the engine's objects live. Only the name
// texts are kept in labels; the progress texts never change.
struct Scene {
    std::vector<Text*> labels;
    RectTransform* content = nullptr;
};

Scene build(std::shared_ptr<Texture> const& picture)
{
    Scene s;
    GameObject* root = GameObject::create<RectTransform>("Canvas");
    // The reference size equals the display size, so layout units correspond to pixels.
    root->add_component<CanvasScaler>()->set_reference_resolution({1080, 1920});
    root->add_component<Canvas>();
    ui_image("Page", root, {{1080, 1920}}, hex_color("F2F2F6"));
    GameObject* view = ui_rect("View", root, {{1080, 1920}});
    view->add_component<RectMask>();
    auto* scroll = view->add_component<ScrollRect>();
    GameObject* content = ui_rect("Content", view, {{1080, 0}, {0, 0}, {0.5f, 1}, {0.5f, 1}});
    auto* grid = content->add_component<GridLayoutGroup>();
    grid->set_cell_size({166, 180});
    grid->set_spacing({12, 12});
    grid->set_padding({12, 12, 60, 60});
    // Six columns fill the width exactly: 6 * 166 + 5 * 12 = 1056, plus 12 on either side is 1080.
    // Sixty cells make ten rows of 180 with gaps of 12, or 1908 units. Changing the cell size,
    // spacing or column count breaks this fit.
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount, 6);
    scroll->set_content(rect_of(content));
    scroll->set_horizontal(false);
    for (int i = 0; i < 60; ++i) {
        GameObject* cell = ui_rect("Cell", content, {{166, 180}});
        auto* card = ui_rounded("Card", cell, {{166, 180}}, Color::white(), 24);
        // Stretched so that the card follows whatever size the grid group gives its cell.
        rect_of(card)->stretch_to_parent();
        auto* img = ui_rect("Picture", cell, {{146, 100}, {0, 30}})->add_component<RawImage>();
        // All cells share one texture.
        img->set_texture(picture);
        s.labels.push_back(
            ui_text("Name", cell, {{156, 34}, {0, -44}}, "图片 " + std::to_string(i), 28, hex_color("323232")));
        ui_text("Progress", cell, {{156, 28}, {0, -72}}, "40%", 22, hex_color("B9B9CB"));
    }
    s.content = rect_of(content);
    return s;
}

std::shared_ptr<Texture> make_picture()
{
    engine::Image img(256, 176);
    // No channel wraps: x reaches 255, y reaches 175 and half their sum reaches 215.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.set_pixel(x, y, {uint8_t(x), uint8_t(y), uint8_t((x + y) / 2), 255});
    return Texture::from_image(std::move(img));
}

// The shared body of both benchmarks; relabel decides whether the texts change too, so the
// difference between the two results is the cost of new texts.
void run(benchmark::State& state, bool relabel)
{
    DeviceClock::set_simulated(true);
    Log::set_quiet_errors(true);
    Engine e;
    // Declared before the render system that paints into it, so it is destroyed later.
    engine::Image display(1080, 1920);
    RenderSystem render(e, display);
    FrameInput input;
    input.screen_width = 1080;
    input.screen_height = 1920;
    e.run_frame(1.0f / 60.0f, input);
    Scene s = build(make_picture());
    for (int i = 0; i < 3; ++i)
        e.run_frame(1.0f / 60.0f, input); // first layout and glyph rasterising
    // Drives the offset, which climbs from 0 to 39 and then starts again at 0. The content
    // therefore moves on each frame but never far from its place.
    int frame = 0;
    for (auto _ : state) {
        // The content moves each frame, as while scrolling; optionally every label changes.
        s.content->set_anchored_y(float(frame % 40));
        // Label 5 reads 5 in frame 0 and 6 in frame 1. Neighbouring values modulo 97 always
        // differ, so no label keeps its text from one frame to the next.
        if (relabel)
            for (size_t i = 0; i < s.labels.size(); ++i)
                s.labels[i]->set_text("图片 " + std::to_string((frame + int(i)) % 97));
        e.run_frame(1.0f / 60.0f, input);
        ++frame;
        benchmark::DoNotOptimize(display.data());
    }
    state.counters["target_ms"] = 8;
}

void BM_UiGridFrame(benchmark::State& state) { run(state, false); }
void BM_UiGridFrameNewTexts(benchmark::State& state) { run(state, true); }

} // namespace

BENCHMARK(BM_UiGridFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiGridFrameNewTexts)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
