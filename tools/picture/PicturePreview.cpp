/*
 * Rasterises the layout's triangles in two passes, block layers first and the other kinds over
 * them, so line art stays visible whatever the layer order. The layout holds no colour per vertex,
 * so colours are spread from the records' vertex counts before each layer is drawn. The large
 * drawing is then averaged down to the requested size.
 */
#include "tools/picture/PicturePreview.h"

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace tools::picture {

engine::Image render_preview(PictureLayout const& layout, PreviewOptions const& options)
{
    int const out_w = std::max(1, options.width);
    // A 1000 x 500 picture at width 512 gets height 256. The lower limits prevent an empty image
    // and a division by a zero width.
    int const out_h = std::max(1, int(std::lround(out_w * layout.height / std::max(layout.width, 1e-6f))));
    // Drawn three times as large and averaged down: lines about a pixel wide at the list
    // pictures' size would otherwise break up into dashes.
    int const ss = out_w * 3 <= 4096 ? 3 : 1;
    int const w = out_w * ss, h = out_h * ss;
    engine::Image image(w, h, options.background);
    engine::RasterTarget target{w, h, 1, image.data()};
    engine::Rasterizer rasterizer;
    rasterizer.begin(target);
    // Vertex units to pixels, origin bottom-left.
    auto transform = engine::Affine2D::scaling({float(w) / (layout.width * 0.01f), float(h) / (layout.height * 0.01f)});

    std::vector<engine::DrawVertex> vertices;
    std::vector<uint32_t> indices;
    // With blocks switched off, the first pass draws nothing and the second is unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto const& layer : layout.layers) {
            bool block = layer.kind == 1;
            if ((pass == 0) != block || (block && !options.blocks))
                continue;
            // Resets every entry, so colours from the previous layer cannot carry over into this
            // one.
            vertices.assign(layer.vertices.size(), {});
            for (size_t i = 0; i < layer.vertices.size(); ++i)
                vertices[i].pos = layer.vertices[i];
            // Colour per vertex run: block colours, decoration colours, or the layer colour.
            size_t v = 0;
            // v runs on across the records: counts of 4 and 3 colour vertices 0 to 3 and 4 to 6.
            // The check against the list size stops records that claim too many vertices from
            // writing past its end.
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
    // The pixels of image are read or returned from here on, so drawing must be finished first.
    rasterizer.flush();
    if (ss == 1)
        return image;
    engine::Image out(out_w, out_h, options.background);
    for (int y = 0; y < out_h; ++y) {
        for (int x = 0; x < out_w; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < ss; ++dy) {
                engine::Color32 const* src = image.row(y * ss + dy) + x * ss;
                for (int dx = 0; dx < ss; ++dx) {
                    sum[0] += src[dx].r;
                    sum[1] += src[dx].g;
                    sum[2] += src[dx].b;
                    sum[3] += src[dx].a;
                }
            }
            uint32_t const n = uint32_t(ss * ss);
            // Adding n / 2 rounds to nearest instead of down: nine samples summing to 1004 give
            // 1008 / 9 = 112, where plain division gives 111.
            out.row(y)[x] = {uint8_t((sum[0] + n / 2) / n), uint8_t((sum[1] + n / 2) / n),
                             uint8_t((sum[2] + n / 2) / n), uint8_t((sum[3] + n / 2) / n)};
        }
    }
    return out;
}

} // namespace tools::picture
