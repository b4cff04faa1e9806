/*
 * Passes the particle system's quads to a canvas mesh: late_update() compares revisions and marks
 * the vertices dirty when they differ, and on_populate_mesh() then builds the quads and records
 * the revision drawn.
 */
#include "engine/anim/ParticleGraphic.h"

#include "engine/core/GameObject.h"

namespace engine::anim {

ParticleSystem* ParticleGraphic::system()
{
    if (!m_system.is_valid())
        m_system = game_object() ? game_object()->get_component<ParticleSystem>() : nullptr;
    return m_system.get();
}

std::shared_ptr<Texture> ParticleGraphic::main_texture() const
{
    auto* s = m_system.get();
    return s ? s->sprite()->texture : nullptr;
}

BlendMode ParticleGraphic::blend_mode() const
{
    auto* s = m_system.get();
    return s ? s->settings().blend : BlendMode::Alpha;
}

void ParticleGraphic::late_update()
{
    ParticleSystem* s = system();
    // A system's revision starts at 1, so 0 means there is none, and losing the system still
    // dirties the mesh.
    uint64_t revision = s ? s->revision() : 0;
    if (revision != m_drawn_revision) {
        m_drawn_revision = revision;
        set_vertices_dirty();
    }
}

void ParticleGraphic::on_populate_mesh(ui::UiMesh& mesh, Rect)
{
    ParticleSystem* s = system();
    if (!s)
        return;
    m_drawn_revision = s->revision();
    s->build_quads(m_quads, color());
    m_quads.append_to(mesh);
}

} // namespace engine::anim
