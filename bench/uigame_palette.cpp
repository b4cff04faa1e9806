// The painting screen's palette bar and one frame of the screen at 1080x1920.
// - BM_PaletteRebuild: a rebuild of the bar for a picture of 150 colours (what a completion or
//   a selection without a view costs). Target: at most 2 ms.
// - BM_PaintingScreenFrame: one frame of the painting screen with its palette of 40 colours,
//   laid out and painted over the display, the selected swatch's scale tween running. Target:
//   at most 8 ms a frame (half of a 60 Hz frame, the rest is the picture).

#include "painting/CGameMain.h"
#include "painting/SelectOne.h"
#include "painting/SelectUI.h"
#include "painting/UIGame.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Scene {
    CGameMain* game = nullptr;
    UIGame* screen = nullptr;
};

// The engine side holds only the colours; the screen shows them.
Scene build(int colours)
{
    Scene s;
    s.game = engine::GameObject::create("CGameMain")->add_component<CGameMain>();
    for (int i = 0; i < colours; ++i) {
        auto g = std::make_shared<GroupInfo>();
        g->groupId = i;
        g->color = engine::Color::from_bytes(uint8_t(40 + i * 53 % 200), uint8_t(60 + i * 97 % 180),
                                             uint8_t(80 + i * 31 % 170));
        g->colorKey = GroupInfo::ColorKey(g->color);
        g->num = 10;
        g->drawnum = i % 7;
        s.game->paintGroup.push_back(g);
    }
    auto* canvas = engine::GameObject::create<engine::ui::RectTransform>("UIMain");
    canvas->add_component<engine::ui::CanvasScaler>()->set_reference_resolution({1080, 1920});
    canvas->add_component<engine::ui::Canvas>();
    s.screen = UIGame::Create(canvas);
    s.screen->InitUIGame();
    return s;
}

engine::FrameInput screen_input()
{
    engine::FrameInput input;
    input.screen_width = 1080;
    input.screen_height = 1920;
    return input;
}

void BM_PaletteRebuild(benchmark::State& state)
{
    engine::DeviceClock::set_simulated(true);
    engine::Log::set_quiet_errors(true);
    engine::Engine e;
    auto input = screen_input();
    e.run_frame(1.0f / 60.0f, input);
    Scene s = build(150);
    e.run_frame(1.0f / 60.0f, input);
    SelectUI* bar = s.screen->uiSelect.get();
    for (auto _ : state) {
        bar->ShowData(true, -1, 0, false);
        benchmark::DoNotOptimize(SelectOne::lastOneId);
    }
    state.counters["views"] = double(bar->mLoopListView->created_view_count());
    e.destroy_all();
}
BENCHMARK(BM_PaletteRebuild)->Unit(benchmark::kMillisecond);

void BM_PaintingScreenFrame(benchmark::State& state)
{
    engine::DeviceClock::set_simulated(true);
    engine::Log::set_quiet_errors(true);
    engine::Engine e;
    engine::Image display(1080, 1920);
    engine::RenderSystem render(e, display);
    auto input = screen_input();
    e.run_frame(1.0f / 60.0f, input);
    Scene s = build(40);
    s.screen->ShowGame();
    s.screen->uiSelect->ShowData(true, -1, 0, false);
    e.run_frame(1.0f / 60.0f, input);
    int frame = 0;
    for (auto _ : state) {
        // Every half second another colour is selected, so the scale tweens keep running.
        if (++frame % 30 == 0)
            s.screen->uiSelect->SelectToggle(frame / 30 % 6);
        engine::DeviceClock::advance_simulated(1.0 / 60.0);
        e.run_frame(1.0f / 60.0f, input);
    }
    e.destroy_all();
}
BENCHMARK(BM_PaintingScreenFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
