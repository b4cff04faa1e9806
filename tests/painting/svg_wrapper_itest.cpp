/*
 * Checks the scene objects, meshes and lookup tables that SVGWrapper::InitMainSVG makes from a
 * picture. Most cases describe a small layout, encode it and read it back through
 * PelmarSvg::ReadHead, so the file format is exercised on the way; one case fills an SvgHead by
 * hand. Results are read from the object tree under root, from the layers' meshes in the head, and
 * from SvgBuildTables. The tables outlive a build, so a test that builds more than once clears
 * them in between. Two further cases need no build: the level and material lookups, and a block
 * record that moves its piece between render layers.
 */
#include "painting/PaintLayers.h"
#include "painting/PrefabList.h"
#include "painting/SVGWrapper.h"
#include "painting/format/PelmarSvg.h"
#include "tests/support/EngineFixture.h"
#include "tools/picture/PictureLayout.h"

#include "data/tbl_history.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using tools::picture::LayoutBlock;
using tools::picture::LayoutLayer;
using tools::picture::PictureLayout;

namespace {

// A block layer of `count` unit squares side by side, colours cycling through `colours`, label
// sizes from `sizes` (cycling).
LayoutLayer squares_layer(std::string name, int count, std::vector<Color> const& colours,
                          std::vector<float> const& sizes, float y = 1)
{
    // Kind 1 marks a block layer; the line layer in SetUp uses kind 0.
    LayoutLayer layer{.name = std::move(name), .kind = 1};
    for (int i = 0; i < count; ++i) {
        // Squares are one unit wide with half a unit between them: square 0 covers x 0.5 to 1.5,
        // square 1 covers 2 to 3.
        float x = 0.5f + i * 1.5f;
        // Taken before the four corners are added, so the indices refer to this square's own
        // vertices. Block i therefore starts at vertex 4i and index 6i, which the tests below rely
        // on.
        int32_t base = int32_t(layer.vertices.size());
        layer.vertices.insert(layer.vertices.end(), {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
        layer.indices.insert(layer.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        float size = sizes[size_t(i) % sizes.size()];
        layer.blocks.push_back({{x + 0.5f, y + 0.5f}, {size, size}, colours[size_t(i) % colours.size()], 4, 6});
    }
    return layer;
}

std::shared_ptr<SvgHead> read(PictureLayout const& layout)
{
    // The factor 0.01 turns the picture size of 1000 x 500 into 10 x 5 units. Vertices and label
    // centres are not scaled by it: the label at (1, 1.5) is expected back unchanged.
    auto head = PelmarSvg::ReadHead(tools::picture::encode_layout(layout), 0.01f);
    EXPECT_TRUE(head.is_ok()) << (head.is_ok() ? "" : head.error().message);
    return head.is_ok() ? head.value() : nullptr;
}

Color const kRed{1, 0, 0, 1};
Color const kGreen{0, 1, 0, 1};
Color const kBlue{0, 0, 1, 1};

class SceneBuilder : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        PrefabList::CreateInScene();
        frames(1); // PrefabList.inst is set when it starts
        layout.width = 1000;
        layout.height = 500;
        // Two block layers of 3 and 4 blocks around a line layer.
        layout.layers.push_back(squares_layer("first", 3, {kRed, kGreen}, {0.3f, 0.0049f, 0.12f}));
        // The line layer sits between the block layers to show that block numbers run on across
        // it: 0-2 before it, 3-6 after it.
        LayoutLayer line{.name = "line", .kind = 0, .color = {0.2f, 0.2f, 0.2f, 1}};
        line.vertices = {{0, 0}, {1, 0}, {0, 1}};
        line.indices = {0, 1, 2};
        layout.layers.push_back(line);
        layout.layers.push_back(squares_layer("second", 4, {kBlue, {1, 0.0005f, 0, 1}}, {0.25f}, 3));
    }

    // Reads a fresh head on each call and keeps it in the fixture, so a test can inspect the
    // layers afterwards. The defaults give the playable scene with nothing painted; the result
    // holds one object per layer, in picture order.
    std::vector<Handle<GameObject>> build(bool just_show = false, bool high = false, tbl_history const* his = nullptr)
    {
        head = read(layout);
        return SVGWrapper::InitMainSVG(root, just_show, high, *head, his, nullptr, 0.01f, tables);
    }

    PictureLayout layout;
    std::shared_ptr<SvgHead> head;
    Handle<GameObject> root;
    SvgBuildTables tables;
};

std::vector<uint32_t> const& layer_triangles(SvgHeadInfo const& layer) { return layer.meshShow->triangles(); }

} // namespace

TEST_F(SceneBuilder, BuildsObjectsOnTheirLayersAndPlaces)
{
    auto layers = build();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "paintRoot");
    ASSERT_EQ(layers.size(), 3u);
    // The picture is 10 x 5 vertex units; it is scaled to 5 wide and centred.
    for (auto const& layer : layers) {
        EXPECT_EQ(layer->parent(), root.get());
        // The scale is 5 / 10 = 0.5. Half the scaled size, 5 x 2.5, is taken off so that the
        // picture's centre lies at the root's origin.
        EXPECT_EQ(layer->transform().local_position(), Vec3(-2.5f, -1.25f, 0));
        EXPECT_EQ(layer->transform().local_scale(), Vec3(0.5f, 0.5f, 0.5f));
    }
    EXPECT_EQ(layers[0]->name(), "paint_first");
    GameObject* part = layers[0]->find("part0");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->layer(), PaintLayers::Neon);
    // Depth decides what covers what for a camera on the negative z side: labels at -0.003 come
    // first, then lines at 0, blocks at 0.001 and the back quad at 0.005.
    EXPECT_EQ(part->transform().local_position(), Vec3(0, 0, 0.001f));
    EXPECT_EQ(layers[1]->find("part0")->transform().local_position(), Vec3(0, 0, 0));
    for (int level = 0; level < 8; ++level) {
        GameObject* label = layers[0]->find("txt0_" + std::to_string(level));
        ASSERT_TRUE(label) << level;
        EXPECT_EQ(label->layer(), PaintLayers::NeonBlock);
        EXPECT_EQ(label->transform().local_position(), Vec3(0, 0, -0.003f));
    }
    EXPECT_FALSE(layers[1]->find("txt0_0")); // line layers have no labels

    GameObject* quad = root->find("quadBack");
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->layer(), PaintLayers::Neon);
    EXPECT_EQ(quad->transform().local_position(), Vec3(0, 0, 0.005f));
    // The quad is a square of the fitted width, although this picture is only 2.5 high.
    EXPECT_EQ(quad->transform().local_scale(), Vec3(5, 5, 1));

    // A wide picture: the width fits sizeBase first, so scaleSize is (w / h, 1).
    EXPECT_EQ(tables.scaleSize, Vec2(2, 1));
    EXPECT_EQ(tables.scaleSize2, Vec2(1, 0.5f));

    // Materials: own copies, the line layer takes its colour, blocks start invisible.
    auto const& first = *head->layer("first");
    // A layer's material must not be the shared prefab one, because colours and textures set for
    // one picture would then show up in others.
    EXPECT_NE(first.meshMat, PrefabList::inst->matNeonBlock[0]);
    EXPECT_EQ(first.meshMat->shader(), ShaderKind::VertexColor);
    EXPECT_NEAR(head->layer("line")->meshMat->color().r, 0.2f, 1e-3); // the layer colour, a half float
    // Hidden blocks keep their place in the index list, but every index is 0, so their triangles
    // have no area. Vertices and colours are already filled in; showing a block only needs its own
    // index range written.
    EXPECT_TRUE(
        std::all_of(layer_triangles(first).begin(), layer_triangles(first).end(), [](uint32_t i) { return i == 0; }));
    EXPECT_EQ(first.meshShow->uv().size(), first.verticesV3.size());
    EXPECT_EQ(first.meshShow->colors()[4], Color32::from(kGreen)); // block 1's first vertex
}

