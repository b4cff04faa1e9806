#pragma once
// The scene layers of a built picture. "neon" holds the back quad and the layer meshes;
// "neonBlock" (13) the labels and the pieces of the selected colour, which taps test;
// "neonOther" (14) the other pieces, which long presses test. The painting camera renders all
// three.

#include <cstdint>
#include <string_view>

namespace PaintLayers {

inline constexpr int Neon = 12;
inline constexpr int NeonBlock = 13;
inline constexpr int NeonOther = 14;

// The layer of a name, -1 for a name the scene does not have.
inline int NameToLayer(std::string_view name)
{
    if (name == "neon")
        return Neon;
    if (name == "neonBlock")
        return NeonBlock;
    if (name == "neonOther")
        return NeonOther;
    return -1;
}

inline constexpr uint32_t PaintingCameraMask = (1u << Neon) | (1u << NeonBlock) | (1u << NeonOther);

} // namespace PaintLayers
