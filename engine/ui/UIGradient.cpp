/*
 * Multiplies vertex colours by a blend of two colours, picked by each vertex's place in the
 * rectangle.
 */
#include "engine/ui/UIGradient.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void UIGradient::dirty()
{
    if (!game_object())
        return;
    if (auto* g = game_object()->get_component<Graphic>())
        g->set_vertices_dirty();
}

void UIGradient::modify_mesh(UiMesh& mesh, Rect rect)
{
    for (UiVertex& v : mesh.vertices) {
        // With y_max 100 and height 100, y 75 gives 0.25. A rectangle without extent gives 0
        // instead of dividing by zero.
        float t = m_direction == Direction::Vertical
                      ? (rect.height > 0 ? (rect.y_max() - v.position.y) / rect.height : 0)
                      : (rect.width > 0 ? (v.position.x - rect.x) / rect.width : 0);
        Color k = Color::lerp(m_color1, m_color2, clamp01(t));
        Color c = v.color.to_color() * k;
        v.color = Color32::from(c);
    }
}

} // namespace engine::ui