TEST_F(SceneBuilder, NumbersBlocksAndGroupsColours)
{
    build();
    // Blocks 0-2 in the first layer, 3-6 in the second.
    ASSERT_EQ(tables.paintDictByNo.size(), 7u);
    // The highest block number, one less than the count of 7, because numbering starts at 0.
    EXPECT_EQ(tables.maxPaintNo, 6);
    // Block 4 is the second block of the second layer. Its offsets count from the start of that
    // layer's mesh, giving vertex 4 and index 6, not from the start of the picture.
    auto const& b4 = *tables.paintDictByNo.at(4);
    EXPECT_EQ(b4.hinfo, head->layer("second"));
    EXPECT_EQ(b4.verticeBegin, 4);
    EXPECT_EQ(b4.indiceBegin, 6);
    EXPECT_EQ(b4.indiceCount, 6);
    EXPECT_EQ(head->bCountTemp, 7);

    // Red, green, blue, and a red that differs below 8-bit precision joins red.
    EXPECT_EQ(tables.dictGroupInfo.size(), 3u);
    auto red = tables.dictGroupInfo.at(GroupInfo::ColorKey(kRed));
    EXPECT_EQ(red->colorKey, "FF0000FF");
    EXPECT_EQ(red->groupId, 0);
    // The first layer runs red, green, red and the second blue, near-red, blue, near-red. Blocks
    // 0, 2, 4 and 6 thus share the red group: 0.0005 * 255 is about 0.13 and becomes byte 0. Group
    // ids follow first appearance, so blue gets 2.
    EXPECT_EQ(red->num, 4);
    EXPECT_EQ(tables.dictGroupInfo.at("0000FFFF")->groupId, 2);
    EXPECT_EQ(tables.paintDictByNo.at(4)->group, 0);
    EXPECT_EQ(tables.paintDict.at("FF0000FF").size(), 4u);
    EXPECT_EQ(std::vector<std::string>(tables.loadPiece.begin(), tables.loadPiece.end()),
              (std::vector<std::string>{"FF0000FF", "00FF00FF", "0000FFFF"}));
    tables.SortGroups();
    ASSERT_EQ(tables.paintGroup.size(), 3u);
    EXPECT_EQ(tables.paintGroup[1]->colorKey, "00FF00FF");
}

