#pragma once
// ParticleRenderer: draws the ParticleSystem on the same object in the scene, through a
// MeshFilter and a MeshRenderer it adds when missing: one textured quad per particle in the
// object's local xy plane, alpha or additive as the system's settings say. The mesh is rebuilt
// in late update, only on frames where the particles changed.

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/QuadBatch.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine::anim {

class ParticleRenderer : public Component {
public:
    // The material made for the particles; tint it with "_Color".
    std::shared_ptr<Material> const& material() const { return m_material; }

protected:
    void awake() override;
    void late_update() override;

private:
    Handle<ParticleSystem> m_system;
    std::shared_ptr<Mesh> m_mesh = Mesh::create();
    std::shared_ptr<Material> m_material = Material::create(ShaderKind::DigitLabel, "particles");
    uint64_t m_drawn_revision = 0;
    QuadBatch m_quads;
};

} // namespace engine::anim
