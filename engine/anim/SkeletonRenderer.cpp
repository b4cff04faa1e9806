/*
 * Compares the animation's revision with the one last drawn, and on a mismatch refills the quad
 * batch and writes it, scaled, into the mesh that awake attached.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/render/MeshRenderer.h"

namespace engine::anim {

void SkeletonRenderer::awake() { attach_mesh(*game_object(), m_mesh, m_material); }

void SkeletonRenderer::set_scale(float scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    // Any animation revision other than 0 now counts as undrawn, so even a still pose is rebuilt
    // at the new scale.
    m_drawn_revision = 0;
}

void SkeletonRenderer::late_update()
{
    if (!m_animation.is_valid())
        m_animation = game_object()->get_component<SkeletonAnimation>();
    SkeletonAnimation* a = m_animation.get();
    if (!a || a->revision() == m_drawn_revision)
        return;
    rebuild(*a);
}

void SkeletonRenderer::rebuild(SkeletonAnimation& animation)
{
    m_drawn_revision = animation.revision();
    if (animation.texture() != m_texture) {
        m_texture = animation.texture();
        m_material->set_texture(material_property::MainTex, m_texture);
    }
    animation.build_quads(m_quads);
    m_quads.write_to(*m_mesh, m_scale);
}

} // namespace engine::anim