TEST_F(SceneBuilder, LabelsGoToTheirLevelMeshes)
{
    build();
    auto const& first = *head->layer("first");
    // Sizes 0.3, 0.0049 and 0.12 go to levels 0, 7 and 2.
    EXPECT_EQ(tables.paintDictByNo.at(0)->txtWhich, 0);
    EXPECT_EQ(tables.paintDictByNo.at(1)->txtWhich, 7);
    EXPECT_EQ(tables.paintDictByNo.at(2)->txtWhich, 2);
    ASSERT_EQ(first.meshTxt.size(), 8u);
    // One glyph is a quad of 4 vertices and 6 indices. Level 1 has no label in this layer, yet its
    // mesh exists and is empty, so meshTxt can be indexed by level.
    EXPECT_EQ(first.meshTxt[0]->triangles().size(), 6u);
    EXPECT_EQ(first.meshTxt[1]->triangles().size(), 0u);

    // Block 0 (colour 1) reads "1": one glyph of side 0.4 x 0.3 centred on its label, uvs on the
    // digit's tenth of the texture, one row up.
    auto const& v = first.meshTxt[0]->vertices();
    ASSERT_EQ(v.size(), 4u);
    // The glyph side is 0.4 * 0.3 = 0.12, so its edges lie 0.06 either side of the label centre at
    // (1, 1.5).
    EXPECT_NEAR(v[0].x, 1 - 0.06f, 1e-4);
    EXPECT_NEAR(v[3].y, 1.5f + 0.06f, 1e-3);
    // Digit 1 covers u from 0.1 to 0.2, and one row up means v from 1 to 2; this vertex is the top
    // right corner.
    EXPECT_EQ(first.meshTxt[0]->uv()[3], Vec2(0.2f, 2));
    auto const& b0 = *tables.paintDictByNo.at(0);
    EXPECT_EQ(b0.indiceBeginTxt, 0);
    EXPECT_EQ(b0.indiceCountTxt, 6);
    EXPECT_EQ(b0.txtPostion, Vec3(1, 1.5f, 0));

    // The second layer's four level-1 labels share one mesh in order.
    auto const& second = *head->layer("second");
    EXPECT_EQ(second.meshTxt[1]->triangles().size(), 24u);
    // Block 5 is the third block of its layer, so two one-digit labels of 6 indices each come
    // before it.
    EXPECT_EQ(tables.paintDictByNo.at(5)->indiceBeginTxt, 12);
}

