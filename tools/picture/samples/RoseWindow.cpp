// A stained-glass rose window: a round window of petals, arcades, lancets and rings of small
// panes set in a mosaic of leaded glass shards. The large sample: over 2,000 blocks and
// 200,000 triangles, written with full-precision vertices.

#include "tools/picture/SamplePictures.h"
#include "tools/picture/Sketch.h"

#include <cmath>

namespace tools::picture {

using namespace shapes;

namespace {

// Glass colours in an order that keeps neighbours apart.
enum {
    Stone,
    Ruby,
    Rose,
    Amber,
    Gold,
    Emerald,
    Mint,
    Sapphire,
    Sky,
    Violet,
    Lilac,
    Teal,
    Aqua,
    Pearl,
    Orange,
    Wine,
    Navy
};

// Shards: a jittered grid of seeds, the domain bent by noise so the cells curve like cut glass.
struct Shards {
    float spacing;
    int cols, rows;
    std::vector<Vec2> seeds;

    Shards(float size, float spacing_, uint32_t seed) : spacing(spacing_)
    {
        cols = rows = int(std::ceil(size / spacing));
        Random rnd(seed);
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i)
                seeds.push_back({(float(i) + rnd.uniform(0.15f, 0.85f)) * spacing,
                                 (float(j) + rnd.uniform(0.15f, 0.85f)) * spacing});
        }
    }

    int cell_at(Vec2 p) const
    {
        Vec2 q =
            p + Vec2{fractal_noise(p * 0.01f, 5, 3) - 0.5f, fractal_noise(p * 0.01f, 9, 3) - 0.5f} * (spacing * 0.9f);
        int ci = int(std::floor(q.x / spacing)), cj = int(std::floor(q.y / spacing));
        int best = -1;
        float best_d = 1e30f;
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                int i = ci + di, j = cj + dj;
                if (i < 0 || j < 0 || i >= cols || j >= rows)
                    continue;
                float d = (seeds[size_t(j * cols + i)] - q).sqr_length();
                if (d < best_d) {
                    best_d = d;
                    best = j * cols + i;
                }
            }
        }
        return best;
    }
};

} // namespace

