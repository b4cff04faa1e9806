#include "painting/format/PelmarSvg.h"
#include "tools/picture/FixturePictures.h"
#include "tools/picture/LabelPlacement.h"
#include "tools/picture/PictureWriter.h"
#include "tools/picture/RegionCanvas.h"
#include "tools/picture/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tools::picture;
using engine::Color;
using engine::Vec2;

namespace {

std::shared_ptr<SvgHead> read_back(engine::Bytes const& pmv)
{
    auto head = PelmarSvg::ReadCompressed(pmv, 0.01f);
    EXPECT_TRUE(head.is_ok()) << (head.is_ok() ? "" : head.error().message);
    return head.is_ok() ? head.value() : nullptr;
}

double block_area(SvgHeadInfo const& layer, int block)
{
    size_t vbegin = 0, ibegin = 0;
    for (int i = 0; i < block; ++i) {
        vbegin += size_t(layer.blockVertices[size_t(i)]);
        ibegin += size_t(layer.blockIndices[size_t(i)]);
    }
    double sum = 0;
    for (size_t i = ibegin; i < ibegin + size_t(layer.blockIndices[size_t(block)]); i += 3) {
        auto a = layer.verticesV3[size_t(layer.indicesInt[i])], b = layer.verticesV3[size_t(layer.indicesInt[i + 1])],
             c = layer.verticesV3[size_t(layer.indicesInt[i + 2])];
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    (void)vbegin;
    return sum;
}

} // namespace

TEST(PictureWriter, RoundTripsThroughTheReader)
{
    for (Precision precision : {Precision::Half, Precision::Full}) {
        SCOPED_TRACE(precision == Precision::Half ? "half" : "full");
        PictureSource source = fixtures::three_squares();
        source.precision = precision;
        auto files = write_picture(source);
        ASSERT_TRUE(files.is_ok()) << files.error().message;
        auto head = read_back(files.value().pmv);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->heads, (std::vector<std::string>{"blocks", "lines", "deco"}));
        EXPECT_EQ(head->svgSize, Vec2(1000, 1000));

        auto const& blocks = *head->layer("blocks");
        ASSERT_EQ(blocks.allNum, 3);
        // Written in palette order: both red squares first, then the blue one with its hole.
        EXPECT_EQ(blocks.blockColor[0], blocks.blockColor[1]);
        EXPECT_NE(blocks.blockColor[1], blocks.blockColor[2]);
        EXPECT_NEAR(block_area(blocks, 0), 4, 1e-3); // 2 x 2 vertex units
        EXPECT_NEAR(block_area(blocks, 2), 9 - 1, 1e-3);
        // Label centres: the middle of each square, and in the frame around the hole.
        EXPECT_NEAR(blocks.txtPos[0].x, 2, 0.02);
        EXPECT_NEAR(blocks.txtPos[0].y, 2, 0.02);
        EXPECT_NEAR(blocks.txtPos[1].y, 7, 0.02);
        float frame = std::min({std::abs(blocks.txtPos[2].x - 4), std::abs(blocks.txtPos[2].x - 7),
                                std::abs(blocks.txtPos[2].y - 1), std::abs(blocks.txtPos[2].y - 4)});
        EXPECT_NEAR(frame, 2 - std::sqrt(2.0f), 0.01); // in a corner of the 1-unit frame
        // The taller square has the same inscribed circle as the small one: same label size,
        // capped at a tenth of the picture (1 vertex unit).
        EXPECT_NEAR(blocks.txtSize[0].y, blocks.txtSize[1].y, 0.01);
        EXPECT_NEAR(blocks.txtSize[0].y, std::min(label_size_for(1, 1), 1.0f), 0.01);
        EXPECT_NEAR(blocks.txtSize[2].y, std::min(label_size_for(2 - std::sqrt(2.0f), 1), 1.0f), 0.02);

        auto const& deco = *head->layer("deco");
        EXPECT_EQ(deco.decorationLineColor.size(), 2u);
        EXPECT_FALSE(head->layer("lines")->indicesInt.empty());
    }
}

