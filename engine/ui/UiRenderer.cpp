// The canvas renderer.
//
// [SECTION] Walking the canvases
// [SECTION] The retained display layer
// [SECTION] UiRenderer

#include "engine/ui/UiRenderer.h"

#include "engine/render/DrawRecord.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/Hash.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace engine::ui {

// [SECTION] Walking the canvases

namespace {

Handle<UiRenderer> s_current;

// One graphic as it is drawn this frame: its mesh goes to window pixels through (a b c d tx ty),
// coloured by k, clipped to `clip` when `clipped`.
struct DrawnGraphic {
    Graphic* graphic;
    float a, b, c, d, tx, ty;
    Color k;
    Rect clip;
    bool clipped;
    ScissorRect box; // rows top first
};

// Visits the visible graphics of a canvas in drawing order.
template<typename Visit>
struct Walker {
    Visit& visit;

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
            Color k = g->tint();
            k.a *= alpha;
            visit(DrawnGraphic{g,
                               world.at(0, 0),
                               world.at(0, 1),
                               world.at(1, 0),
                               world.at(1, 1),
                               world.at(0, 3),
                               world.at(1, 3),
                               k,
                               clip,
                               clipped,
                               {}});
        }
        for (size_t i = 0; i < o->children().size(); ++i)
            walk(o->children()[i].get(), world, alpha, clip, clipped);
    }

    void walk_canvas(Canvas& canvas)
    {
        GameObject* root = canvas.game_object();
        Mat4 parent = root->parent() ? root->parent()->transform().local_to_world() : Mat4::identity();
        walk(root, parent, 1.0f, {}, false);
    }
};

template<typename Visit>
void walk_canvas(Canvas& canvas, Visit&& visit)
{
    Walker<std::remove_reference_t<Visit>> w{visit};
    w.walk_canvas(canvas);
}

// The window pixels a graphic's mesh may cover (rows top first, with a pixel of margin), or an
// empty box when none of it shows on a screen of the given size.
ScissorRect box_of(DrawnGraphic const& g, Rect mesh_bounds, int width, int height)
{
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float lx = (i & 1) ? mesh_bounds.x_max() : mesh_bounds.x;
        float ly = (i & 2) ? mesh_bounds.y_max() : mesh_bounds.y;
        float x = g.a * lx + g.b * ly + g.tx, y = g.c * lx + g.d * ly + g.ty;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    if (g.clipped) {
        x0 = std::max(x0, g.clip.x);
        y0 = std::max(y0, g.clip.y);
        x1 = std::min(x1, g.clip.x_max());
        y1 = std::min(y1, g.clip.y_max());
    }
    if (!(x0 <= x1 && y0 <= y1) || x1 < 0 || y1 < 0 || x0 > float(width) || y0 > float(height))
        return {0, 0, 0, 0};
    auto clampi = [](float v, int hi) { return int(std::clamp(v, -1.0f, float(hi) + 1.0f)); };
    ScissorRect r{std::max(clampi(std::floor(x0) - 1, width), 0),
                  std::max(clampi(std::floor(float(height) - y1) - 1, height), 0),
                  std::min(clampi(std::ceil(x1) + 1, width), width),
                  std::min(clampi(std::ceil(float(height) - y0) + 1, height), height)};
    if (r.is_empty())
        return {0, 0, 0, 0};
    return r;
}

// The graphic's mesh in window pixels, appended to `out`.
void emit(DrawnGraphic const& d, DrawList& out, std::vector<DrawVertex>& scratch)
{
    Graphic& g = *d.graphic;
    UiMesh const& mesh = g.mesh();
    if (mesh.empty())
        return;
    Color k = d.k;
    bool plain = k == Color::white();
    scratch.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        UiVertex const& v = mesh.vertices[i];
        DrawVertex& dv = scratch[i];
        dv.pos = {d.a * v.position.x + d.b * v.position.y + d.tx, d.c * v.position.x + d.d * v.position.y + d.ty};
        dv.uv = v.uv;
        if (plain) {
            dv.color = v.color;
        } else {
            dv.color = {uint8_t(v.color.r * k.r + 0.5f), uint8_t(v.color.g * k.g + 0.5f),
                        uint8_t(v.color.b * k.b + 0.5f), uint8_t(v.color.a * k.a + 0.5f)};
        }
    }
    Rect cmd_clip = d.clipped ? d.clip : DrawCommand::kNoClip;
    BlendMode blend = g.blend_mode();
    if (!mesh.plain_indices.empty())
        out.add_triangles(nullptr, scratch, mesh.plain_indices, cmd_clip, blend);
    if (!mesh.indices.empty())
        out.add_triangles(g.main_texture(), scratch, mesh.indices, cmd_clip, blend);
}

