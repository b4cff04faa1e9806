// One frame of the painting view's load: a picture of 200,000 small triangles with per-block
// vertex colours, seen through the painting camera, into a 1080 x 1920 target; a like-for-like
// case for comparing with other software renderers (a full-screen mesh of 200,000 triangles on a
// shared vertex grid whose colours vary inside every triangle); and a UI-like frame of textured
// quads through the Painter.

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace engine;

namespace {

// A 5 x 5 unit picture of quads grouped into blocks of 4 x 4 quads, one colour per block,
// four vertices per quad as the picture builder makes them (blocks share no vertices).
std::shared_ptr<Mesh> make_picture(int triangles)
{
    // Rounds down to a whole square: 200,000 triangles give sqrt(100,000) = 316.2, so 316 quads a
    // side and 316 * 316 * 2 = 199,712 triangles. The benchmark's counter therefore reports the
    // mesh's own number.
    int side = int(std::sqrt(double(triangles) / 2.0));
    std::vector<Vec3> positions;
    std::vector<Color32> colors;
    std::vector<uint32_t> indices;
    std::vector<Vec2> uvs;
    positions.reserve(size_t(side) * side * 4);
    colors.reserve(size_t(side) * side * 4);
    indices.reserve(size_t(side) * side * 6);
    // A fixed seed gives the same palette on every run, so timings compare like with like.
    std::mt19937 rng(3);
    std::vector<Color32> palette(64);
    for (auto& c : palette)
        c = {uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256), 255};
    float cell = 5.0f / float(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Integer division gives all quads of a 4 x 4 block the same index. For x = 5, y = 9
            // it is (2 * 31 + 1 * 17) % 64 = 79 % 64 = 15.
            Color32 c = palette[size_t(((y / 4) * 31 + (x / 4) * 17) % 64)];
            float x0 = -2.5f + float(x) * cell, y0 = -2.5f + float(y) * cell;
            // Taken before the four corners are appended, so it is the index of this quad's first
            // vertex.
            uint32_t base = uint32_t(positions.size());
            positions.insert(positions.end(),
                             {{x0, y0, 0}, {x0 + cell, y0, 0}, {x0, y0 + cell, 0}, {x0 + cell, y0 + cell, 0}});
            colors.insert(colors.end(), {c, c, c, c});
            float u0 = float(x) / float(side), v0 = float(y) / float(side), du = 1.0f / float(side);
            uvs.insert(uvs.end(), {{u0, v0}, {u0 + du, v0}, {u0, v0 + du}, {u0 + du, v0 + du}});
            // The two triangles share the diagonal from base to base + 3 and have the same
            // winding. Corners run left to right, lower row first.
            indices.insert(indices.end(), {base, base + 3, base + 1, base + 3, base, base + 2});
        }
    }
    auto mesh = Mesh::create();
    mesh->set_vertices(std::move(positions));
    mesh->set_colors(std::move(colors));
    mesh->set_uv(std::move(uvs));
    mesh->set_triangles(std::move(indices));
    return mesh;
}

// The camera stands 10 units in front of the picture, which lies at z = 0, well between the near
// and far planes. The pixel size has to match the render targets below, or the picture would be
// stretched.
CameraView painting_camera()
{
    CameraView view;
    view.position = {0, -0.9f, -10};
    view.field_of_view = 51.01f;
    view.near_plane = 0.3f;
    view.far_plane = 100;
    view.pixel_width = 1080;
    view.pixel_height = 1920;
    return view;
}

