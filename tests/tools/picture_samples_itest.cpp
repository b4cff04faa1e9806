/*
 * Builds one very large sample picture and reads its compressed form back. The writer's statistics
 * set the scale of the test, and the reader's result shows that the picture survives the round
 * trip.
 */
#include "painting/format/PelmarSvg.h"
#include "tools/picture/SamplePictures.h"

#include <gtest/gtest.h>

using namespace tools::picture;

TEST(LargeSamplePicture, HasOverTwoThousandBlocksAndTwoHundredThousandTriangles)
{
    auto files = build_sample(*find_sample("rose_window"));
    ASSERT_TRUE(files.is_ok()) << files.error().message;
    auto const& stats = files.value().picture.stats;
    EXPECT_GE(stats.blocks, 2000);
    EXPECT_GE(stats.triangles, 200000);
    EXPECT_FALSE(files.value().picture.layout.half);
    auto head = PelmarSvg::ReadCompressed(files.value().picture.pmv, 0.01f);
    ASSERT_TRUE(head.is_ok()) << head.error().message;
    // Writer and reader count blocks independently, so a block lost or split in the file shows
    // here.
    EXPECT_EQ(head.value()->allBlockCount, stats.blocks);
    // No mesh reaches the vertex count the scene builder warns about.
    for (auto const& [name, layer] : head.value()->headsDict)
        EXPECT_LT(layer->verticesV3.size(), 65535u) << name;
}
