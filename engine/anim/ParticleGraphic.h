#pragma once
// ParticleGraphic: draws the ParticleSystem on the same object as a canvas element (textured
// quads, alpha or additive as the system's settings say), so effects sit under masks and canvas
// groups. Particle units are the object's local canvas units. It takes no touches by default,
// and marks its mesh dirty only on frames where the particles changed.

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/QuadBatch.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

class ParticleGraphic : public ui::Graphic {
public:
    ParticleGraphic() { set_raycast_target(false); }

    std::shared_ptr<Texture> main_texture() const override;
    BlendMode blend_mode() const override;

protected:
    void late_update() override;
    void on_populate_mesh(ui::UiMesh& mesh, Rect rect) override;

private:
    ParticleSystem* system();

    Handle<ParticleSystem> m_system;
    uint64_t m_drawn_revision = 0;
    QuadBatch m_quads;
};

} // namespace engine::anim
