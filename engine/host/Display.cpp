/*
 * Keeps one image for the whole process, created at the first frame() call and resized only when
 * the requested size differs.
 */
#include "engine/host/Display.h"

namespace engine {

Image& Display::frame()
{
    static Image s_frame;
    return s_frame;
}

void Display::prepare(int width, int height)
{
    Image& f = frame();
    if (f.width() != width || f.height() != height)
        f.resize(width, height);
}

} // namespace engine
