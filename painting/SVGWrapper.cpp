// Picture scene builder.
// [SECTION] Tables
// [SECTION] Questions
// [SECTION] Whole picture
// [SECTION] One layer
// [SECTION] Labels

#include "painting/SVGWrapper.h"

#include "painting/PaintLayers.h"
#include "painting/PrefabList.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

#include <unordered_set>

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using engine::Vec3;
namespace prop = engine::material_property;

// [SECTION] Tables --------------------------------------------------------------------------------

std::array<Vec3, 4> const SVGWrapper::quadVertices = {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{-0.5f, 0.5f, 0},
                                                      Vec3{0.5f, 0.5f, 0}};
// Covers the first glyph of the ten-glyph row, a tenth of the texture wide. add_label shifts it by
// 0.1 in u per digit, so the corner order must match quadVertices.
std::array<Vec2, 4> const SVGWrapper::quadUVs = {Vec2{0, 0}, Vec2{0.1f, 0}, Vec2{0, 1}, Vec2{0.1f, 1}};
// Two triangles sharing the diagonal from corner 0 to corner 3, both wound the same way. Their six
// indices are the 6 * n that add_label reserves per digit.
std::array<int, 6> const SVGWrapper::quadTrangles = {0, 3, 1, 3, 0, 2};
// Must stay in descending order, because GetTxtLevel takes the first entry that fits. The closing
// 0 gives every non-negative size a level.
std::array<float, 8> const SVGWrapper::txtLevelList = {0.3f, 0.2f, 0.1f, 0.05f, 0.025f, 0.01f, 0.005f, 0};
std::array<float, 8> const SVGWrapper::txtShowSizeForLevel = {1, 2, 3, 4, 5, 8, 10, 100};
// add_label closes the gap between neighbours with these: y of the digit on the left plus x of the
// digit on the right.
std::array<Vec2, 10> const SVGWrapper::txtNumOffset = {
    Vec2{0.1875f, 0.1875f}, Vec2{0.35f, 0.275f},    Vec2{0.1875f, 0.1875f}, Vec2{0.1875f, 0.1875f},
    Vec2{0.1375f, 0.1375f}, Vec2{0.1875f, 0.1875f}, Vec2{0.1875f, 0.1875f}, Vec2{0.1875f, 0.1875f},
    Vec2{0.1375f, 0.1375f}, Vec2{0.1375f, 0.1375f},
};

// Both flags are shared by all builds: InitMainSVG sets them and CreateOneObjects reads them, so a
// direct call to CreateOneObjects runs with the flags of the last InitMainSVG.
bool SVGWrapper::justShow = false;
bool SVGWrapper::bHightAndSave = false;

// [SECTION] Questions -----------------------------------------------------------------------------

int SVGWrapper::GetTxtLevel(float size)
{
    // A size of 0.03 is below 0.3, 0.2, 0.1 and 0.05 but not below 0.025, so it gives level 4.
    for (int i = 0; i < int(txtLevelList.size()); ++i) {
        if (txtLevelList[size_t(i)] <= size)
            return i;
    }
    return -1;
}

int SVGWrapper::GetTxtSizeLevel(float scale)
{
    // The table rises, so the first hit is the smallest entry that covers the scale: 6 passes 1 to
    // 5 and stops at 8, level 5.
    for (int i = 0; i < int(txtShowSizeForLevel.size()); ++i) {
        if (txtShowSizeForLevel[size_t(i)] >= scale)
            return i;
    }
    return 0;
}

std::shared_ptr<engine::Material> SVGWrapper::GetBlockMat(bool isPic, int num)
{
    PrefabList* list = PrefabList::inst.get();
    if (!list) {
        engine::Log::error("SVGWrapper: no PrefabList in the scene");
        return nullptr;
    }
    auto const& mats = isPic ? list->matNeonBlockMat : list->matNeonBlock;
    // An empty slot in the list counts as missing, just like a number out of range.
    // CreateOneObjects answers the null with a newly created material.
    if (num < 0 || size_t(num) >= mats.size() || !mats[size_t(num)]) {
        engine::Log::error("SVGWrapper: no block material " + std::to_string(num));
        return nullptr;
    }
    return mats[size_t(num)];
}

// [SECTION] Whole picture -------------------------------------------------------------------------