TEST_F(SceneBuilder, TwoDigitLabelsUseTheGlyphInsets)
{
    // Eleven colours make the last block's number 11; forty-four make it 44.
    auto width_of_last = [&](int colours) {
        std::vector<Color> palette;
        // The red byte differs for each colour and stays below 256 (43 * 5 = 215), so every block
        // forms its own group and the last label shows the number of colours.
        for (int i = 0; i < colours; ++i)
            palette.push_back(Color::from_bytes(uint8_t(i * 5), 100, 200));
        layout.layers = {squares_layer("many", colours, palette, {0.3f})};
        // Without this, groups from SetUp's picture or the previous call would remain and shift
        // the label numbers.
        tables.Clear();
        build();
        auto const& mesh = *head->layer("many")->meshTxt[0];
        auto const& v = mesh.vertices();
        // The last label's two glyphs are the last 8 vertices.
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = v.size() - 8; i < v.size(); ++i) {
            lo = std::min(lo, v[i].x);
            hi = std::max(hi, v[i].x);
        }
        return hi - lo;
    };
    float const s = 0.3f * 0.4f;
    // The second glyph starts one side after the first, less the insets of the two digits. With a
    // side of 0.12, "11" is 0.12 + 0.12 * 0.375 = 0.165 wide and "44" is 0.12 + 0.12 * 0.725 =
    // 0.207.
    EXPECT_NEAR(width_of_last(11), s + s * (1 - 0.275f - 0.35f), 1e-4);
    EXPECT_NEAR(width_of_last(44), s + s * (1 - 0.1375f - 0.1375f), 1e-4);
}

