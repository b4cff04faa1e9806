#include "engine/ui/UiRenderer.h"

#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine::ui {

namespace {

Handle<UiRenderer> s_current;

struct Walker {
    DrawList& out;
    std::vector<DrawVertex>& scratch; // reused from frame to frame
    Rect screen;

    void walk(GameObject* o, Mat4 const& parent_world, float alpha, Rect clip, bool clipped)
    {
        if (!o->active_in_hierarchy())
            return;
        Mat4 world = parent_world * o->transform().local_matrix();
        for (auto const& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->is_destroying())
                continue;
            alpha = g->ignore_parent_groups() ? g->alpha() : alpha * g->alpha();
        }
        if (alpha <= 0.0f)
            return;
        if (auto* m = o->get_component<RectMask>(); m && m->enabled()) {
            Rect r = m->screen_rect();
            clip = clipped ? intersect(clip, r) : r;
            clipped = true;
            if (clip.width <= 0 || clip.height <= 0)
                return;
        }
        for (auto const& c : o->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || g->is_destroying())
                continue;
            emit(*g, world, alpha, clip, clipped);
        }
        for (size_t i = 0; i < o->children().size(); ++i)
            walk(o->children()[i].get(), world, alpha, clip, clipped);
    }

    void emit(Graphic& g, Mat4 const& world, float alpha, Rect clip, bool clipped)
    {
        UiMesh const& mesh = g.mesh();
        if (mesh.empty())
            return;
        Color k = g.tint();
        k.a *= alpha;
        bool plain = k == Color::white();
        scratch.resize(mesh.vertices.size());
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        float a = world.at(0, 0), b = world.at(0, 1), tx = world.at(0, 3);
        float c = world.at(1, 0), d = world.at(1, 1), ty = world.at(1, 3);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            UiVertex const& v = mesh.vertices[i];
            DrawVertex& dv = scratch[i];
            dv.pos = {a * v.position.x + b * v.position.y + tx, c * v.position.x + d * v.position.y + ty};
            dv.uv = v.uv;
            if (plain) {
                dv.color = v.color;
            } else {
                dv.color = {uint8_t(v.color.r * k.r + 0.5f), uint8_t(v.color.g * k.g + 0.5f),
                            uint8_t(v.color.b * k.b + 0.5f), uint8_t(v.color.a * k.a + 0.5f)};
            }
            x0 = std::min(x0, dv.pos.x);
            y0 = std::min(y0, dv.pos.y);
            x1 = std::max(x1, dv.pos.x);
            y1 = std::max(y1, dv.pos.y);
        }
        Rect visible = clipped ? intersect(clip, screen) : screen;
        if (x1 < visible.x || y1 < visible.y || x0 > visible.x_max() || y0 > visible.y_max())
            return;
        Rect cmd_clip = clipped ? clip : DrawCommand::kNoClip;
        BlendMode blend = g.blend_mode();
        if (!mesh.plain_indices.empty())
            out.add_triangles(nullptr, scratch, mesh.plain_indices, cmd_clip, blend);
        if (!mesh.indices.empty())
            out.add_triangles(g.main_texture(), scratch, mesh.indices, cmd_clip, blend);
    }
};

} // namespace

UiRenderer* UiRenderer::current() { return s_current.is_valid() ? s_current.get() : nullptr; }

void UiRenderer::awake()
{
    s_current = this;
    Handle<UiRenderer> self(this);
    // Layout runs every frame, painted or not; painting is an overlay of the render system,
    // after its cameras.
    m_hook = Engine::instance().add_phase_hook(Phase::Render, [self] {
        UiRenderer* r = self.get();
        if (!r || !r->is_active_and_enabled())
            return;
        r->attach_overlay();
        LayoutRebuilder::rebuild_marked();
    });
    attach_overlay();
}

void UiRenderer::attach_overlay()
{
    RenderSystem* rs = RenderSystem::current();
    if (!rs || rs->serial() == m_render_serial)
        return;
    Handle<UiRenderer> self(this);
    m_overlay = rs->add_overlay([self](engine::Image& display) {
        UiRenderer* r = self.get();
        if (r && r->is_active_and_enabled() && r->m_paint_display)
            r->render(display);
    });
    m_render_serial = rs->serial();
}

void UiRenderer::on_destroy()
{
    Engine::instance().remove_phase_hook(m_hook);
    if (RenderSystem* rs = RenderSystem::current(); rs && rs->serial() == m_render_serial)
        rs->remove_overlay(m_overlay);
    m_render_serial = 0;
    if (s_current.get() == this)
        s_current.reset();
}

void UiRenderer::build_draw_list(Canvas& canvas, DrawList& out)
{
    canvas.update_root();
    LayoutRebuilder::rebuild_marked();
    auto& e = Engine::instance();
    static std::vector<DrawVertex> scratch;
    Walker w{out, scratch, {0, 0, float(e.screen_width()), float(e.screen_height())}};
    GameObject* root = canvas.game_object();
    Mat4 parent = root->parent() ? root->parent()->transform().local_to_world() : Mat4::identity();
    w.walk(root, parent, 1.0f, {}, false);
}

void UiRenderer::render(engine::Image& target)
{
    auto canvases = EventSystem::root_canvases();
    for (Canvas* c : canvases)
        c->update_root();
    LayoutRebuilder::rebuild_marked();
    if (m_lists.size() < canvases.size())
        m_lists.resize(canvases.size());
    m_last_vertices = 0;
    for (size_t i = 0; i < canvases.size(); ++i) {
        m_lists[i].clear();
        build_draw_list(*canvases[i], m_lists[i]);
        m_last_vertices += m_lists[i].vertices.size();
        paint(m_lists[i], target);
    }
}

void UiRenderer::paint(DrawList const& list, engine::Image& target)
{
    if (list.empty() || target.is_empty())
        return;
    Painter painter(target);
    painter.draw(list);
    painter.flush();
}

} // namespace engine::ui
