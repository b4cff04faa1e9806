// The flat preview of a picture (the list thumbnails of the sample content): a stroke thinner
// than a pixel at the preview's size stays visible along its whole length.

#include "tools/picture/PicturePreview.h"

#include <gtest/gtest.h>

using namespace tools::picture;

TEST(PicturePreview, AStrokeThinnerThanAPixelStaysVisibleAlongItsLength)
{
    // A picture 100 vertex units square shown 50 pixels wide: a unit is half a pixel. The
    // vertical strokes are 0.3 pixels wide, one between pixel centres and one across a column
    // of centres.
    PictureLayout layout;
    layout.width = 10000;
    layout.height = 10000;
    LayoutLayer line;
    line.kind = 0;
    line.color = engine::Color(0.2f, 0.2f, 0.2f, 1);
    for (float x0 : {30.2f, 60.85f}) {
        auto base = int32_t(line.vertices.size());
        line.vertices.insert(line.vertices.end(), {{x0, 5}, {x0 + 0.6f, 5}, {x0 + 0.6f, 95}, {x0, 95}});
        line.indices.insert(line.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    layout.layers.push_back(line);

    PreviewOptions look;
    look.width = 50;
    look.blocks = false;
    engine::Image image = render_preview(layout, look);
    ASSERT_EQ(image.width(), 50);
    for (int column : {15, 30}) {
        SCOPED_TRACE(column);
        for (int y = 4; y < 46; ++y) {
            int darkest = 255;
            for (int x = column - 1; x <= column + 1; ++x)
                darkest = std::min(darkest, int(image.pixel(x, y).r));
            EXPECT_LT(darkest, 230) << "row " << y;
        }
    }
}
