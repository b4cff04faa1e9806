/*
 * Builds a graphic's mesh lazily. Setters only raise the dirty flag, and the next mesh() call
 * weighs that flag and the current rectangle against the last build. A rebuild runs
 * on_populate_mesh, then the mesh modifiers, and derives the version, transparency and bounds from
 * the finished vertices. Those derived values describe the last mesh() call, so call mesh() before
 * reading them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/ContentVersion.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

namespace {

template<typename T>
bool same_items(std::vector<T> const& a, std::vector<T> const& b)
{
    // Bytewise, so 0.0 and -0.0 count as different, which costs only a needless redraw. The empty
    // test keeps a null data() out of memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool same_mesh(UiMesh const& a, UiMesh const& b)
{
    return same_items(a.vertices, b.vertices) && same_items(a.indices, b.indices)
           && same_items(a.plain_indices, b.plain_indices);
}

} // namespace

void Graphic::set_color(Color c)
{
    if (c == m_color)
        return;
    m_color = c;
    m_dirty = true;
}

void Graphic::set_all_dirty()
{
    m_dirty = true;
    if (game_object())
        LayoutRebuilder::mark_layout_for_rebuild(rect_transform());
}

RectTransform* Graphic::rect_transform() const { return rect_of(game_object()); }

UiMesh const& Graphic::mesh()
{
    prepare_mesh();
    auto* rt = rect_transform();
    Rect r = rt ? rt->rect() : Rect{};
    if (m_dirty || r != m_mesh_rect) {
        // Swapping keeps the last build for the comparison below without copying it.
        std::swap(m_mesh, m_previous_mesh);
        m_mesh.clear();
        on_populate_mesh(m_mesh, r);
        // Modifiers run in component order, each editing what the one before left; disabled or
        // dying ones are skipped.
        for (auto const& c : game_object()->components()) {
            if (auto* mod = dynamic_cast<IMeshModifier*>(c.get()); mod && c->enabled() && !c->is_destroying())
                mod->modify_mesh(m_mesh, r);
        }
        m_mesh_rect = r;
        m_dirty = false;
        // A rebuild that came out as before (a text set to what it was, a layout pass that
        // changed nothing) is no change to draw.
        if (m_mesh_version == 0 || !same_mesh(m_mesh, m_previous_mesh))
            m_mesh_version = next_content_version();
        // An empty mesh passes all_of too, so it counts as transparent.
        m_mesh_transparent = std::all_of(m_mesh.vertices.begin(), m_mesh.vertices.end(),
                                         [](UiVertex const& v) { return v.color.a == 0; });
        if (m_mesh.vertices.empty()) {
            m_mesh_bounds = {};
        } else {
            Vec2 lo = m_mesh.vertices[0].position, hi = lo;
            for (UiVertex const& v : m_mesh.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
            }
            m_mesh_bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
    }
    return m_mesh;
}

void Graphic::on_populate_mesh(UiMesh& mesh, Rect rect)
{
    mesh.add_quad(rect.min(), rect.max(), {0, 0}, {1, 1}, vertex_color());
}

bool Graphic::raycast(Vec2 screen) const
{
    auto* rt = rect_transform();
    if (!rt || !rt->contains_screen_point(screen))
        return false;
    return RectMask::point_visible(game_object(), screen);
}

} // namespace engine::ui
