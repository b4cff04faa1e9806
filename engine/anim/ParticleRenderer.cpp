/*
 * Keeps a mesh and material, attached in awake(), in step with the particle system on the same
 * object, refilling them in late_update() when its revision has moved.
 */
#include "engine/anim/ParticleRenderer.h"

#include "engine/render/MeshRenderer.h"

namespace engine::anim {

void ParticleRenderer::awake() { attach_mesh(*game_object(), m_mesh, m_material); }

void ParticleRenderer::late_update()
{
    if (!m_system.is_valid())
        m_system = game_object()->get_component<ParticleSystem>();
    ParticleSystem* s = m_system.get();
    // Revisions start at 1 and m_drawn_revision at 0, so a system's first frame is drawn.
    if (!s || s->revision() == m_drawn_revision)
        return;
    m_drawn_revision = s->revision();
    auto texture = s->sprite()->texture;
    if (m_material->texture(material_property::MainTex) != texture)
        m_material->set_texture(material_property::MainTex, texture);
    m_material->set_blend_mode(s->settings().blend);
    s->build_quads(m_quads);
    m_quads.write_to(*m_mesh);
}

} // namespace engine::anim
