#pragma once
// SkeletonRenderer: draws the SkeletonAnimation on the same object in the scene, through a
// MeshFilter and a MeshRenderer it adds when missing (textured with the atlas, alpha blended).
// The skeleton lies in the object's local xy plane, one skeleton unit being `scale` local units.
// The mesh is rebuilt in late update, only on frames where the pose changed.

#include "engine/anim/QuadBatch.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine::anim {

class SkeletonRenderer : public Component {
public:
    float scale() const { return m_scale; }
    void set_scale(float scale);

    // The material made for the skeleton; tint it with "_Color".
    std::shared_ptr<Material> const& material() const { return m_material; }

protected:
    void awake() override;
    void late_update() override;

private:
    void rebuild(SkeletonAnimation& animation);

    Handle<SkeletonAnimation> m_animation;
    std::shared_ptr<Mesh> m_mesh = Mesh::create();
    std::shared_ptr<Material> m_material = Material::create(ShaderKind::DigitLabel, "skeleton");
    std::shared_ptr<Texture> m_texture;
    uint64_t m_drawn_revision = 0;
    float m_scale = 0.01f;
    QuadBatch m_quads;
};

} // namespace engine::anim
