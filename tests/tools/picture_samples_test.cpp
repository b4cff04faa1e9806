/*
 * Builds each small sample picture, reads both its full and its reduced file back through the
 * app's reader, and checks what a player depends on: blocks with triangles, labels of positive
 * size inside their block, line work and enough colours. One parameterised test does this for each
 * listed id. A separate test looks at the set of samples itself, its unique ids and its
 * decorations.
 */
#include "painting/GroupInfo.h"
#include "painting/format/PelmarSvg.h"
#include "tools/picture/SamplePictures.h"

#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <set>

using namespace tools::picture;

namespace {

// Whether p lies in one of the block's triangles.
bool label_inside_block(SvgHeadInfo const& layer, size_t index_begin, int index_count, engine::Vec3 p)
{
    // The range covers this block's own indices, three to a triangle, and the values look up
    // points in the layer's shared vertex list.
    for (size_t i = index_begin; i < index_begin + size_t(index_count); i += 3) {
        auto a = layer.verticesV3[size_t(layer.indicesInt[i])], b = layer.verticesV3[size_t(layer.indicesInt[i + 1])],
             c = layer.verticesV3[size_t(layer.indicesInt[i + 2])];
        float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        // Each d tells on which side of one edge p lies. For the triangle (0,0), (2,0), (0,2), the
        // point (0.5,0.5) gives 1, 2, 1 and is inside, while (2,2) gives 4, -4, 4 and is outside.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // Only mixed signs mean outside. This accepts both winding directions, and a point exactly
        // on an edge counts as inside.
        if (!(neg && pos))
            return true;
    }
    return false;
}

// The parameter is a sample's id, which the test body looks up with find_sample.
class SamplePictureTest : public ::testing::TestWithParam<std::string> {};

} // namespace

// The large picture takes long to draw in a sanitised build; the integration test covers it.
INSTANTIATE_TEST_SUITE_P(Samples, SamplePictureTest,
                         ::testing::Values("tulip", "sunflower", "cat", "cottage", "mountain_lake", "lotus_mandala",
                                           "star_mandala", "koi_pond", "butterfly", "owl", "lighthouse", "sunset_photo",
                                           "seedling", "watering_can", "garden_bee", "garden_gate", "crescent_moon",
                                           "rooftop_telescope", "starry_tent"));

TEST_P(SamplePictureTest, WritesReadablePictureAndPreview)
{
    SamplePicture const* sample = find_sample(GetParam());
    // This has to stop the test, because the pointer is dereferenced on the next line.
    ASSERT_NE(sample, nullptr);
    auto files = build_sample(*sample);
    ASSERT_TRUE(files.is_ok()) << files.error().message;
    auto head = PelmarSvg::ReadCompressed(files.value().picture.pmv, 0.01f);
    ASSERT_TRUE(head.is_ok()) << head.error().message;
    auto less = PelmarSvg::ReadCompressed(files.value().picture.less, 0.01f);
    ASSERT_TRUE(less.is_ok()) << less.error().message;

    SvgHead const& h = *head.value();
    EXPECT_GE(h.allBlockCount, 30);
    // The reduced file may have simpler shapes but must keep the same number of blocks.
    EXPECT_EQ(less.value()->allBlockCount, h.allBlockCount);
    EXPECT_EQ(files.value().picture.stats.dropped_regions, 0);
    bool has_lines = false;
    std::set<std::string> colours;
    for (auto const& name : h.heads) {
        SvgHeadInfo const& layer = *h.headsDict.at(name);
        has_lines |= layer.headType == SvgHeadInfo::KindLine;
        if (!layer.isBlock())
            continue;
        // Blocks store only their index counts, with the indices back to back, so the start is a
        // running sum. Counts of 6 and 9 put the second block at 6 and the third at 15. The sum
        // restarts for each layer.
        size_t index_begin = 0;
        for (int b = 0; b < layer.allNum; ++b) {
            // Keys from different layers go into one set, so a colour used in several blocks or
            // layers counts once towards the minimum of 8.
            colours.insert(GroupInfo::ColorKey(layer.blockColor[size_t(b)]));
            EXPECT_GT(layer.blockIndices[size_t(b)], 0) << name << " block " << b;
            EXPECT_GT(layer.txtSize[size_t(b)].y, 0) << name << " block " << b;
            EXPECT_TRUE(label_inside_block(layer, index_begin, layer.blockIndices[size_t(b)], layer.txtPos[size_t(b)]))
                << name << " block " << b << " label at " << layer.txtPos[size_t(b)].x << ", "
                << layer.txtPos[size_t(b)].y;
            // This must come after the label check, which still needs the start of the current
            // block.
            index_begin += size_t(layer.blockIndices[size_t(b)]);
        }
    }
    EXPECT_TRUE(has_lines);
    EXPECT_GE(colours.size(), 8u);

    // Only this sample carries a photo; for the others the JPEG bytes must be empty.
    if (GetParam() == "sunset_photo") {
        EXPECT_TRUE(files.value().picture.layout.is_pic);
        auto photo = engine::decode_jpeg(files.value().photo_jpeg);
        ASSERT_TRUE(photo.is_ok());
        EXPECT_EQ(photo.value().width(), 1000);
        EXPECT_EQ(photo.value().height(), 750);
    } else {
        EXPECT_TRUE(files.value().photo_jpeg.empty());
    }
}

TEST(SamplePictures, SetHasWhatTheContentNeeds)
{
    auto const& list = sample_pictures();
    EXPECT_GE(list.size(), 19u);
    std::set<std::string> ids;
    for (auto const& s : list)
        EXPECT_TRUE(ids.insert(s.id).second) << s.id;
    EXPECT_TRUE(find_sample("rose_window"));
    EXPECT_FALSE(find_sample("no_such_picture"));
    // Decorations in at least one small picture.
    SampleDrawing tulip = find_sample("tulip")->draw();
    bool decorated = false;
    for (auto const& l : tulip.source.layers)
        decorated |= l.kind == LayerKind::Decoration && !l.runs.empty();
    EXPECT_TRUE(decorated);
}
