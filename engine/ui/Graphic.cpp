#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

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
        m_mesh.clear();
        on_populate_mesh(m_mesh, r);
        for (auto const& c : game_object()->components()) {
            if (auto* mod = dynamic_cast<IMeshModifier*>(c.get()); mod && c->enabled() && !c->is_destroying())
                mod->modify_mesh(m_mesh, r);
        }
        m_mesh_rect = r;
        m_dirty = false;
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