SampleDrawing draw_rose_window()
{
    Sketch s(1000, 1000, 3072,
             {"5a5262", "c8324b", "e8708a", "f2a93b", "f7d05e", "2f9e6e", "7fd1a8", "2f5fb3", "6fa8e8", "7b4fb0",
              "b79be0", "1f8f9a", "78d0d6", "f4f0e6", "e8743b", "8e2145", "263a78"});
    s.precision = Precision::Full;
    s.trace.line_width = 4.2f;
    s.trace.tolerance_px = 0.25f;
    s.trace.min_area_px = 60;
    s.line_colour = hex_colour("2b2730");

    Vec2 const c{500, 500};
    auto at = [&](float r, float deg) {
        return c + Vec2{std::cos(deg * engine::kDeg2Rad), std::sin(deg * engine::kDeg2Rad)} * r;
    };

    // The mosaic of shards around the window, in cool and warm bands by distance.
    Shards shards(1000, 13.5f, 77);
    int const cell_count = int(shards.seeds.size());
    s.canvas.fill_cells(
        {0, 0}, {1000, 1000}, cell_count, [&](Vec2 p) { return (p - c).length() > 478 ? shards.cell_at(p) : -1; },
        [&](int k) {
            Random rnd(uint32_t(k) * 31 + 3);
            Vec2 seed = shards.seeds[size_t(k)];
            bool corner = (seed - c).length() > 570;
            int const cool[] = {Sapphire, Sky, Navy, Teal, Aqua, Violet, Lilac};
            int const warm[] = {Ruby, Rose, Amber, Gold, Orange, Wine, Pearl};
            return corner ? warm[rnd.below(7)] : cool[rnd.below(7)];
        });

    // The window: rings from the outside in, each drawn over the last.
    s.fill(circle(c, 478, 360), Stone);
    s.fill(circle(c, 466, 360), Navy);
    for (int i = 0; i < 96; ++i)
        s.fill(ring_sector(c, 430, 462, i * 3.75f + 0.4f, (i + 1) * 3.75f - 0.4f, 8), i % 2 ? Sky : Sapphire);
    for (int i = 0; i < 48; ++i)
        s.fill(circle(at(446, i * 7.5f + 1.875f), 7.5f, 24), Gold);
    s.fill(circle(c, 428, 360), Wine);
    for (int i = 0; i < 48; ++i)
        s.fill(ring_sector(c, 404, 424, i * 7.5f + 0.6f, (i + 1) * 7.5f - 0.6f, 10), i % 2 ? Amber : Gold);

    // Lancets: 24 pointed arches with a round pane at the top and a split body.
    s.fill(circle(c, 400, 360), Stone);
    for (int i = 0; i < 48; ++i) {
        float a = i * 7.5f + 3.75f;
        s.fill(ring_sector(c, 304, 348, a - 3.2f, a + 3.2f, 8), i % 2 ? Sapphire : Navy);
        s.fill(ring_sector(c, 352, 396, a - 3.2f, a + 3.2f, 8), i % 2 ? Teal : Sapphire);
    }
    for (int i = 0; i < 24; ++i) {
        float a = i * 15.0f;
        float half = 5.6f;
        // A pointed arch: the foot on the inner ring, the sides closing to a point outwards.
        Ring outline;
        for (int k = 0; k <= 12; ++k)
            outline.push_back(at(300, a - half + 2 * half * k / 12.0f));
        for (int k = 0; k <= 16; ++k) {
            float t = float(k) / 16.0f;
            outline.push_back(at(300 + 60 * t + 38 * std::sin(t * engine::kPi / 2) * t, a + half * (1 - t * t)));
        }
        for (int k = 16; k >= 0; --k) {
            float t = float(k) / 16.0f;
            outline.push_back(at(300 + 60 * t + 38 * std::sin(t * engine::kPi / 2) * t, a - half * (1 - t * t)));
        }
        int body = s.fill(outline, i % 2 ? Ruby : Violet);
        s.fill_over(ring_sector(c, 300, 392, a - 0.4f, a + half + 0.4f, 12), i % 2 ? Rose : Lilac, body);
        s.fill(circle(at(350, a), 11, 32), i % 2 ? Gold : Aqua);
    }

    // The inner rosette.
    s.fill(circle(c, 298, 360), Navy);
    for (int i = 0; i < 64; ++i)
        s.fill(ring_sector(c, 255, 292, i * 5.625f + 0.5f, (i + 1) * 5.625f - 0.5f, 8), i % 4 < 2 ? Teal : Aqua);
    s.fill(circle(c, 250, 360), Stone);
    for (int i = 0; i < 32; ++i)
        s.fill(ring_sector(c, 132, 222, i * 11.25f + 0.8f, (i + 1) * 11.25f - 0.8f, 10), i % 2 ? Navy : Sapphire);
    for (int i = 0; i < 32; ++i)
        s.fill(circle(at(236, i * 11.25f), 11, 28), i % 2 ? Pearl : Gold);
    for (int i = 0; i < 16; ++i)
        s.fill(petal(at(120, i * 22.5f), at(226, i * 22.5f), 52), i % 2 ? Emerald : Mint);
    for (int i = 0; i < 16; ++i)
        s.fill(petal(at(140, i * 22.5f + 11.25f), at(205, i * 22.5f + 11.25f), 24), Gold);
    s.fill(circle(c, 128, 240), Wine);
    for (int i = 0; i < 16; ++i)
        s.fill(ring_sector(c, 108, 124, i * 22.5f + 1, (i + 1) * 22.5f - 1, 10), i % 2 ? Sapphire : Sky);
    for (int i = 0; i < 8; ++i)
        s.fill(petal(at(30, i * 45.0f), at(104, i * 45.0f), 58), i % 2 ? Ruby : Rose);
    for (int i = 0; i < 8; ++i)
        s.fill(circle(at(70, i * 45.0f + 22.5f), 8, 24), Amber);
    s.fill(circle(c, 34, 120), Gold);
    s.fill(star(c, 26, 12, 8, 0), Orange);
    return {s.finish(), std::nullopt};
}

} // namespace tools::picture