uint64_t key_of(Object const* object)
{
    ObjectId id = object->object_id();
    return (uint64_t(id.slot) << 32) | id.generation;
}

} // namespace

// [SECTION] The retained display layer

namespace {

// Where and how a graphic was drawn, kept from one frame to the next for finding scrolls.
struct Placed {
    uint64_t key;
    uint64_t look; // everything but the translation (and a clip that moves with it)
    Vec2 at;       // translation, window pixels
    Rect clip;
    bool clipped;
    ScissorRect box;
    bool invisible; // draws no pixel (no alpha anywhere)
};

// A clipped list that scrolled: the pixels inside `view` move by `shift` (window pixels, y up).
struct Scroll {
    Rect clip;
    ScissorRect view;
    int dx = 0, dy = 0;
};

bool same_rect(Rect a, Rect b) { return a == b; }

ScissorRect shifted(ScissorRect r, int dx, int dy) { return {r.x0 + dx, r.y0 - dy, r.x1 + dx, r.y1 - dy}; }

ScissorRect intersect_box(ScissorRect a, ScissorRect b)
{
    ScissorRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.is_empty() ? ScissorRect{0, 0, 0, 0} : r;
}

// The pixels whose centres lie inside a clip rectangle (y up), rows top first.
ScissorRect pixels_inside(Rect clip, int height)
{
    auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
    return {edge(clip.x), height - edge(clip.y_max()), edge(clip.x_max()), height - edge(clip.y)};
}

} // namespace

// What the canvases drew on the display last, and the damage of each new frame against it.
//
// Scrolling: graphics clipped by one mask rectangle that stays put, all moved by one translation
// (a flung list), are not drawn again: their pixels are moved by the nearest whole pixels and
// only the strip that came into view is painted, with the list drawn at that rounded place;
// when the list rests it is painted exactly where it is. Moving the pixels is only right over a
// plain background: an opaque single-colour rectangle under the whole mask; anything else that
// overlaps the mask and did not move is painted again over the moved pixels.
class UiLayer : public DisplayLayer {
public:
    explicit UiLayer(Handle<UiRenderer> renderer) : m_renderer(renderer) {}

    void collect_damage(DamageRegion& damage, bool full) override
    {
        m_drawn.clear();
        m_records_now.clear();
        m_placed_now.clear();
        m_scrolls.clear();
        int width = damage.width(), height = damage.height();
        m_height_hint = height;
        UiRenderer* r = m_renderer.get();
        if (r && r->is_active_and_enabled() && r->m_paint_display) {
            auto canvases = EventSystem::root_canvases();
            for (Canvas* c : canvases)
                c->update_root();
            LayoutRebuilder::rebuild_marked();
            for (Canvas* canvas : canvases) {
                walk_canvas(*canvas, [&](DrawnGraphic g) {
                    UiMesh const& mesh = g.graphic->mesh();
                    // Nothing to draw; should it show later, it appears then.
                    if (mesh.empty() || g.k.a <= 0.0f || g.graphic->mesh_transparent())
                        return;
                    g.box = box_of(g, g.graphic->mesh_bounds(), width, height);
                    if (g.box.is_empty())
                        return;
                    uint64_t look = detail::hash_mix(uint64_t(0x91), g.graphic->mesh_version());
                    look = detail::hash_floats(look, &g.a, 4);
                    look = detail::hash_floats(look, &g.k.r, 4);
                    look = detail::hash_mix(look, uint64_t(g.clipped));
                    look = detail::hash_mix(look, uint64_t(g.graphic->blend_mode()));
                    if (!mesh.indices.empty()) {
                        auto texture = g.graphic->main_texture();
                        look = detail::hash_mix(look, static_cast<void const*>(texture.get()));
                        if (texture && !texture->grows_only())
                            look = detail::hash_mix(look, texture->version());
                    }
                    uint64_t s = detail::hash_floats(look, &g.tx, 2);
                    if (g.clipped)
                        s = detail::hash_floats(s, &g.clip.x, 4);
                    m_records_now.push_back({key_of(g.graphic), s, 0, g.box, uint32_t(m_drawn.size())});
                    m_placed_now.push_back({key_of(g.graphic), look, {g.tx, g.ty}, g.clip, g.clipped, g.box, false});
                    m_drawn.push_back(g);
                });
            }
        }
        if (full || damage.full()) {
            m_offsets.clear();
        } else {
            find_scrolls(damage);
            m_diff.compare(m_records_adjusted, m_records_now, damage);
        }
        std::swap(m_records, m_records_now);
        std::swap(m_placed, m_placed_now);
    }

