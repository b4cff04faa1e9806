#pragma once
// The main camera's fit to the screen: its vertical field of view follows the screen's aspect,
// from cameraFieldMax on a 4:3 screen (widthHeightRateMin) to cameraFieldMin on a tall phone
// (widthHeightRateMax), so the picture fills the width on both.

namespace CameraFit {

inline constexpr float widthHeightRateMin = 0.75f;
inline constexpr float widthHeightRateMax = 0.46182266f;
inline constexpr float cameraFieldMin = 58.0f;
inline constexpr float cameraFieldMax = 38.0f;

// The field of view in degrees for a screen of w by h pixels.
float FieldOfViewFor(int w, int h);

} // namespace CameraFit