void BM_PaintingFrame(benchmark::State& state)
{
    // The sample count comes from the Arg values at the registration, so this body runs once with
    // 1 sample and once with 4.
    int samples = int(state.range(0));
    auto mesh = make_picture(200000);
    RenderTarget target(1080, 1920, samples);
    Mat4 mvp = painting_camera().view_projection();
    // The rasterizer, target and mesh live across frames, so the loop measures repeated frames and
    // not their creation.
    Rasterizer rasterizer;
    RasterState flat;
    for (auto _ : state) {
        rasterizer.begin(target.raster_target());
        rasterizer.clear({242, 242, 242, 255});
        rasterizer.draw_mesh(*mesh, mvp, flat);
        // The image is looked at only after flush, which closes the begin, clear and draw sequence
        // of the frame.
        rasterizer.flush();
        benchmark::DoNotOptimize(target.image().data());
    }
    state.counters["triangles"] = double(mesh->index_count() / 3);
    state.counters["threads"] = ThreadPool::shared().thread_count();
    // Taken from the last frame only. The frames are identical, so one stands for the rest.
    state.counters["tiles_drawn"] = double(rasterizer.last_stats().bin_entries);
}
// Wall time is used because the work is spread over threads; the main thread's CPU time would
// leave out what the workers do.
BENCHMARK(BM_PaintingFrame)->Arg(1)->Arg(4)->ArgName("samples")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture as a photo picture: every block multiplies a 1024 x 1024 underlay.
void BM_PhotoPaintingFrame(benchmark::State& state)
{
    int samples = int(state.range(0));
    auto mesh = make_picture(200000);
    RenderTarget target(1080, 1920, samples);
    Mat4 mvp = painting_camera().view_projection();
    // A gradient that stays in byte range: x and y reach 1023 / 4 = 255 and the sum reaches 2046 /
    // 8 = 255, so no channel wraps.
    Image photo(1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            photo.set_pixel(x, y, {uint8_t(x / 4), uint8_t(y / 4), uint8_t((x + y) / 8), 255});
    auto underlay = Texture::from_image(std::move(photo));
    Material material(ShaderKind::VertexColorUnderlay);
    material.set_texture(material_property::Emission, underlay);
    // Derived from the material once, outside the loop, so the frames time drawing and not the
    // translation of the material.
    RasterState state_for_photo = raster_state_for(material);
    Rasterizer rasterizer;
    for (auto _ : state) {
        rasterizer.begin(target.raster_target());
        rasterizer.clear({242, 242, 242, 255});
        rasterizer.draw_mesh(*mesh, mvp, state_for_photo);
        rasterizer.flush();
        benchmark::DoNotOptimize(target.image().data());
    }
}
BENCHMARK(BM_PhotoPaintingFrame)->Arg(1)->Arg(4)->ArgName("samples")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintingFrameOneThread(benchmark::State& state)
{
    auto mesh = make_picture(200000);
    RenderTarget target(1080, 1920, 1);
    Mat4 mvp = painting_camera().view_projection();
    // Declared before the rasterizer that takes its address, so the pool is destroyed after it.
    // The target has one sample, so the result compares with the samples:1 run of
    // BM_PaintingFrame.
    ThreadPool pool(1);
    Rasterizer rasterizer(&pool);
    for (auto _ : state) {
        rasterizer.begin(target.raster_target());
        rasterizer.clear({242, 242, 242, 255});
        rasterizer.draw_mesh(*mesh, mvp, RasterState{});
        rasterizer.flush();
        benchmark::DoNotOptimize(target.image().data());
    }
}
BENCHMARK(BM_PaintingFrameOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// 250 x 400 quads of two triangles over the whole 1080 x 1920 target, in clip space, on a shared
// grid of vertices, each vertex its own colour.
std::shared_ptr<Mesh> make_gouraud_screen()
{
    // 250 * 400 quads make exactly 200,000 triangles on 251 * 401 = 100,651 vertices.
    constexpr int kColumns = 250, kRows = 400;
    std::vector<Vec3> positions;
    std::vector<Color32> colors;
    std::vector<uint32_t> indices;
    positions.reserve(size_t(kColumns + 1) * (kRows + 1));
    colors.reserve(positions.capacity());
    indices.reserve(size_t(kColumns) * kRows * 6);
    std::mt19937 rng(11);
    // Both loops include the upper bound, since a row of 250 quads needs 251 vertices.
    for (int y = 0; y <= kRows; ++y) {
        for (int x = 0; x <= kColumns; ++x) {
            // Maps the grid onto -1 to 1: column 0 gives -1, column 125 gives 0 and column 250
            // gives 1.
            positions.push_back({-1.0f + 2.0f * float(x) / kColumns, -1.0f + 2.0f * float(y) / kRows, 0});
            colors.push_back({uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256), 255});
        }
    }
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            // Rows are 251 vertices long. The quad at x = 3, y = 2 has a = 2 * 251 + 3 = 505, b =
            // 506, c = 756 and d = 757.
            uint32_t a = uint32_t(y * (kColumns + 1) + x), b = a + 1, c = a + kColumns + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
    auto mesh = Mesh::create();
    mesh->set_vertices(std::move(positions));
    mesh->set_colors(std::move(colors));
    mesh->set_triangles(std::move(indices));
    return mesh;
}

void BM_GouraudScreen(benchmark::State& state)
{
    int samples = int(state.range(0));
    auto mesh = make_gouraud_screen();
    RenderTarget target(1080, 1920, samples);
    Rasterizer rasterizer;
    for (auto _ : state) {
        rasterizer.begin(target.raster_target());
        rasterizer.clear({0, 0, 0, 255});
        // The vertices are already in clip space, so the identity matrix leaves them where they
        // are.
        rasterizer.draw_mesh(*mesh, Mat4::identity(), RasterState{});
        rasterizer.flush();
        benchmark::DoNotOptimize(target.image().data());
    }
    state.counters["triangles"] = double(mesh->index_count() / 3);
    state.counters["threads"] = ThreadPool::shared().thread_count();
}
BENCHMARK(BM_GouraudScreen)->Arg(1)->Arg(4)->ArgName("samples")->Unit(benchmark::kMillisecond)->UseRealTime();

// 3,000 glyph-sized textured quads and a few panels, as a busy UI screen.
void BM_UiFrame(benchmark::State& state)
{
    Image display(1080, 1920, {255, 255, 255, 255});
    auto glyphs = Texture::create(256, 256, {255, 255, 255, 200});
    // Filled once before the loop, so the benchmark times painting the list and not recording it.
    DrawList list;
    std::mt19937 rng(5);
    // The random ranges keep shapes on the target: a panel ends at most at 899 + 180 = 1079 across
    // and 1699 + 220 = 1919 down, and glyph quads stay inside too.
    for (int i = 0; i < 20; ++i)
        list.add_rect_filled({float(rng() % 900), float(rng() % 1700), 180, 220}, {240, 120, 80, 255});
    for (int i = 0; i < 3000; ++i) {
        float x = float(rng() % 1040), y = float(rng() % 1880);
        list.add_quad(glyphs, {x, y, 28, 40}, {0.1f, 0.1f, 0.1f, 0.15f}, {50, 50, 50, 255});
    }
    for (auto _ : state) {
        // A new Painter is made for each frame, so its construction and destruction are part of
        // the time.
        Painter painter(display);
        painter.draw(list);
    }
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