std::vector<Handle<GameObject>> SVGWrapper::InitMainSVG(Handle<GameObject>& obRoot, bool _justShow, bool _bHightAndSave,
                                                        SvgHead& svgHead, tbl_history const* his,
                                                        std::shared_ptr<engine::Texture> theTexture, float scaleFactor,
                                                        SvgBuildTables& tables)
{
    GameObject* root = GameObject::create("paintRoot");
    obRoot = root;
    // Set before the layer loop, since CreateOneObjects takes no build flags as arguments.
    justShow = _justShow;
    bHightAndSave = _bHightAndSave;

    if (!justShow) {
        if (PrefabList* list = PrefabList::inst.get(); list && !list->quadBack.empty()) {
            GameObject* quad = list->quadBack.Instantiate(root);
            quad->set_layer(PaintLayers::Neon);
            // The parts are stacked in z: labels at -0.003, lines at 0, blocks at 0.001 and this
            // quad at 0.005. The layer scale k multiplies the offsets inside a layer, but not this
            // one, which hangs directly under the root.
            quad->transform().set_local_position({0, 0, 0.005f});
            quad->transform().set_local_scale(tables.sizeBase);
        } else {
            engine::Log::error("SVGWrapper: no back quad template");
        }
    }

    float const w = svgHead.svgSize.x * scaleFactor;
    float const h = svgHead.svgSize.y * scaleFactor;
    // k fits the picture's width to sizeBase, so the width must not be zero. For 800 x 400 at
    // factor 0.01 and a base of 10 x 10, w is 8, h is 4 and k is 1.25; that is below 10 / 4, so
    // scaleSize becomes {2, 1} and scaleSize2 {1, 0.5}.
    float const k = tables.sizeBase.x / w;
    if (k < tables.sizeBase.y / h)
        tables.scaleSize = {w / h, 1};
    else
        tables.scaleSize = {1, h / w};
    tables.scaleSize2 = {1, h / w};

    std::vector<Handle<GameObject>> layers;
    layers.reserve(svgHead.heads.size());
    // The order of heads decides the block numbers, because each block layer continues the count
    // kept in svgHead.bCountTemp. Every name must resolve to a layer: CreateOneObjects
    // dereferences the result at once.
    for (auto const& name : svgHead.heads) {
        auto hinfo = svgHead.layer(name);
        Handle<GameObject> layer = CreateOneObjects(his, hinfo, svgHead, theTexture, tables);
        if (GameObject* object = layer.get()) {
            object->set_parent(root, false);
            // Moves the layer back by half the picture, so coordinates running from 0 to w and h
            // end up centred on the root. The position is in the root's units, hence the factor k
            // here as well.
            object->transform().set_local_position({-w / 2 * k, -h / 2 * k, 0});
            object->transform().set_local_scale({k, k, k});
        }
        layers.push_back(layer);
    }
    return layers;
}

// [SECTION] One layer -----------------------------------------------------------------------------

namespace {

// Geometry gathered for one label level across all blocks of a layer. index_counter equals the
// size of indices after each add_label, and is where the next label's run begins.
struct LabelMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<Vec2> uvs;
    int index_counter = 0;
};

GameObject* mesh_object(std::string name, GameObject* parent, int layer, Vec3 position,
                        std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material)
{
    GameObject* object = GameObject::create(std::move(name), parent);
    object->set_layer(layer);
    object->transform().set_local_position(position);
    object->add_component<engine::MeshFilter>()->set_mesh(std::move(mesh));
    object->add_component<engine::MeshRenderer>()->set_material(std::move(material));
    return object;
}

// Appends the number as one quad per digit and records in the block which index run of the level's
// mesh belongs to it. The number must not be negative, since a minus sign would give an index
// outside txtNumOffset.
void add_label(LabelMesh& level, paintData& block, int number, float label_size)
{
    std::string text = std::to_string(number);
    int const n = int(text.size());
    // The quad side is 0.4 of the label size: a size of 0.05 gives digits 0.02 across.
    float const s = label_size * 0.01f / 0.025f;
    block.indiceBeginTxt = level.index_counter;
    block.indiceCountTxt = 6 * n;
    level.index_counter += 6 * n;

    // Starts where evenly spaced digits would be centred on the label position, then each step is
    // shortened by the insets. For "12" the first digit sits at -0.5 s and the second 1 - (0.275 +
    // 0.1875) = 0.5375 s further on.
    float o = n > 1 ? -0.5f * s * float(n - 1) : 0.0f;
    for (int i = 0; i < n; ++i) {
        int d = text[size_t(i)] - '0';
        if (i > 0) {
            int prev = text[size_t(i - 1)] - '0';
            o = o + s - s * (SVGWrapper::txtNumOffset[size_t(prev)].y + SVGWrapper::txtNumOffset[size_t(d)].x);
        }
        uint32_t const base = uint32_t(level.vertices.size());
        for (auto const& v : SVGWrapper::quadVertices)
            level.vertices.push_back({v.x * s + block.txtPostion.x + o, v.y * s + block.txtPostion.y, 0});
        for (int t : SVGWrapper::quadTrangles)
            level.indices.push_back(base + uint32_t(t));
        // Digit 7 samples u from 0.7 to 0.8 and v from 1 to 2, which relies on the texture
        // repeating.
        for (auto const& uv : SVGWrapper::quadUVs)
            level.uvs.push_back({uv.x + float(d) * 0.1f, uv.y + 1});
    }
}

} // namespace

