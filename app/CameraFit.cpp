/*
 * Interpolates the field of view linearly over the clamped aspect w / h.
 */
#include "app/CameraFit.h"

#include <algorithm>

namespace CameraFit {

float FieldOfViewFor(int w, int h)
{
    if (h <= 0)
        return cameraFieldMax;
    float a = float(w) / float(h);
    // 1080 by 1920 gives a = 0.5625, t about 0.65 and some 51 degrees.
    float t = std::clamp((widthHeightRateMin - a) / (widthHeightRateMin - widthHeightRateMax), 0.0f, 1.0f);
    return cameraFieldMax + (cameraFieldMin - cameraFieldMax) * t;
}

} // namespace CameraFit
