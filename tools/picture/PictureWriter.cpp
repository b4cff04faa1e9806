// Picture writer.
// [SECTION] Quantising and cleaning
// [SECTION] Layer assembly
// [SECTION] Compile
// [SECTION] Preview and files

#include "tools/picture/PictureWriter.h"

#include "painting/GroupInfo.h"
#include "painting/format/Half.h"
#include "tools/picture/LabelPlacement.h"
#include "tools/picture/Stroke.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace tools::picture {

using engine::Color;
using engine::Vec2;

namespace {

// Applied once to source coordinates and stroke widths, so a 1000-unit picture spans 10 vertex
// units.
constexpr float kVertexScale = 0.01f;

// [SECTION] Quantising and cleaning -------------------------------------------------------------

float quantise(float v, bool half) { return half ? pmv::half_to_float(pmv::float_to_half(v)) : v; }
// Colours are rounded even in full-precision pictures, because encode_layout stores every colour
// as halves. Alpha is not stored and is set to 1.
Color quantise(Color c) { return {quantise(c.r, true), quantise(c.g, true), quantise(c.b, true), 1}; }

// Scales a ring to vertex units at the file's precision and drops repeated points, so the
// triangles are computed on exactly the coordinates the reader will see.
Ring clean_ring(Ring const& ring, bool half)
{
    Ring out;
    out.reserve(ring.size());
    for (Vec2 p : ring) {
        Vec2 q{quantise(p.x * kVertexScale, half), quantise(p.y * kVertexScale, half)};
        // Compared after rounding, so points that differ in the source but fall on the same stored
        // value merge into one.
        if (out.empty() || !(q == out.back()))
            out.push_back(q);
    }
    // Rings close implicitly, so a last point equal to the first is a repeat too.
    while (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    // Rounding can flatten a small ring. The empty result makes compile_picture drop the whole
    // region if this was the outline, or just the hole otherwise.
    if (out.size() < 3 || ring_area(out) <= 0)
        return {};
    return out;
}

// [SECTION] Layer assembly ----------------------------------------------------------------------

// Hands out output layers of one kind, starting a new one (with a fresh unique name) whenever
// the next piece would not fit under the vertex limit.
class LayerSplitter {
public:
    LayerSplitter(PictureLayout& layout, std::unordered_set<std::string>& names, LayerSource const& source)
        : m_layout(layout), m_names(names), m_source(source)
    {}

    // The reference points into the layout's layer list, and opening another layer may move that
    // list, so fetch it anew for each piece. A piece that fills the layer exactly to the limit
    // still fits.
    LayoutLayer& room_for(size_t vertices)
    {
        if (m_current < 0 || m_layout.layers[size_t(m_current)].vertices.size() + vertices > size_t(kMaxLayerVertices))
            open();
        return m_layout.layers[size_t(m_current)];
    }

private:
    void open()
    {
        LayoutLayer layer;
        layer.name = unique_name();
        layer.kind = uint16_t(m_source.kind);
        layer.finish_mat = m_source.finish_mat;
        layer.color = quantise(m_source.color);
        m_layout.layers.push_back(std::move(layer));
        // Kept as an index, not a pointer, because later additions can move the layers.
        m_current = int(m_layout.layers.size()) - 1;
    }

    std::string unique_name()
    {
        // Cutting the base to 40 bytes leaves room for a suffix in the 50-byte name field. A layer
        // "line" that splits gives "line", "line_2" and "line_3". The name set is shared by all
        // source layers, so a second layer called "line" moves on to the next free number.
        std::string base = m_source.name.substr(0, 40);
        for (int n = ++m_count;; ++n) {
            std::string name = n == 1 ? base : base + "_" + std::to_string(n);
            if (m_names.insert(name).second)
                return name;
        }
    }

    PictureLayout& m_layout;
    std::unordered_set<std::string>& m_names;
    LayerSource const& m_source;
    int m_current = -1;
    int m_count = 0;
};

void append_mesh(LayoutLayer& layer, TriangleMesh const& mesh)
{
    // Taken before the vertices are added: a triangle 0, 1, 2 appended after ten vertices becomes
    // 10, 11, 12.
    int32_t base = int32_t(layer.vertices.size());
    layer.vertices.insert(layer.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (uint32_t i : mesh.indices)
        layer.indices.push_back(base + int32_t(i));
}

TriangleMesh stroke_mesh(Stroke const& stroke, bool half)
{
    Ring scaled;
    scaled.reserve(stroke.points.size());
    // Only the finished mesh is rounded, not the points, so the stroke is built from unrounded
    // positions.
    for (Vec2 p : stroke.points)
        scaled.push_back(p * kVertexScale);
    TriangleMesh mesh;
    stroke_polyline(scaled, stroke.closed, stroke.width * kVertexScale, mesh);
    for (auto& v : mesh.vertices)
        v = {quantise(v.x, half), quantise(v.y, half)};
    return mesh;
}

int digits_of(int number) { return number >= 100 ? 3 : (number >= 10 ? 2 : 1); }

} // namespace

std::string colour_key(Color c) { return GroupInfo::ColorKey(c); }

// [SECTION] Compile -----------------------------------------------------------------------------

engine::Result<CompiledPicture> compile_picture(PictureSource const& source, CompileOptions options)
{
    // Written as a negated "all good" test so that NaN, which fails every comparison, is refused
    // as well. The largest finite half is 65504.
    if (!(source.width > 0 && source.height > 0 && source.width <= 60000 && source.height <= 60000))
        return engine::make_error("picture writer: the picture size must be positive and fit a half float");
    bool const half = source.precision == Precision::Half;

    std::vector<Color> palette;
    std::unordered_map<std::string, int> palette_keys;
    for (size_t i = 0; i < source.palette.size(); ++i) {
        palette.push_back(quantise(source.palette[i]));
        // Keys come from the rounded colours, so two entries that differ only before rounding are
        // refused. A failed emplace keeps the earlier entry, which is how the message finds the
        // first of the pair.
        if (!palette_keys.emplace(colour_key(palette.back()), int(i)).second)
            return engine::make_error("picture writer: palette colours "
                                      + std::to_string(palette_keys[colour_key(palette.back())] + 1) + " and "
                                      + std::to_string(i + 1) + " are the same colour");
    }

    CompiledPicture out;
    PictureLayout& layout = out.layout;
    layout.is_pic = source.is_pic;
    layout.width = source.width;
    layout.height = source.height;
    layout.half = half;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, int> groups; // colour key -> group number, as the builder counts
    float const picture_extent = std::max(source.width, source.height) * kVertexScale;
    // No label may be taller than a tenth of the shorter side: 1 vertex unit for a 1000 x 1000
    // picture.
    float const max_label = 0.1f * std::min(source.width, source.height) * kVertexScale;

    for (auto const& src : source.layers) {
        if (src.name.empty() || src.name.size() > 49)
            return engine::make_error("picture writer: layer name \"" + src.name + "\" must have 1 to 49 bytes");
        LayerSplitter splitter(layout, names, src);
        // Added for line and decoration layers too, so that preview_source can index the lists by
        // source layer number.
        out.written_regions.emplace_back();

        if (src.kind == LayerKind::Block) {
            std::vector<int> order(src.regions.size());
            std::iota(order.begin(), order.end(), 0);
            // Brings regions of one colour together and keeps source order within it: colours 1,
            // 0, 1 give the order 1, 0, 2. Sorting indices instead of regions keeps the source
            // numbers for written_regions.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return src.regions[size_t(a)].colour < src.regions[size_t(b)].colour;
            });
            for (int r : order) {
                Region const& region = src.regions[size_t(r)];
                if (region.colour < 0 || size_t(region.colour) >= palette.size())
                    return engine::make_error("picture writer: a region of layer \"" + src.name
                                              + "\" has no palette colour " + std::to_string(region.colour + 1));
                std::vector<Ring> rings;
                for (size_t k = 0; k < region.rings.size(); ++k) {
                    Ring ring = clean_ring(region.rings[k], half);
                    if (ring.empty() && k == 0)
                        break;
                    if (!ring.empty())
                        rings.push_back(std::move(ring));
                }
                TriangleMesh mesh;
                if (!rings.empty()) {
                    // The indices count through all rings as one list, so the points must be
                    // joined in the same ring order, holes after the outline.
                    mesh.indices = triangulate(rings);
                    for (auto const& ring : rings)
                        mesh.vertices.insert(mesh.vertices.end(), ring.begin(), ring.end());
                }
                // Normally a region without triangles is dropped and counted. The preview compile
                // keeps it as a block with no vertices, so that its blocks still match those of
                // the full file one for one.
                if (mesh.indices.empty()) {
                    if (!options.keep_empty_blocks) {
                        ++out.stats.dropped_regions;
                        continue;
                    }
                    mesh = {};
                }
                if (mesh.vertices.size() > size_t(kMaxLayerVertices))
                    return engine::make_error("picture writer: a region of layer \"" + src.name + "\" has more than "
                                              + std::to_string(kMaxLayerVertices) + " points");

                Color colour = palette[size_t(region.colour)];
                // The size is read before the insertion, so the first colour gets 0 and is
                // labelled 1. A known colour keeps its number. Dropped regions never get here and
                // so use up no number.
                auto [it, added] = groups.emplace(colour_key(colour), int(groups.size()));
                LabelSpot spot;
                if (!rings.empty())
                    spot = find_label_spot(rings, picture_extent * 0.0005f);
                // More digits make a wider number and so a smaller size in the same circle. An
                // empty block has radius 0 and gets size 0.
                float size = std::min(label_size_for(spot.radius, digits_of(it->second + 1)), max_label);

                LayoutLayer& layer = splitter.room_for(mesh.vertices.size());
                LayoutBlock block;
                block.label_centre = spot.centre;
                // The width grows by 0.625 of the height per digit: size 0.8 with number 12 gives
                // 1.0 by 0.8.
                block.label_size = {size * 0.625f * float(digits_of(it->second + 1)), size};
                block.color = colour;
                block.vertices = uint16_t(mesh.vertices.size());
                block.indices = int32_t(mesh.indices.size());
                layer.blocks.push_back(block);
                append_mesh(layer, mesh);
                // Block indices point into the layer's vertex list: already offset by append_mesh.
                out.written_regions.back().push_back(r);
            }
        } else if (src.kind == LayerKind::Line) {
            for (auto const& stroke : src.strokes) {
                TriangleMesh mesh = stroke_mesh(stroke, half);
                // Skipped before room_for is called, so an empty stroke cannot open a layer. Line
                // strokes need no record of their own, as they share the layer's colour.
                if (mesh.indices.empty())
                    continue;
                append_mesh(splitter.room_for(mesh.vertices.size()), mesh);
            }
        } else {
            for (auto const& run : src.runs) {
                // One run may need several records (and layers) when it is long.
                TriangleMesh pending;
                // Writes the gathered strokes as one record, whose vertices must all sit in one
                // layer. Returning early on an empty batch avoids records without vertices.
                auto flush = [&] {
                    if (pending.indices.empty())
                        return;
                    LayoutLayer& layer = splitter.room_for(pending.vertices.size());
                    layer.decorations.push_back({quantise(run.color), uint16_t(pending.vertices.size())});
                    append_mesh(layer, pending);
                    pending = {};
                };
                for (auto const& stroke : run.strokes) {
                    TriangleMesh mesh = stroke_mesh(stroke, half);
                    if (mesh.indices.empty())
                        continue;
                    // Flushing before the stroke is added keeps the batch from outgrowing a layer.
                    // The rest of the run continues in a new record of the same colour.
                    if (pending.vertices.size() + mesh.vertices.size() > size_t(kMaxLayerVertices))
                        flush();
                    // Indices are shifted twice: here to their place in the batch, then by
                    // append_mesh to their place in the layer.
                    uint32_t base = uint32_t(pending.vertices.size());
                    pending.vertices.insert(pending.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
                    for (uint32_t i : mesh.indices)
                        pending.indices.push_back(base + i);
                }
                flush();
            }
        }
    }

    // A layer needs at least one vertex; a block layer of only empty blocks gets a stray one.
    for (auto& layer : layout.layers) {
        // Arises only when empty blocks are kept. The last block claims the stray vertex so that
        // the block counts still add up to the layer's vertex count. This must come before the
        // erase below, which would otherwise remove the layer and its blocks.
        if (layer.vertices.empty() && !layer.blocks.empty()) {
            layer.vertices.push_back({0, 0});
            layer.blocks.back().vertices = 1;
        }
    }
    std::erase_if(layout.layers, [](LayoutLayer const& l) { return l.vertices.empty(); });
    // The header stores the layer count in 16 bits.
    if (layout.layers.size() > 65535)
        return engine::make_error("picture writer: too many layers");
    // stats_of sees only the finished layout and cannot know what was dropped, so that count is
    // carried across the assignment.
    int dropped = out.stats.dropped_regions;
    out.stats = stats_of(layout);
    out.stats.dropped_regions = dropped;
    return out;
}

PictureStats stats_of(PictureLayout const& layout)
{
    PictureStats s;
    // Shared by all layers, so a colour used in several blocks or layers counts once.
    std::unordered_set<std::string> colours;
    s.layers = int(layout.layers.size());
    for (auto const& l : layout.layers) {
        s.vertices += int(l.vertices.size());
        s.triangles += int(l.indices.size() / 3);
        if (l.kind == uint16_t(LayerKind::Block)) {
            s.blocks += int(l.blocks.size());
            for (auto const& b : l.blocks)
                colours.insert(colour_key(b.color));
        }
    }
    s.colours = int(colours.size());
    return s;
}

// [SECTION] Preview and files ---------------------------------------------------------------------

PictureSource preview_source(PictureSource const& source, CompiledPicture const& compiled, float tolerance)
{
    PictureSource preview = source;
    preview.precision = Precision::Half;
    for (size_t l = 0; l < preview.layers.size(); ++l) {
        LayerSource& layer = preview.layers[l];
        LayerSource const& original = source.layers[l];
        if (layer.kind == LayerKind::Block) {
            // Rebuilt from the regions that were written, in their written order. They are already
            // sorted by colour and the sort is stable, so compiling again keeps that order.
            layer.regions.clear();
            for (int r : compiled.written_regions[l]) {
                Region region = original.regions[size_t(r)];
                for (auto& ring : region.rings) {
                    Ring simpler = simplify(ring, tolerance, true);
                    // A ring that would lose half its area or more stays as it was: 100 reduced to
                    // 50 is refused, to 51 accepted. This protects small shapes from collapsing.
                    if (ring_area(simpler) > 0.5 * ring_area(ring))
                        ring = std::move(simpler);
                }
                layer.regions.push_back(std::move(region));
            }
        }
        for (auto& stroke : layer.strokes)
            stroke.points = simplify(stroke.points, tolerance, stroke.closed);
        for (auto& run : layer.runs) {
            for (auto& stroke : run.strokes)
                stroke.points = simplify(stroke.points, tolerance, stroke.closed);
        }
    }
    return preview;
}

engine::Result<PictureFiles> write_picture(PictureSource const& source)
{
    auto compiled = TRY(compile_picture(source));
    // 0.2 % of the longer side, in source units: 2 for a 1000-unit picture.
    float tolerance = std::max(source.width, source.height) * 0.002f;
    // Needs the first compile's written_regions, so the order is fixed. Keeping empty blocks
    // preserves the match with the full file even if simplifying leaves a region without
    // triangles.
    auto preview = TRY(compile_picture(preview_source(source, compiled, tolerance), {.keep_empty_blocks = true}));

    PictureFiles files;
    files.pmv = TRY(compress_picture(encode_layout(compiled.layout)));
    files.less = TRY(compress_picture(encode_layout(preview.layout)));
    files.stats = compiled.stats;
    // Moved only after the layout has been encoded above. The statistics and layout returned
    // describe the full picture, not the preview.
    files.layout = std::move(compiled.layout);
    return files;
}

} // namespace tools::picture