// Builds the layer's mesh first, and for block layers then walks the blocks with running vertex
// and index offsets, filling the tables, the label geometry and the visible index list together.
Handle<GameObject> SVGWrapper::CreateOneObjects(tbl_history const* his, std::shared_ptr<SvgHeadInfo> const& hinfo_ptr,
                                                SvgHead& svgHead, std::shared_ptr<engine::Texture> const& theTexture,
                                                SvgBuildTables& tables)
{
    SvgHeadInfo& hinfo = *hinfo_ptr;
    GameObject* layer_root = GameObject::create("paint_" + hinfo.headName);
    // Only reported: the layer is still built, with 32-bit indices.
    if (hinfo.verticesV3.size() >= 65535)
        engine::Log::error("顶点数超过64k,图层名称" + hinfo.headName);
    PrefabList* prefabs = PrefabList::inst.get();
    if (!prefabs)
        engine::Log::error("SVGWrapper: no PrefabList in the scene");

    // Vertex colours: per block or per decoration run; line layers take the material colour.
    std::vector<Color> colours;
    if (hinfo.isBlock() || hinfo.isDecoration()) {
        colours.reserve(hinfo.verticesV3.size());
        size_t const runs = hinfo.isBlock() ? hinfo.blockColor.size() : hinfo.decorationLineColor.size();
        for (size_t i = 0; i < runs; ++i) {
            Color c = hinfo.isBlock() ? hinfo.blockColor[i] : hinfo.decorationLineColor[i];
            size_t count = size_t(hinfo.isBlock() ? hinfo.blockVertices[i] : hinfo.blockVertices[i]);
            colours.insert(colours.end(), count, c);
        }
        // Pads with white, or cuts, so that there is exactly one colour per vertex even when the
        // run lengths do not add up.
        colours.resize(hinfo.verticesV3.size(), Color::white());
    }

    auto mesh = engine::Mesh::create();
    mesh->set_name(hinfo.headName);
    mesh->set_vertices(hinfo.verticesV3);
    if (!colours.empty())
        mesh->set_colors(colours);

    std::vector<uint32_t> triangles(hinfo.indicesInt.begin(), hinfo.indicesInt.end());
    std::shared_ptr<engine::Material> source;
    Color colour = Color::white();
    if (hinfo.isBlock()) {
        // Triangles whose corners are all vertex 0 have no area and draw nothing, yet the index
        // buffer keeps its full length, so each block's run stays at its offset.
        if (!bHightAndSave)
            std::fill(triangles.begin(), triangles.end(), 0u);
        source = GetBlockMat(svgHead.isPic, 0);
        mesh->set_uv(hinfo.uvs);
    } else {
        source = prefabs ? prefabs->matNeonLine : nullptr;
        if (hinfo.headType == SvgHeadInfo::KindLine)
            colour = hinfo.headColor;
    }
    mesh->set_triangles(triangles);

    // Works on a clone because the colour and emission texture set below belong to this layer
    // alone; the catalogue material is shared.
    auto material = source ? source->clone() : engine::Material::create();
    material->set_color(prop::Color, colour);
    material->set_texture(prop::Emission, theTexture);
    Vec3 const position = hinfo.isBlock() ? Vec3{0, 0, 0.001f} : Vec3{0, 0, 0};
    GameObject* part = mesh_object("part0", layer_root, PaintLayers::Neon, position, mesh, material);
    hinfo.objShow = part;
    hinfo.meshShow = mesh;
    hinfo.meshMat = material;
    // Only block layers go further, so line and decoration layers add nothing to the tables and do
    // not advance the block count.
    if (!hinfo.isBlock())
        return layer_root;

    // [SECTION] Labels ------------------------------------------------------------------------------

    bool const labels = !justShow;
    std::array<LabelMesh, 8> levels;
    hinfo.objTxt.clear();
    hinfo.meshTxt.clear();
    if (labels) {
        // All eight levels get an object, even those that stay empty, so that the position in
        // objTxt and meshTxt is the level number.
        for (int level = 0; level < 8; ++level) {
            auto label_mesh = engine::Mesh::create();
            label_mesh->set_name("txt0_" + std::to_string(level));
            GameObject* object = mesh_object("txt0_" + std::to_string(level), layer_root, PaintLayers::NeonBlock,
                                             {0, 0, -0.003f}, label_mesh, prefabs ? prefabs->matNeonTxt : nullptr);
            hinfo.objTxt.push_back(object);
            hinfo.meshTxt.push_back(label_mesh);
        }
    }

    std::unordered_set<int> painted;
    if (his)
        painted.insert(his->history.get().begin(), his->history.get().end());

    // Starts from the hidden (or, in high resolution, complete) indices; the loop below copies in
    // the real run of each block found in the history.
    std::vector<uint32_t> shown = triangles;
    int vertex_offset = 0;
    int index_offset = 0;
    size_t const blocks = hinfo.blockColor.size();
    for (size_t i = 0; i < blocks; ++i) {
        Color const block_colour = hinfo.blockColor[i];
        std::string const key = GroupInfo::ColorKey(block_colour);
        auto& group = tables.dictGroupInfo[key];
        if (!group) {
            group = std::make_shared<GroupInfo>();
            // The lookup above has already inserted the slot, so the size includes this group: the
            // first colour gets id 0, the second id 1.
            group->groupId = int(tables.dictGroupInfo.size()) - 1; // groups so far, this one included
            group->colorKey = key;
            group->color = block_colour;
        }
        group->num += 1;

        auto block = std::make_shared<paintData>();
        // Numbers run on across layers: after a layer of 40 blocks, the third block of the next
        // one is 42. The history is matched by these numbers, so they must come out the same on
        // every build.
        block->no = svgHead.bCountTemp + int(i);
        block->verticeBegin = vertex_offset;
        block->verticeCount = hinfo.blockVertices[i];
        block->indiceBegin = index_offset;
        block->indiceCount = hinfo.blockIndices[i];
        block->group = group->groupId;
        block->groupkey = key;
        block->color = block_colour;
        block->hinfo = hinfo_ptr;
        block->beShow = false;
        tables.paintDictByNo[block->no] = block;
        tables.paintDict[key].push_back(block);
        tables.maxPaintNo = std::max(tables.maxPaintNo, block->no);

        if (painted.count(block->no)) {
            group->drawnum += 1;
            hinfo.drawNum += 1;
            block->beShow = true;
            std::copy(hinfo.indicesInt.begin() + index_offset,
                      hinfo.indicesInt.begin() + index_offset + block->indiceCount, shown.begin() + index_offset);
        } else {
            // Tested before the insertion below creates the entry, so loadPiece lists each colour
            // with unpainted blocks once, in order of first appearance.
            if (!tables.loadPaintDict.count(key))
                tables.loadPiece.push_back(key);
            tables.loadPaintDict[key].push_back(block);
            if (labels) {
                float const size = hinfo.txtSize[i].y;
                int const level = GetTxtLevel(size);
                block->txtWhich = level;
                block->txtPostion = hinfo.txtPos[i];
                // The printed number is the group's id plus one, so all blocks of a colour carry
                // the same label and the first colour shows 1.
                if (level >= 0)
                    add_label(levels[size_t(level)], *block, group->groupId + 1, size);
            }
        }
        // Advances for painted and unpainted blocks alike, because both own a run in the layer's
        // buffers.
        vertex_offset += block->verticeCount;
        index_offset += block->indiceCount;
    }

    if (labels) {
        // The label objects already hold these meshes, so filling them here is enough.
        for (size_t level = 0; level < levels.size(); ++level) {
            auto& label_mesh = hinfo.meshTxt[level];
            label_mesh->set_vertices(std::move(levels[level].vertices));
            label_mesh->set_uv(std::move(levels[level].uvs));
            label_mesh->set_triangles(std::move(levels[level].indices));
        }
    }
    mesh->set_triangles(std::move(shown));
    // Moved on only after the loop, which adds i to the old value for each block's number.
    svgHead.bCountTemp += int(blocks);
    return layer_root;
}
