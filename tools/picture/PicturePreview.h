#pragma once
// Renders a picture layout flat, as finished: every block in its colour, then the line and
// decoration layers, on a background. For checking sample pictures by eye and for the
// finished thumbnails of the sample content. Rows top first, the picture filling the image.

#include "tools/picture/PictureLayout.h"

#include "engine/render/Image.h"

namespace tools::picture {

struct PreviewOptions {
    int width = 512; // the height follows the picture's aspect
    engine::Color32 background{255, 255, 255, 255};
    bool blocks = true; // false: line art only, as an unpainted picture shows
};

engine::Image render_preview(PictureLayout const& layout, PreviewOptions const& options = {});

} // namespace tools::picture
