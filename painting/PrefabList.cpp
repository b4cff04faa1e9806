// PrefabList and the app's scene data.
// [SECTION] Templates
// [SECTION] Digit glyphs
// [SECTION] Scene data

#include "painting/PrefabList.h"

#include "painting/PaintLayers.h"

#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Material;
using engine::ShaderKind;
using engine::Vec2;
namespace prop = engine::material_property;

// Filled by start and not by CreateInScene, whose caller gets the list as the return value.
engine::Handle<PrefabList> PrefabList::inst;

// [SECTION] Templates ---------------------------------------------------------------------------

engine::GameObject* PrefabTemplate::Instantiate(engine::GameObject* parent) const
{
    engine::GameObject* object = engine::GameObject::create(name, parent);
    object->set_layer(layer);
    // A template without a mesh, such as meshBox or flyStar, gives a bare object with only its
    // name and layer.
    if (mesh) {
        object->add_component<engine::MeshFilter>()->set_mesh(mesh);
        // The mesh is shared but the material is cloned, so changing a property on one object
        // leaves the template and its other objects as they were.
        object->add_component<engine::MeshRenderer>()->set_material(material ? material->clone() : Material::create());
    }
    return object;
}

void PrefabList::start() { inst = this; }

void PrefabList::on_destroy()
{
    // Only the registered list clears the handle; destroying another one must not unregister it.
    if (inst.get() == this)
        inst = nullptr;
}

// [SECTION] Digit glyphs ------------------------------------------------------------------------

