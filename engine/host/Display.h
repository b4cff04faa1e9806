#pragma once
// The image the current frame is rendered into, sized to the screen by the host before each
// frame. Render-phase hooks draw into it; the window presents it and the headless host saves it.

#include "engine/render/Image.h"

namespace engine {

class Display {
public:
    static Image& frame();
    // Resizes the frame to the screen; keeps the allocation when the size is unchanged.
    static void prepare(int width, int height);
};

} // namespace engine
