#pragma once
// UiRenderer: draws the canvases. Once per frame, in the render phase, it rebuilds the marked
// layouts, then walks the root canvases in drawing order (root objects in sibling order, then
// sorting_order), turns every visible graphic's local mesh into window pixels with its group
// alpha and mask clip, and paints the result over the display image as a display layer of the
// RenderSystem, after its cameras. Camera canvases are drawn the same way, in screen space, over
// the camera images.
//
// The display layer is retained: each frame it records every visible graphic (its mesh version,
// screen placement, tint and alpha, mask, texture and its version) and compares with the last
// frame; only the tiles where something appeared, went, changed or changed order are painted
// again (see Graphic for how a change is reported). render() is the stateless full paint.
//
// It lives next to the EventSystem on the "EventSystem" object.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace engine {
class RenderSystem;
}

namespace engine::ui {

class Canvas;

class UiRenderer : public Component {
public:
    static UiRenderer* current();

    // The draw list of one canvas in window pixels (origin bottom-left).
    static void build_draw_list(Canvas& canvas, DrawList& out);
    // Lays out, builds and paints every canvas over `target` (sized as the window).
    void render(engine::Image& target);
    // Draws one list over an image.
    static void paint(DrawList const& list, engine::Image& target);

    // Whether the render system's overlay paints the display (tests paint on their own).
    bool paints_display() const { return m_paint_display; }
    void set_paints_display(bool v) { m_paint_display = v; }

    size_t last_vertex_count() const { return m_last_vertices; }

protected:
    void awake() override;
    void on_destroy() override;

private:
    void attach_overlay();

    friend class UiLayer;

    HookId m_hook = 0;
    HookId m_overlay = 0;
    // The render system holding the overlay, known by its serial: a new one may share the address.
    uint64_t m_render_serial = 0;
    bool m_paint_display = true;
    std::vector<DrawList> m_lists;
    size_t m_last_vertices = 0;
};

} // namespace engine::ui
