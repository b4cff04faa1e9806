#include "tools/picture/PicturePreview.h"

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace tools::picture {

engine::Image render_preview(PictureLayout const& layout, PreviewOptions const& options)
{
    int const w = std::max(1, options.width);
    int const h = std::max(1, int(std::lround(w * layout.height / std::max(layout.width, 1e-6f))));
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
    return image;
}

} // namespace tools::picture