TEST_F(SceneBuilder, HistoryBlocksShowAtOnceWithoutLabels)
{
    tbl_history his;
    // One block from each block layer, both in the red group, and not in ascending order. The
    // group therefore counts two painted blocks while each layer counts one.
    his.history = std::vector<int>{4, 0};
    build(false, false, &his);
    auto const& first = *head->layer("first");
    auto const& tris = layer_triangles(first);
    EXPECT_EQ(std::vector<uint32_t>(tris.begin(), tris.begin() + 6), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(std::all_of(tris.begin() + 6, tris.end(), [](uint32_t i) { return i == 0; }));
    EXPECT_TRUE(tables.paintDictByNo.at(0)->beShow);
    EXPECT_EQ(tables.paintDictByNo.at(0)->indiceCountTxt, 0);
    EXPECT_EQ(first.meshTxt[0]->triangles().size(), 0u); // block 0's label is not made
    EXPECT_EQ(tables.dictGroupInfo.at("FF0000FF")->drawnum, 2);
    EXPECT_EQ(first.drawNum, 1);
    EXPECT_EQ(head->layer("second")->drawNum, 1);
    // Only unpainted blocks are listed here: of the red blocks 0, 2, 4 and 6, numbers 2 and 6 are
    // left.
    EXPECT_EQ(tables.loadPaintDict.at("FF0000FF").size(), 2u);

    // Every block in the history: no labels at all, every layer finished.
    tables.Clear();
    his.history = std::vector<int>{0, 1, 2, 3, 4, 5, 6};
    build(false, false, &his);
    for (auto const& name : head->blocks) {
        auto const& layer = *head->layer(name);
        EXPECT_TRUE(layer.isFinish());
        EXPECT_EQ(layer.allNum, int(layer.blockColor.size()));
        for (auto const& mesh : layer.meshTxt)
            EXPECT_TRUE(mesh->triangles().empty());
    }
    // No colour has an unpainted block left, so there are no pieces to build.
    EXPECT_TRUE(tables.loadPiece.empty());
}

TEST_F(SceneBuilder, PreviewAndHighResolutionBuilds)
{
    tbl_history his;
    his.history = std::vector<int>{1};
    // A preview build leaves out the back quad and the label objects but still applies the
    // history. Block 1 is green, so all four red blocks stay listed as unpainted.
    build(true, false, &his);
    EXPECT_FALSE(root->find("quadBack"));
    EXPECT_FALSE(root->find("paint_first/txt0_0"));
    EXPECT_TRUE(head->layer("first")->meshTxt.empty());
    EXPECT_EQ(tables.loadPaintDict.at("FF0000FF").size(), 4u); // unpainted blocks still listed
    auto const& tris = layer_triangles(*head->layer("first"));
    // Block 1 owns indices 6 to 11, and its values start at its first vertex, 4.
    EXPECT_EQ(std::vector<uint32_t>(tris.begin() + 6, tris.begin() + 12), (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(tris[0], 0u);

    tables.Clear();
    build(true, true, &his);
    // With the high-resolution flag the mesh holds the layer's full index list, although the
    // history names only block 1.
    auto const& all = layer_triangles(*head->layer("first"));
    EXPECT_EQ(std::vector<uint32_t>(all.begin(), all.end()),
              std::vector<uint32_t>(head->layer("first")->indicesInt.begin(), head->layer("first")->indicesInt.end()));
}

TEST_F(SceneBuilder, LevelQuestionsAndMaterials)
{
    // Each limit belongs to the larger size's level: 0.3 is still level 0, while 0.29 is level 1.
    // A size of 0 gets the last level, 7, and a negative size gives -1.
    struct Case {
        float size;
        int level;
    } const sizes[] = {{1, 0},     {0.3f, 0},  {0.29f, 1},   {0.1f, 2}, {0.05f, 3},
                       {0.03f, 4}, {0.01f, 5}, {0.0049f, 7}, {0, 7},    {-1, -1}};
    for (auto c : sizes)
        EXPECT_EQ(SVGWrapper::GetTxtLevel(c.size), c.level) << c.size;
    // The level rises with the zoom up to 7 at 18, but a scale far out of range, such as 200,
    // falls back to 0.
    struct Zoom {
        float scale;
        int level;
    } const zooms[] = {{0.5f, 0}, {1, 0}, {1.5f, 1}, {6, 5}, {18, 7}, {200, 0}};
    for (auto z : zooms)
        EXPECT_EQ(SVGWrapper::GetTxtSizeLevel(z.scale), z.level) << z.scale;

    // For a valid index the shared prefab material itself is returned; the first argument selects
    // the underlay variant. An unknown index gives null and a logged error, without stopping the
    // caller.
    EXPECT_EQ(SVGWrapper::GetBlockMat(false, 1), PrefabList::inst->matNeonBlock[1]);
    EXPECT_EQ(SVGWrapper::GetBlockMat(true, 0)->shader(), ShaderKind::VertexColorUnderlay);
    EXPECT_EQ(SVGWrapper::GetBlockMat(false, 9), nullptr);
    EXPECT_TRUE(Log::has_error_containing("no block material 9"));
}

TEST_F(SceneBuilder, PhotoPicturesTakeTheUnderlay)
{
    head = read(layout);
    // The flag is set after reading, so InitMainSVG is called directly here: build() would read a
    // new head and lose it.
    head->isPic = true;
    auto photo = Texture::create(4, 4, {10, 20, 30, 255});
    SVGWrapper::InitMainSVG(root, false, false, *head, nullptr, photo, 0.01f, tables);
    auto const& first = *head->layer("first");
    EXPECT_EQ(first.meshMat->shader(), ShaderKind::VertexColorUnderlay);
    EXPECT_EQ(first.meshMat->texture(material_property::Emission), photo);
    EXPECT_EQ(head->layer("line")->meshMat->texture(material_property::Emission), photo);
}

TEST_F(SceneBuilder, WarnsAboutLayersOfSixtyFourThousandVertices)
{
    SvgHead big;
    big.svgSize = {1000, 1000};
    auto layer = std::make_shared<SvgHeadInfo>();
    layer->headName = "huge";
    layer->headType = SvgHeadInfo::KindLine;
    // All vertices sit at the origin and a single triangle uses three of them, because only the
    // vertex count matters for the warning.
    layer->verticesV3.resize(65535);
    layer->indicesInt = {0, 1, 2};
    // The layer has to be entered twice: heads holds its name and headsDict the data found under
    // that name.
    big.heads.push_back("huge");
    big.headsDict["huge"] = layer;
    SVGWrapper::InitMainSVG(root, true, false, big, nullptr, nullptr, 0.01f, tables);
    EXPECT_TRUE(Log::has_error_containing("顶点数超过64k,图层名称huge"));
    EXPECT_TRUE(root->find("paint_huge/part0")); // the build goes on
}

TEST_F(SceneBuilder, BlockRecordsMovePiecesBetweenLayers)
{
    GameObject* piece = GameObject::create("piece");
    piece->set_layer(PaintLayers::NeonOther);
    paintData block;
    block.mrender = piece->add_component<MeshRenderer>();
    auto* dissolve = piece->add_component<CShowOne>();
    block.showone = dissolve;

    block.show();
    EXPECT_TRUE(block.showing);
    EXPECT_EQ(piece->layer(), PaintLayers::NeonBlock);
    block.hide();
    EXPECT_FALSE(block.showing);
    EXPECT_EQ(piece->layer(), PaintLayers::NeonOther);

    // A piece in the middle of its dissolve keeps its layer.
    block.show();
    // Stands for a dissolve under way. hide() still clears showing, but the piece must stay on
    // NeonBlock, unlike in the plain hide above.
    dissolve->hiding = true;
    block.hide();
    EXPECT_FALSE(block.showing);
    EXPECT_EQ(piece->layer(), PaintLayers::NeonBlock);
}