namespace {

using Polyline = std::vector<Vec2>;

// Angles count anticlockwise from the right, and a to_deg below from_deg runs clockwise. The line
// has steps + 1 points, so a full turn ends on its first point and closes.
Polyline arc(Vec2 centre, Vec2 radii, float from_deg, float to_deg, int steps = 24)
{
    Polyline line;
    for (int i = 0; i <= steps; ++i) {
        float a = (from_deg + (to_deg - from_deg) * float(i) / float(steps)) * engine::kDeg2Rad;
        line.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
    return line;
}

// Strokes of each digit in its glyph box, (0, 0) bottom left to (1, 1) top right.
std::vector<Polyline> digit_strokes(int d)
{
    switch (d) {
    case 0:
        return {arc({0.5f, 0.5f}, {0.5f, 0.5f}, 0, 360, 48)};
    case 1:
        return {{{0.62f, 0}, {0.62f, 1}, {0.0f, 0.72f}}};
    case 2: {
        Polyline p = arc({0.5f, 0.72f}, {0.5f, 0.28f}, 165, -35, 28);
        // Joined to the end of the arc, these two points add the slanting stroke and the base.
        p.push_back({0, 0});
        p.push_back({1, 0});
        return {p};
    }
    case 3:
        return {arc({0.48f, 0.76f}, {0.46f, 0.24f}, 155, -90, 28), arc({0.5f, 0.27f}, {0.5f, 0.27f}, 90, -155, 28)};
    case 4:
        return {{{0.78f, 0}, {0.78f, 1}, {0, 0.3f}, {1, 0.3f}}};
    case 5: {
        Polyline p{{0.95f, 1}, {0.1f, 1}, {0.04f, 0.56f}};
        Polyline bowl = arc({0.5f, 0.33f}, {0.5f, 0.33f}, 135, -150, 32);
        p.insert(p.end(), bowl.begin(), bowl.end());
        return {p};
    }
    case 6:
        // The second arc starts at 180 degrees, at (0, 0.3), which is the leftmost point of the
        // loop, so the tail joins it without a gap. It ends near (0.83, 0.99).
        return {arc({0.5f, 0.3f}, {0.5f, 0.3f}, 0, 360, 40), arc({1.0f, 0.3f}, {1.0f, 0.7f}, 180, 100, 16)};
    case 7:
        return {{{0, 1}, {1, 1}, {0.32f, 0}}};
    case 8:
        return {arc({0.5f, 0.77f}, {0.42f, 0.23f}, 0, 360, 40), arc({0.5f, 0.27f}, {0.5f, 0.27f}, 0, 360, 40)};
    default: {
        auto strokes = digit_strokes(6); // a 6 turned half round
        for (auto& s : strokes)
            for (auto& p : s)
                p = {1 - p.x, 1 - p.y};
        return strokes;
    }
    }
}

float segment_distance(Vec2 p, Vec2 a, Vec2 b)
{
    Vec2 d = b - a, q = p - a;
    float len2 = d.sqr_length();
    // The clamp keeps the nearest point on the segment, and a segment of no length counts as the
    // point a. For a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3 before the clamp and 1 after
    // it, so the distance is that to b, 5.
    float t = len2 > 0 ? std::clamp(Vec2::dot(q, d) / len2, 0.0f, 1.0f) : 0.0f;
    return (q - d * t).length();
}

} // namespace

// Draws the ten digits side by side in square cells, digit d starting at column d * cell. Each
// pixel's alpha comes from its distance to the nearest stroke of its own digit, so no font is
// needed.
std::shared_ptr<engine::Texture> PrefabList::MakeDigitTexture(int cell)
{
    cell = std::max(8, cell);
    // The pixels are white even where they are transparent, and only alpha varies, so bilinear
    // filtering brings no dark fringe to the edges.
    engine::Image image(cell * 10, cell, {255, 255, 255, 0});
    // Horizontal extents of the ink per digit, matching the label spacing the builder uses.
    auto extent = [](int d) -> std::pair<float, float> {
        if (d == 1)
            return {0.35f, 0.725f};
        if (d == 4 || d == 8 || d == 9)
            return {0.1375f, 0.8625f};
        return {0.1875f, 0.8125f};
    };
    float const half = 0.06f * float(cell); // stroke half width in pixels
    float const bottom = 0.14f, top = 0.86f;
    for (int d = 0; d < 10; ++d) {
        auto [x0, x1] = extent(d);
        std::vector<Polyline> strokes = digit_strokes(d);
        // Glyph box to pixels (rows top first), keeping the stroke inside the extent.
        for (auto& s : strokes) {
            for (auto& p : s) {
                // The centre line is drawn in by half a stroke on each side so that the ink ends
                // at the extent. With a cell of 100 and digit 0, half is 6 and the extent 18.75 to
                // 81.25, so the centre line runs from 24.75 to 75.25.
                float gx = (x0 * cell + half) + p.x * ((x1 - x0) * cell - 2 * half);
                float gy = (bottom * cell + half) + p.y * ((top - bottom) * cell - 2 * half);
                p = {float(d * cell) + gx, float(cell) - gy};
            }
        }
        for (int y = 0; y < cell; ++y) {
            for (int x = d * cell; x < (d + 1) * cell; ++x) {
                Vec2 c{x + 0.5f, y + 0.5f};
                float best = 1e9f;
                for (auto const& s : strokes)
                    for (size_t i = 0; i + 1 < s.size(); ++i)
                        best = std::min(best, segment_distance(c, s[i], s[i + 1]));
                // Gives the edge a ramp one pixel wide. With half at 6, a distance of 5.5 gives
                // full coverage, 6 gives 0.5 and 6.5 gives none.
                float coverage = std::clamp(half + 0.5f - best, 0.0f, 1.0f);
                image.set_pixel(x, y, {255, 255, 255, uint8_t(std::lround(coverage * 255))});
            }
        }
    }
    auto texture =
        engine::Texture::from_image(std::move(image), engine::FilterMode::Bilinear, engine::WrapMode::Repeat);
    texture->set_name("digits");
    return texture;
}

// [SECTION] Scene data --------------------------------------------------------------------------

namespace {

std::shared_ptr<Material> material(ShaderKind kind, std::string name, Color colour = Color::white())
{
    auto m = Material::create(kind, std::move(name));
    m->set_color(prop::Color, colour);
    return m;
}

} // namespace

void PrefabList::LoadSceneData()
{
    // Outlines draw over the pieces, which lie nearer the camera than the line layers, and the
    // labels over both.
    constexpr int kLineQueue = 2100;
    constexpr int kLabelQueue = 2200;
    matNeonLine = material(ShaderKind::VertexColor, "NeonLine", Color::black());
    matNeonLine->set_render_queue(kLineQueue);
    matNeonLineSingle = material(ShaderKind::VertexColor, "NeonLineSingle", Color::black());
    matNeonLineSingle->set_render_queue(kLineQueue);
    matGray = material(ShaderKind::VertexColor, "Gray", Color(0.6f, 0.6f, 0.62f));

    // Pieces: the unpainted blocks of the selected colour, one look per paint-style setting.
    auto dissolve = engine::make_dissolve_texture();
    // Emptied first because the loop appends; a second load would otherwise double the list and
    // shift nothing out.
    matNeonPaint.clear();
    for (Color c : {Color(0.78f, 0.78f, 0.82f), Color(0.72f, 0.8f, 0.9f)}) {
        auto m = material(ShaderKind::Dissolve, "NeonPaint", c);
        m->set_texture(prop::DissolveSrc, dissolve);
        m->set_float(prop::EdgeWidth, 0.05f);
        m->set_color(prop::EdgeColor, Color::white());
        matNeonPaint.push_back(m);
    }

    matNeonTxt = material(ShaderKind::DigitLabel, "NeonTxt", Color(0.32f, 0.32f, 0.38f, 0.9f));
    matNeonTxt->set_texture(prop::MainTex, MakeDigitTexture());
    matNeonTxt->set_render_queue(kLabelQueue);

    // Block materials by number: 0 while painting, others for a finished layer's look.
    matNeonBlock = {material(ShaderKind::VertexColor, "NeonBlock"),
                    material(ShaderKind::VertexColor, "NeonBlockFinish")};
    // Numbered like matNeonBlock, so the two lists must keep the same order.
    matNeonBlockMat = {material(ShaderKind::VertexColorUnderlay, "NeonBlockPhoto"),
                       material(ShaderKind::VertexColorUnderlay, "NeonBlockPhotoFinish")};

    auto quad = engine::Mesh::create();
    quad->set_name("quadBack");
    // One unit wide and centred on the origin, so an object's scale is directly the size of its
    // quad.
    quad->set_vertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    quad->set_uv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles run clockwise with x to the right and y up; they must keep the same winding
    // to face the same way.
    quad->set_triangles({0, 3, 1, 3, 0, 2});
    quadBack = {"quadBack", quad, material(ShaderKind::VertexColor, "QuadBack"), PaintLayers::Neon};
    meshBox = {"meshBox", nullptr, nullptr, PaintLayers::Neon};
    completeSprite = {"completeSprite", nullptr, nullptr, 0};
    flyStar = {"flyStar", nullptr, nullptr, 0};
}

PrefabList* PrefabList::CreateInScene(engine::GameObject* parent)
{
    engine::GameObject* object = engine::GameObject::create("PrefabList", parent);
    auto* list = object->add_component<PrefabList>();
    // The templates and materials are filled before the list is returned, so the caller can use
    // them at once.
    list->LoadSceneData();
    return list;
}
