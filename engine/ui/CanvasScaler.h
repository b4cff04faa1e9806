#pragma once
// CanvasScaler: how many window pixels one canvas unit covers. With ScaleWithScreenSize the
// canvas keeps a reference resolution (1080x1920 for this app) and blends, in log space, between
// matching the window's width (match 0) and its height (match 1), as the engine's usual scaler
// does; ConstantPixelSize uses a fixed scale factor.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode scale_mode() const { return m_mode; }
    void set_scale_mode(ScaleMode mode) { m_mode = mode; }
    Vec2 reference_resolution() const { return m_reference; }
    void set_reference_resolution(Vec2 r) { m_reference = r; }
    float match_width_or_height() const { return m_match; }
    void set_match_width_or_height(float m) { m_match = clamp01(m); }
    float scale_factor() const { return m_scale_factor; }
    void set_scale_factor(float s) { m_scale_factor = s > 0 ? s : 1; }

    // The scale for a window of this size.
    float scale_for(float screen_width, float screen_height) const;

private:
    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_reference{1080, 1920};
    float m_match = 0;
    float m_scale_factor = 1;
};

} // namespace engine::ui
