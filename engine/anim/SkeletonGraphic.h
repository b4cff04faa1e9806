#pragma once
// SkeletonGraphic: draws the SkeletonAnimation on the same object as a canvas element, so it
// sits under masks, canvas groups and layouts like any image. The skeleton's origin is the
// rectangle's pivot and one skeleton unit is `scale` canvas units; with Fit::Contain the
// skeleton's bounds (its data's frame) are scaled to fit the rectangle, centred. The mesh is
// marked dirty only on frames where the pose changed.

#include "engine/anim/QuadBatch.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

class SkeletonGraphic : public ui::Graphic {
public:
    enum class Fit { None, Contain };

    float scale() const { return m_scale; }
    void set_scale(float scale);
    Fit fit() const { return m_fit; }
    void set_fit(Fit fit);

    std::shared_ptr<Texture> main_texture() const override;

protected:
    void late_update() override;
    void on_populate_mesh(ui::UiMesh& mesh, Rect rect) override;

private:
    SkeletonAnimation* animation();

    Handle<SkeletonAnimation> m_animation;
    uint64_t m_drawn_revision = 0;
    float m_scale = 1;
    Fit m_fit = Fit::None;
    QuadBatch m_quads;
};

} // namespace engine::anim