    void move_pixels(Image& display, DamageRegion& moved) override
    {
        for (Scroll const& sc : m_scrolls) {
            if (sc.dx == 0 && sc.dy == 0)
                continue;
            ScissorRect v = intersect_box(sc.view, {0, 0, display.width(), display.height()});
            if (v.is_empty())
                continue;
            int rows = -sc.dy; // rows grow downwards
            int w = v.x1 - v.x0;
            auto copy_row = [&](int y) {
                int from = y - rows;
                if (from < v.y0 || from >= v.y1)
                    return;
                Color32 const* src = display.row(from) + v.x0;
                Color32* dst = display.row(y) + v.x0;
                int x0 = std::max(0, sc.dx), x1 = std::min(w, w + sc.dx);
                if (x1 > x0)
                    std::memmove(dst + x0, src + (x0 - sc.dx), size_t(x1 - x0) * sizeof(Color32));
            };
            if (rows > 0)
                for (int y = v.y1 - 1; y >= v.y0; --y)
                    copy_row(y);
            else
                for (int y = v.y0; y < v.y1; ++y)
                    copy_row(y);
            moved.add(v);
        }
    }

    void paint(Image& display, DamageRegion const& region) override
    {
        m_list.clear();
        for (DrawnGraphic const& g : m_drawn) {
            if (region.full() || region.intersects(g.box))
                emit(g, m_list, m_scratch);
        }
        if (UiRenderer* r = m_renderer.get())
            r->m_last_vertices = m_list.vertices.size();
        if (m_list.empty() || display.is_empty())
            return;
        Painter painter(display);
        if (!region.full())
            painter.limit_to(&region);
        painter.draw(m_list);
        painter.flush();
        // The graphics are the scene's: not kept past this frame.
        m_drawn.clear();
    }

    void paint_full(Image& image) override
    {
        if (UiRenderer* r = m_renderer.get(); r && r->is_active_and_enabled() && r->m_paint_display)
            r->render(image);
    }

private:
    // Finds the clipped lists that only moved, plans moving their pixels, and gives
    // m_records_adjusted: last frame's records with the moved graphics as if they had been drawn
    // where they are now.
    void find_scrolls(DamageRegion& damage)
    {
        int height = damage.height();
        m_records_adjusted = m_records;
        m_old_index.clear();
        for (uint32_t i = 0; i < m_placed.size(); ++i)
            m_old_index.emplace(m_placed[i].key, i);

        // Candidate lists: the clips of graphics that moved while keeping their look and clip.
        struct Candidate {
            Rect clip;
            Vec2 shift;
            bool consistent = true;
        };
        std::vector<Candidate> candidates;
        for (Placed const& now : m_placed_now) {
            auto it = m_old_index.find(now.key);
            if (!now.clipped || it == m_old_index.end())
                continue;
            Placed const& before = m_placed[it->second];
            if (!before.clipped || before.look != now.look || !same_rect(before.clip, now.clip) || before.at == now.at)
                continue;
            Vec2 d = now.at - before.at;
            auto c = std::find_if(candidates.begin(), candidates.end(),
                                  [&](Candidate const& k) { return same_rect(k.clip, now.clip); });
            if (c == candidates.end())
                candidates.push_back({now.clip, d, true});
            else if (std::abs(c->shift.x - d.x) > 1e-3f || std::abs(c->shift.y - d.y) > 1e-3f)
                c->consistent = false;
        }

        // Lists at rest again after moving by rounded pixels: painted exactly once more.
        for (auto it = m_offsets.begin(); it != m_offsets.end();) {
            bool moving = std::any_of(candidates.begin(), candidates.end(),
                                      [&](Candidate const& c) { return c.consistent && same_rect(c.clip, it->clip); });
            if (!moving) {
                if (!(it->error == Vec2{}))
                    damage.add(pixels_inside(it->clip, height));
                it = m_offsets.erase(it);
            } else {
                ++it;
            }
        }

        for (Candidate const& c : candidates) {
            if (!c.consistent)
                continue;
            ScissorRect view = intersect_box(pixels_inside(c.clip, height), {0, 0, damage.width(), height});
            if (view.is_empty())
                continue;
            // Moved lists do not overlap each other.
            bool overlaps = std::any_of(m_scrolls.begin(), m_scrolls.end(),
                                        [&](Scroll const& s) { return !intersect_box(s.view, view).is_empty(); });
            if (overlaps)
                continue;
            Offset* offset = offset_of(c.clip);
            Vec2 error = offset ? offset->error : Vec2{};
            int dx = int(std::lround(c.shift.x - error.x)), dy = int(std::lround(c.shift.y - error.y));
            Vec2 next_error = error + Vec2{float(dx), float(dy)} - c.shift;
            plan_scroll(c.clip, view, dx, dy, next_error, damage);
        }
    }

