#pragma once
// Helpers for the canvas tests: a canvas at a given window size, frames with scripted pointers,
// rendering to an image and comparison with golden images.

#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Golden.h"
#include "tests/support/Paths.h"

#include <cstdlib>
#include <fstream>

#include <filesystem>
#include <string>

namespace cbn_test {

using namespace engine;
using engine::ui::Canvas;
using engine::ui::CanvasScaler;
using engine::ui::create_ui_object;
using engine::ui::rect_of;
using engine::ui::RectTransform;
using engine::ui::UiRenderer;

class UiFixture : public EngineFixture {
protected:
    void SetUp() override;

    // A root canvas scaled from the reference resolution to the window.
    engine::ui::Canvas* make_canvas(int width, int height, engine::Vec2 reference = {1080, 1920}, float match = 0);
    // A child with a RectTransform: anchored at the centre, given size and position.
    engine::GameObject* make_rect(std::string const& name, engine::GameObject* parent, engine::Vec2 size,
                                  engine::Vec2 position = {});

    // Pointer script, in window pixels (origin bottom-left). Each call runs one frame.
    void press(engine::Vec2 p, int id = 0);
    void move_to(engine::Vec2 p, int id = 0);
    void release(int id = 0);
    // Press, move in `steps` frames to `to`, release.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void tap(engine::Vec2 p);

    // Lays out and paints every canvas over a background.
    engine::Image render(engine::Color32 background = {255, 255, 255, 255});

    engine::ui::Canvas* canvas = nullptr;
};

// Compares with tests/engine/ui/golden/<name>.png, or writes it when CBN_UPDATE_GOLDEN=1.
// Tolerance: each channel within `per_channel`, and at most `bad_fraction` of pixels outside.
::testing::AssertionResult matches_golden(engine::Image const& image, std::string const& name, int per_channel = 24,
                                          double bad_fraction = 0.01);
// Writes a PNG (for looking at a result).
void write_png(engine::Image const& image, std::filesystem::path const& path);

// Definitions.

inline void UiFixture::SetUp()
{
    EngineFixture::SetUp();
    input.pointers.clear();
}

inline Canvas* UiFixture::make_canvas(int width, int height, Vec2 reference, float match)
{
    input.screen_width = width;
    input.screen_height = height;
    frames(1); // the engine learns the window size
    GameObject* go = GameObject::create<RectTransform>("Canvas");
    auto* scaler = go->add_component<CanvasScaler>();
    scaler->set_reference_resolution(reference);
    scaler->set_match_width_or_height(match);
    canvas = go->add_component<Canvas>();
    canvas->update_root();
    if (auto* r = UiRenderer::current())
        r->set_paints_display(false);
    return canvas;
}

inline GameObject* UiFixture::make_rect(std::string const& name, GameObject* parent, Vec2 size, Vec2 position)
{
    GameObject* go = create_ui_object(name, parent);
    auto* rt = rect_of(go);
    rt->set_size_delta(size);
    rt->set_anchored_position(position);
    return go;
}

inline void UiFixture::press(Vec2 p, int id)
{
    input.pointers.push_back({id, p, true});
    frames(1);
}

inline void UiFixture::move_to(Vec2 p, int id)
{
    for (auto& ptr : input.pointers)
        if (ptr.id == id)
            ptr.position = p;
    frames(1);
}

inline void UiFixture::release(int id)
{
    std::erase_if(input.pointers, [&](Pointer const& ptr) { return ptr.id == id; });
    frames(1);
}

inline void UiFixture::drag(Vec2 from, Vec2 to, int steps)
{
    press(from);
    for (int i = 1; i <= steps; ++i)
        move_to(Vec2::lerp(from, to, float(i) / float(steps)));
    release();
}

inline void UiFixture::tap(Vec2 p)
{
    press(p);
    release();
}

inline engine::Image UiFixture::render(Color32 background)
{
    engine::Image img(engine->screen_width(), engine->screen_height(), background);
    UiRenderer* r = UiRenderer::current();
    if (r)
        r->render(img);
    return img;
}

inline void write_png(engine::Image const& image, std::filesystem::path const& path)
{
    auto bytes = encode_png(image);
    if (!bytes)
        return;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<char const*>(bytes->data()), std::streamsize(bytes->size()));
}

inline ::testing::AssertionResult matches_golden(engine::Image const& image, std::string const& name, int per_channel,
                                                 double bad_fraction)
{
    return matches_golden_file(image, cbn_test::source_dir() / "tests/engine/ui/golden" / (name + ".png"), per_channel,
                               bad_fraction);
}

} // namespace cbn_test
