#include "engine/core/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ThreadPool.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

DrawVertex vertex(float x, float y, Color32 color = kWhite) { return {{x, y}, {}, color}; }

// Pixel at screen position (x, y), origin bottom-left.
Color32 at(Image const& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }

void draw(RenderTarget& target, std::vector<DrawVertex> const& vertices, std::vector<uint32_t> const& indices,
          ThreadPool* pool = nullptr)
{
    Rasterizer r(pool);
    r.begin(target.raster_target());
    r.clear(kBlack);
    r.draw_triangles(vertices, indices, {}, RasterState{});
    r.flush();
}

} // namespace

TEST(Raster, CoverageAtPixelCentresAndAntialiasedEdge)
{
    // Lower-left half of a 4 x 4 target; the diagonal runs through the centres of 4 pixels.
    std::vector<DrawVertex> v = {vertex(0, 0), vertex(4, 0), vertex(0, 4)};
    std::vector<uint32_t> tri = {0, 1, 2};

    RenderTarget single(4, 4, 1);
    draw(single, v, tri);
    int covered = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Color32 p = at(single.image(), x, y);
            EXPECT_TRUE(p == kWhite || p == kBlack);
            covered += p == kWhite;
            // Centres on the diagonal belong to the neighbour across it (top-left rule).
            EXPECT_EQ(p == kWhite, x + y <= 2) << x << "," << y;
        }
    EXPECT_EQ(covered, 6);

    RenderTarget multi(4, 4, 4);
    draw(multi, v, tri);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Color32 p = at(multi.image(), x, y);
            if (x + y <= 2)
                EXPECT_EQ(p, kWhite) << x << "," << y;
            else if (x + y == 3)
                EXPECT_EQ(p, (Color32{128, 128, 128, 255})) << "two of four samples at " << x << "," << y;
            else
                EXPECT_EQ(p, kBlack) << x << "," << y;
        }
}

TEST(Raster, SharedEdgesAreCoveredExactlyOnce)
{
    // A fan of four translucent triangles around an off-grid centre, forming one quad. A pixel
    // or sample drawn twice would come out brighter; one left out would stay black.
    Color32 half{255, 255, 255, 128};
    std::vector<DrawVertex> v = {vertex(0.3f, 0.7f, half), vertex(15.6f, 0.2f, half), vertex(15.1f, 15.8f, half),
                                 vertex(0.2f, 15.4f, half), vertex(7.37f, 8.11f, half)};
    std::vector<uint32_t> fan = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    for (int samples : {1, 4}) {
        RenderTarget target(16, 16, samples);
        draw(target, v, fan);
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                EXPECT_EQ(at(target.image(), x, y), (Color32{128, 128, 128, 255}))
                    << samples << " samples at " << x << "," << y;
        for (Color32 p : target.image().pixels())
            EXPECT_LE(p.r, 128);
    }
}

TEST(Raster, WideTrianglesCoverTheSamePixelsCutToSpansAndFilled)
{
    // Wide triangles are drawn row span by row span, and opaque flat ones filled in runs: the
    // fan of SharedEdgesAreCoveredExactlyOnce at a size where that happens, translucent (every
    // pixel shaded) and opaque (filled), must cover the same pixels, each exactly once.
    auto fan = [](Color32 c) {
        return std::vector<DrawVertex>{vertex(0.3f, 0.7f, c), vertex(150.6f, 3.2f, c), vertex(147.1f, 95.8f, c),
                                       vertex(2.2f, 97.4f, c), vertex(73.37f, 41.11f, c)};
    };
    std::vector<uint32_t> triangles = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    for (int samples : {1, 4}) {
        RenderTarget shaded(152, 100, samples), filled(152, 100, samples);
        draw(shaded, fan({255, 255, 255, 128}), triangles);
        draw(filled, fan(kWhite), triangles);
        int interior = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 152; ++x) {
                Color32 s = at(shaded.image(), x, y), f = at(filled.image(), x, y);
                EXPECT_EQ(s == kBlack, f == kBlack) << samples << " samples at " << x << "," << y;
                if (f == kWhite) {
                    ++interior;
                    EXPECT_EQ(s, (Color32{128, 128, 128, 255})) << "covered once at " << x << "," << y;
                }
                EXPECT_LE(s.r, 128);
            }
        }
        EXPECT_GT(interior, 12000);
    }
}

TEST(Raster, SameImageForAnyNumberOfThreads)
{
    // Many overlapping translucent triangles across tile borders: drawing order must hold.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20.0f, 220.0f);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<DrawVertex> v;
    std::vector<uint32_t> indices;
    for (int i = 0; i < 3000; ++i) {
        Color32 c{uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng))};
        float x = pos(rng), y = pos(rng);
        for (int k = 0; k < 3; ++k) {
            indices.push_back(uint32_t(v.size()));
            v.push_back(vertex(x + pos(rng) * 0.2f, y + pos(rng) * 0.2f, c));
        }
    }
    ThreadPool one(1), four(4);
    for (int samples : {1, 4}) {
        RenderTarget a(200, 150, samples), b(200, 150, samples);
        draw(a, v, indices, &one);
        draw(b, v, indices, &four);
        EXPECT_EQ(a.image(), b.image()) << samples << " samples";
    }
}

TEST(Raster, BadIndicesAndDegenerateTrianglesDrawNothing)
{
    std::vector<DrawVertex> v = {vertex(0, 0), vertex(4, 0), vertex(0, 4)};
    RenderTarget target(4, 4);
    Log::clear();
    Log::set_quiet_errors(true);
    draw(target, v, {0, 0, 0, 0, 1, 7, 1, 1, 2});
    Log::set_quiet_errors(false);
    for (Color32 p : target.image().pixels())
        EXPECT_EQ(p, kBlack);
    EXPECT_TRUE(Log::has_error_containing("indices beyond their mesh"));
}