    struct Offset {
        Rect clip;
        Vec2 error; // where the list shows minus where it is, window pixels
    };
    Offset* offset_of(Rect clip)
    {
        for (Offset& o : m_offsets)
            if (same_rect(o.clip, clip))
                return &o;
        return nullptr;
    }

    // The last graphic drawn before the list's first moving one that covers the whole view in one
    // opaque colour: what lies under the list there is that colour alone. -1 when there is none.
    int plain_background(size_t first_member, ScissorRect view) const
    {
        for (size_t i = std::min(first_member, m_drawn.size()); i-- > 0;) {
            DrawnGraphic const& g = m_drawn[i];
            if (intersect_box(g.box, view).is_empty())
                continue;
            if (covers_opaquely(g, view))
                return int(i);
        }
        return -1;
    }

    // An opaque rectangle of one colour over every pixel of `view`.
    bool covers_opaquely(DrawnGraphic const& g, ScissorRect view) const
    {
        UiMesh const& mesh = g.graphic->mesh();
        if (mesh.vertices.size() != 4 || g.b != 0 || g.c != 0)
            return false;
        if (!mesh.indices.empty() && g.graphic->main_texture())
            return false;
        Color32 c = mesh.vertices[0].color;
        for (UiVertex const& v : mesh.vertices)
            if (!(v.color == c))
                return false;
        if (c.a != 255 || g.k.a < 1.0f)
            return false;
        Rect b = g.graphic->mesh_bounds();
        float x0 = g.a * b.x + g.tx, x1 = g.a * b.x_max() + g.tx;
        float y0 = g.d * b.y + g.ty, y1 = g.d * b.y_max() + g.ty;
        if (x0 > x1)
            std::swap(x0, x1);
        if (y0 > y1)
            std::swap(y0, y1);
        if (g.clipped) {
            x0 = std::max(x0, g.clip.x);
            x1 = std::min(x1, g.clip.x_max());
            y0 = std::max(y0, g.clip.y);
            y1 = std::min(y1, g.clip.y_max());
        }
        ScissorRect covered = pixels_inside({x0, y0, x1 - x0, y1 - y0}, m_height_hint);
        return covered.x0 <= view.x0 && covered.y0 <= view.y0 && covered.x1 >= view.x1 && covered.y1 >= view.y1;
    }

