#pragma once
// RenderSystem: draws the scene each frame in the engine's Render phase. Enabled cameras with a
// target texture render into their targets; the others render into the display in increasing
// depth, anti-aliased by the quality level (render::samples_for_quality); then the overlays
// (the UI canvases) draw on the display in the order they were added.
//
// The host creates one beside its Engine and keeps it as long as the engine; the display
// image must outlive it. Main thread only.

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/RasterTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class MeshFilter;
class MeshRenderer;

// Draws the scene objects a camera sees into a target. Keeps its lists between calls.
class SceneRenderer {
public:
    void render(Camera& camera, RasterTarget const& target);

private:
    struct Item {
        MeshRenderer* renderer;
        MeshFilter* filter;
        Mat4 model;
        int queue;
        int order;
        float distance;
    };
    void collect(GameObject const& object, Camera const& camera);

    std::vector<Item> m_items;
};

class RenderSystem {
public:
    using Overlay = std::function<void(Image& display)>;

    RenderSystem(Engine& engine, Image& display);
    ~RenderSystem();
    RenderSystem(RenderSystem const&) = delete;
    RenderSystem& operator=(RenderSystem const&) = delete;

    // The live render system, or null.
    static RenderSystem* current();
    // Tells render systems apart: a new one may be built where an old one was.
    uint64_t serial() const { return m_serial; }

    Image& display() { return m_display; }

    // Renders every camera and the overlays now. An empty display is sized to the screen.
    void render_frame(Image& display);

    HookId add_overlay(Overlay overlay);
    void remove_overlay(HookId id);

    // Renders one camera into the display (Camera::render without a target).
    void render_to_display(Camera& camera);
    SceneRenderer& scene_renderer() { return m_scene; }

private:
    void collect_cameras(GameObject const& object);

    Engine& m_engine;
    Image& m_display;
    HookId m_hook = 0;
    SampleBuffer m_display_samples;
    SceneRenderer m_scene;
    std::vector<Camera*> m_cameras; // this frame only
    std::vector<std::pair<HookId, Overlay>> m_overlays;
    bool m_running_overlays = false;
    HookId m_next_overlay = 1;
    uint64_t m_serial = 0;
};

} // namespace engine
