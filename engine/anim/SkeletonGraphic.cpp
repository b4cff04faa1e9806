/*
 * Redraws a canvas element from the pose of the animation on the same object. late_update() marks
 * the vertices dirty when the revision moved, and on_populate_mesh() records the revision it draws
 * before it builds and places the quads.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::anim {

SkeletonAnimation* SkeletonGraphic::animation()
{
    // The lookup is repeated while the handle is not valid, so a component added later is still
    // picked up.
    if (!m_animation.is_valid())
        m_animation = game_object() ? game_object()->get_component<SkeletonAnimation>() : nullptr;
    return m_animation.get();
}

void SkeletonGraphic::set_scale(float scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    set_vertices_dirty();
}

void SkeletonGraphic::set_fit(Fit fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    set_vertices_dirty();
}

std::shared_ptr<Texture> SkeletonGraphic::main_texture() const
{
    auto* a = m_animation.get();
    return a ? a->texture() : nullptr;
}

void SkeletonGraphic::late_update()
{
    SkeletonAnimation* a = animation();
    // 0 means no animation; a SkeletonAnimation starts at revision 1, so its first appearance
    // counts as a change.
    uint64_t revision = a ? a->revision() : 0;
    if (revision != m_drawn_revision) {
        m_drawn_revision = revision;
        set_vertices_dirty();
    }
}

void SkeletonGraphic::on_populate_mesh(ui::UiMesh& mesh, Rect rect)
{
    SkeletonAnimation* a = animation();
    if (!a || !a->has_skeleton())
        return;
    m_drawn_revision = a->revision();
    a->build_quads(m_quads, color());
    float scale = m_scale;
    Vec2 offset;
    Rect bounds = a->skeleton()->data().bounds;
    if (m_fit == Fit::Contain && bounds.width > 0 && bounds.height > 0) {
        // The smaller ratio fits both sides: a 100 x 50 rectangle over 50 x 50 bounds gives min(2,
        // 1) = 1.
        scale = std::min(rect.width / bounds.width, rect.height / bounds.height);
        offset = rect.center() - bounds.center() * scale;
    }
    m_quads.append_to(mesh, scale, offset);
}

} // namespace engine::anim