    void plan_scroll(Rect clip, ScissorRect view, int dx, int dy, Vec2 error, DamageRegion& damage)
    {
        // Graphics of the list that moved with it: last frame's record becomes this frame's.
        size_t members = 0;
        size_t first_member = m_placed_now.size();
        for (size_t j = 0; j < m_placed_now.size(); ++j) {
            Placed const& now = m_placed_now[j];
            if (!now.clipped || !same_rect(now.clip, clip))
                continue;
            auto it = m_old_index.find(now.key);
            if (it == m_old_index.end())
                continue;
            Placed const& before = m_placed[it->second];
            if (before.look != now.look || !before.clipped || !same_rect(before.clip, clip))
                continue;
            if (before.at == now.at)
                continue; // standing still inside a moving list: drawn again below
            m_records_adjusted[it->second].signature = m_records_now[j].signature;
            m_records_adjusted[it->second].box = m_records_now[j].box;
            m_member.insert(now.key);
            m_moving.insert(now.key);
            first_member = std::min(first_member, j);
            ++members;
        }
        int background = members ? plain_background(first_member, view) : -1;
        DamageRegion& extra = m_extra;
        extra.reset(damage.width(), damage.height());
        if (background >= 0) {
            // The background and what it hides: moving their pixels changes nothing.
            for (size_t i = 0; i <= size_t(background) && i < m_placed_now.size(); ++i)
                m_member.insert(m_placed_now[i].key);
            // Everything else that overlapped the view had its pixels moved too: drawn again there.
            for (Placed const& before : m_placed) {
                if (m_member.count(before.key) || before.invisible)
                    continue;
                ScissorRect in = intersect_box(before.box, view);
                if (in.is_empty())
                    continue;
                extra.add(intersect_box(shifted(in, dx, dy), view));
                extra.add(in);
            }
            // The strip that came into view.
            ScissorRect kept = intersect_box(shifted(view, dx, dy), view);
            if (kept.is_empty()) {
                extra.add(view);
            } else {
                if (kept.y0 > view.y0)
                    extra.add({view.x0, view.y0, view.x1, kept.y0});
                if (kept.y1 < view.y1)
                    extra.add({view.x0, kept.y1, view.x1, view.y1});
                if (kept.x0 > view.x0)
                    extra.add({view.x0, view.y0, kept.x0, view.y1});
                if (kept.x1 < view.x1)
                    extra.add({kept.x1, view.y0, view.x1, view.y1});
            }
        }
        DamageRegion whole(damage.width(), damage.height());
        whole.add(view);
        bool keeps_some = false;
        for (int tile : whole.tile_list())
            keeps_some = keeps_some || !extra.has_tile(tile);
        if (background < 0 || !keeps_some) {
            // Nothing plain under the list, or nothing of it kept: the list is drawn again where it
            // is, exactly.
            for (size_t j = 0; j < m_placed_now.size(); ++j)
                if (m_moving.count(m_placed_now[j].key))
                    if (auto it = m_old_index.find(m_placed_now[j].key); it != m_old_index.end())
                        m_records_adjusted[it->second] = m_records[it->second];
            if (Offset* o = offset_of(clip); o && !(o->error == Vec2{}))
                damage.add(view);
            std::erase_if(m_offsets, [&](Offset const& o) { return same_rect(o.clip, clip); });
            m_member.clear();
            m_moving.clear();
            return;
        }
        damage.add(extra);
        m_scrolls.push_back({clip, view, dx, dy});
        if (Offset* o = offset_of(clip))
            o->error = error;
        else
            m_offsets.push_back({clip, error});
        // The list is drawn where its pixels now show.
        for (size_t j = 0; j < m_drawn.size(); ++j) {
            if (m_moving.count(m_placed_now[j].key)) {
                m_drawn[j].tx += error.x;
                m_drawn[j].ty += error.y;
            }
        }
        m_member.clear();
        m_moving.clear();
    }

    Handle<UiRenderer> m_renderer;
    std::vector<DrawRecord> m_records;
    std::vector<DrawRecord> m_records_now;
    std::vector<DrawRecord> m_records_adjusted;
    std::vector<Placed> m_placed;
    std::vector<Placed> m_placed_now;
    std::unordered_map<uint64_t, uint32_t> m_old_index;
    std::unordered_set<uint64_t> m_member; // of the list or under its background
    std::unordered_set<uint64_t> m_moving; // moving with the list
    std::vector<Scroll> m_scrolls;
    std::vector<Offset> m_offsets;
    std::vector<DrawnGraphic> m_drawn;
    DrawRecordDiff m_diff;
    DrawList m_list;
    std::vector<DrawVertex> m_scratch;
    int m_height_hint = 0;
    DamageRegion m_extra;
};

// [SECTION] UiRenderer

UiRenderer* UiRenderer::current() { return s_current.is_valid() ? s_current.get() : nullptr; }

void UiRenderer::awake()
{
    s_current = this;
    Handle<UiRenderer> self(this);
    // Layout runs every frame, painted or not; painting is a display layer of the render system,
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
    m_overlay = rs->add_layer(std::make_shared<UiLayer>(Handle<UiRenderer>(this)));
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
    int width = e.screen_width(), height = e.screen_height();
    walk_canvas(canvas, [&](DrawnGraphic const& g) {
        UiMesh const& mesh = g.graphic->mesh();
        if (mesh.empty() || g.k.a <= 0.0f || g.graphic->mesh_transparent()
            || box_of(g, g.graphic->mesh_bounds(), width, height).is_empty())
            return;
        emit(g, out, scratch);
    });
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
