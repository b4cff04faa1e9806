#include "tools/picture/PicturePreview.h"

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace tools::picture {

namespace {

// Each preview pixel is the average of this many by this many samples: a stroke thinner than a
// pixel at the preview's size still covers part of the pixels it crosses and stays visible as a
// lighter line, rather than dropping out where it misses their centres.
constexpr int kSamples = 4;

// The area average of each kSamples by kSamples square of `big`.
engine::Image box_down(engine::Image const& big, int w, int h)
{
    engine::Image out(w, h);
    constexpr int n = kSamples * kSamples;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < kSamples; ++j) {
                engine::Color32 const* row = big.data() + size_t(y * kSamples + j) * size_t(big.width());
                for (int i = 0; i < kSamples; ++i) {
                    engine::Color32 c = row[x * kSamples + i];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            }
            out.set_pixel(x, y,
                          {uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n),
                           uint8_t((a + n / 2) / n)});
        }
    }
    return out;
}

} // namespace

engine::Image render_preview(PictureLayout const& layout, PreviewOptions const& options)
{
    int const out_w = std::max(1, options.width);
    int const out_h = std::max(1, int(std::lround(out_w * layout.height / std::max(layout.width, 1e-6f))));
    int const w = out_w * kSamples;
    int const h = out_h * kSamples;
    engine::Image image(w, h, options.background);
    engine::RasterTarget target{w, h, 1, image.data()};
    engine::Rasterizer rasterizer;
    rasterizer.begin(target);
    // Vertex units to pixels, origin bottom-left.
    auto transform = engine::Affine2D::scaling({float(w) / (layout.width * 0.01f), float(h) / (layout.height * 0.01f)});

    std::vector<engine::DrawVertex> vertices;
    std::vector<uint32_t> indices;
    for (int pass = 0; pass < 2; ++pass) {
        for (auto const& layer : layout.layers) {
            bool block = layer.kind == 1;
            if ((pass == 0) != block || (block && !options.blocks))
                continue;
            vertices.assign(layer.vertices.size(), {});
            for (size_t i = 0; i < layer.vertices.size(); ++i)
                vertices[i].pos = layer.vertices[i];
            // Colour per vertex run: block colours, decoration colours, or the layer colour.
            size_t v = 0;
            if (block) {
                for (auto const& b : layer.blocks)
                    for (int k = 0; k < b.vertices && v < vertices.size(); ++k)
                        vertices[v++].color = engine::Color32::from(b.color);
            } else if (layer.kind == 2) {
                for (auto const& d : layer.decorations)
                    for (int k = 0; k < d.vertices && v < vertices.size(); ++k)
                        vertices[v++].color = engine::Color32::from(d.color);
            } else {
                for (auto& vertex : vertices)
                    vertex.color = engine::Color32::from(layer.color);
            }
            indices.clear();
            for (int32_t i : layer.indices)
                indices.push_back(uint32_t(i));
            rasterizer.draw_triangles(vertices, indices, transform, {});
        }
    }
    rasterizer.flush();
    return box_down(image, out_w, out_h);
}

} // namespace tools::picture