TEST(PictureWriter, PreviewKeepsBlockNumbering)
{
    PictureSource source = fixtures::three_squares();
    // Add a round block so simplification changes something.
    source.layers[0].regions.push_back({{shapes::circle({800, 800}, 120, 200)}, 1});
    auto files = write_picture(source);
    ASSERT_TRUE(files.is_ok());
    auto full = read_back(files.value().pmv);
    auto less = read_back(files.value().less);
    ASSERT_TRUE(full && less);
    EXPECT_EQ(less->allBlockCount, full->allBlockCount);
    EXPECT_EQ(less->layer("blocks")->blockColor, full->layer("blocks")->blockColor);
    EXPECT_LT(less->layer("blocks")->verticesV3.size(), full->layer("blocks")->verticesV3.size());
}

TEST(PictureWriter, SplitsLayersAtTheVertexLimit)
{
    // 20,000 squares of 4 points: 80,000 vertices, more than one mesh may hold.
    auto compiled = compile_picture(fixtures::grid_of_squares(20000, 12));
    ASSERT_TRUE(compiled.is_ok()) << compiled.error().message;
    auto const& layers = compiled.value().layout.layers;
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].name, "grid");
    EXPECT_EQ(layers[1].name, "grid_2");
    EXPECT_LE(layers[0].vertices.size(), size_t(kMaxLayerVertices));
    EXPECT_EQ(compiled.value().stats.blocks, 20000);
    EXPECT_EQ(compiled.value().stats.colours, 12);
    auto head = PelmarSvg::ReadHead(encode_layout(compiled.value().layout), 0.01f);
    ASSERT_TRUE(head.is_ok()) << head.error().message;
    EXPECT_EQ(head.value()->allBlockCount, 20000);
}

TEST(PictureWriter, RefusesBadDescriptions)
{
    PictureSource same_colours = fixtures::three_squares();
    same_colours.palette[1] =
        Color(same_colours.palette[0].r + 0.0004f, same_colours.palette[0].g, same_colours.palette[0].b);
    auto r = compile_picture(same_colours);
    ASSERT_TRUE(r.is_error());
    EXPECT_EQ(r.error().message, "picture writer: palette colours 1 and 2 are the same colour");

    PictureSource no_colour = fixtures::three_squares();
    no_colour.layers[0].regions[0].colour = 7;
    EXPECT_TRUE(compile_picture(no_colour).is_error());

    PictureSource long_name = fixtures::three_squares();
    long_name.layers[1].name = std::string(50, 'x');
    EXPECT_TRUE(compile_picture(long_name).is_error());

    // A region too thin to survive half precision is dropped, not written empty.
    PictureSource sliver = fixtures::three_squares();
    sliver.layers[0].regions.push_back({{{{10, 10}, {900, 10}, {500, 10.0001f}}}, 0});
    auto compiled = compile_picture(sliver);
    ASSERT_TRUE(compiled.is_ok());
    EXPECT_EQ(compiled.value().stats.blocks, 3);
    EXPECT_EQ(compiled.value().stats.dropped_regions, 1);
}

TEST(RegionCanvas, TracesVisiblePiecesAsBlocks)
{
    // Background, a disc, and a bar across the disc that cuts it in two.
    RegionCanvas canvas(1000, 1000, 400, 0);
    canvas.fill(shapes::circle({500, 500}, 300), 1);
    canvas.fill(shapes::rect({0, 450}, {1000, 550}), 2);
    TracedPicture traced = canvas.trace({});

    std::multiset<int> colours;
    for (auto const& r : traced.regions)
        colours.insert(r.colour);
    // The background splits into an upper and a lower part too.
    EXPECT_EQ(colours, (std::multiset<int>{0, 0, 1, 1, 2}));
    double disc = 0;
    for (auto const& r : traced.regions) {
        if (r.colour == 1)
            disc += ring_area(r.rings[0]);
    }
    double expected = engine::kPi * 300 * 300 - 2 * (300 * 100 * 0.98); // disc minus the bar's part
    EXPECT_NEAR(disc, expected, expected * 0.03);
    EXPECT_FALSE(traced.outlines.empty());

    // A ring with a hole: one block with two rings.
    RegionCanvas donut(1000, 1000, 300, 0);
    int outer = donut.fill(shapes::circle({500, 500}, 400), 1);
    donut.fill(shapes::circle({500, 500}, 150), 0);
    (void)outer;
    auto d = donut.trace({});
    int with_hole = 0;
    for (auto const& r : d.regions)
        with_hole += r.colour == 1 && r.rings.size() == 2;
    EXPECT_EQ(with_hole, 1);
}
