/*
 * Computes a canvas scale from the window size, or returns the fixed factor when a size is not
 * positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::scale_for(float screen_width, float screen_height) const
{
    if (m_mode == ScaleMode::ConstantPixelSize || m_reference.x <= 0 || m_reference.y <= 0 || screen_width <= 0
        || screen_height <= 0)
        return m_scale_factor;
    float lw = std::log2(screen_width / m_reference.x);
    float lh = std::log2(screen_height / m_reference.y);
    // Twice the reference width at equal height, match 0.5: exp2(0.5), about 1.41.
    return std::exp2(lerp(lw, lh, m_match));
}

} // namespace engine::ui
