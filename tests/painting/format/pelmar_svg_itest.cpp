/*
 * Checks the half-float conversions and the reader that turns picture bytes into an SvgHead. The
 * reader tests mostly start from one small hand-made layout: a case may edit it, encode_layout
 * turns it into bytes, and the case may then patch those bytes at positions taken from
 * layout_offsets. The bytes go to PelmarSvg, and the test compares the fields that come back or
 * the text of the error. Layout edits have to come before encoding and byte edits after it,
 * because encoding builds a fresh buffer. The compressed reader is instead fed a picture made by
 * write_picture, first whole and then cut short.
 */
#include "painting/format/Half.h"
#include "painting/format/PelmarSvg.h"
#include "tools/picture/FixturePictures.h"
#include "tools/picture/PictureLayout.h"
#include "tools/picture/PictureWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace tools::picture;
using engine::Color;
using engine::Vec2;

namespace {

// Scales the picture size when texture coordinates are derived: with a width of 1000, x is divided
// by 1000 * 0.01 = 10. The expected uvs below depend on it.
constexpr float kSizeMesh = 0.01f;

// A hand-made layout: 10 x 10 picture units of 1000, one block layer of two blocks (a triangle
// and a quad), one line layer, one decoration layer with two runs.
PictureLayout small_layout(bool half = true)
{
    // Tests rely on these exact numbers for byte offsets, sums and error texts, so a change here
    // means reworking the expectations below. Each call returns a new value, which a case can edit
    // freely.
    PictureLayout p;
    p.width = 1000;
    p.height = 500;
    p.half = half;
    // The kind selects how the layer is read: 1 is a block layer, 0 a line layer and 2 a
    // decoration layer.
    LayoutLayer block{.name = "blocks", .kind = 1, .finish_mat = 2, .color = {0, 0, 0, 1}};
    // In order: label centre, label size, colour, vertex count, index count. Over both blocks the
    // counts must add up to the layer's totals, here 3 + 4 = 7 vertices and 3 + 6 = 9 indices.
    block.blocks.push_back({{1, 1}, {0.5f, 0.25f}, {1, 0, 0, 1}, 3, 3});
    block.blocks.push_back({{5, 2}, {1.0f, 0.5f}, {0, 0.5f, 1, 1}, 4, 6});
    // Blocks own consecutive slices of the layer's arrays: vertices 0 to 2 are the triangle and 3
    // to 6 the quad.
    block.vertices = {{0, 0}, {2, 0}, {1, 2}, {4, 1}, {6, 1}, {6, 3}, {4, 3}};
    // Indices count from the start of the layer, not of the block, so the quad's two triangles use
    // 3 to 6.
    block.indices = {0, 1, 2, 3, 4, 5, 3, 5, 6};
    LayoutLayer line{.name = "lines", .kind = 0, .color = {0.25f, 0.25f, 0.25f, 1}};
    line.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    line.indices = {0, 1, 2, 0, 2, 3};
    LayoutLayer deco{.name = "deco", .kind = 2, .color = {1, 1, 1, 1}};
    // Each run has a colour and a vertex count; 3 + 3 matches the six vertices below.
    deco.decorations = {{{1, 1, 0, 1}, 3}, {{0, 1, 0, 1}, 3}};
    deco.vertices = {{0, 0}, {1, 0}, {0, 1}, {2, 2}, {3, 2}, {2, 3}};
    deco.indices = {0, 1, 2, 3, 4, 5};
    p.layers = {block, line, deco};
    return p;
}

// Reads bytes that are expected to be valid. A refusal is recorded as a test failure with the
// reader's message and gives null, so the caller must test the pointer before using it.
// ASSERT_TRUE can't be used here because it returns without a value.
std::shared_ptr<SvgHead> read_ok(engine::Bytes const& bytes)
{
    auto head = PelmarSvg::ReadHead(bytes, kSizeMesh);
    EXPECT_TRUE(head.is_ok()) << (head.is_ok() ? "" : head.error().message);
    return head.is_ok() ? head.value() : nullptr;
}

// Overwrites two bytes in place, low byte first, so 4 becomes 04 00. The caller must make sure
// that at + 1 is inside the buffer.
void put_u16(engine::Bytes& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put_i32(engine::Bytes& b, size_t at, int32_t v)
{
    // The value is made unsigned before shifting so that a negative count keeps its two's
    // complement bytes: -3 is written as fd ff ff ff.
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

} // namespace

TEST(HalfFloat, ConvertsBothWays)
{
    struct Case {
        uint16_t bits;
        float value;
    };
    // The pairs sit on the edges of the format: 0x0001 and 0x03ff are the smallest and largest
    // subnormals, 0x0400 the smallest normal value, 0x7bff the largest finite one and 0x7c00
    // infinity. Each value is exact as a float, so both directions can be compared for equality.
    Case const cases[] = {
        {0x0000, 0.0f},
        {0x3c00, 1.0f},
        {0xc000, -2.0f},
        {0x3800, 0.5f},
        {0x7bff, 65504.0f},
        {0x0001, std::ldexp(1.0f, -24)},
        {0x03ff, 1023 * std::ldexp(1.0f, -24)},
        {0x0400, std::ldexp(1.0f, -14)},
        {0x3555, 0.333251953125f},
        {0x7c00, std::numeric_limits<float>::infinity()},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(pmv::half_to_float(c.bits), c.value) << std::hex << c.bits;
        EXPECT_EQ(pmv::float_to_half(c.value), c.bits) << c.value;
    }
    // NaN is tested apart from the table because it compares unequal even to itself.
    EXPECT_TRUE(std::isnan(pmv::half_to_float(0x7e00)));
    // Rounding: to nearest, ties to even, large values to infinity.
    EXPECT_EQ(pmv::float_to_half(1.0f + std::ldexp(1.0f, -11)), 0x3c00);     // tie, even below
    // The value lies midway between 0x3c01 and 0x3c02, and the tie goes to the even pattern.
    EXPECT_EQ(pmv::float_to_half(1.0f + 3 * std::ldexp(1.0f, -11)), 0x3c02); // tie, even above
    // 65520 is midway between 65504 and 65536, the next step if the exponent had room, so the tie
    // goes up to infinity. 65519 is below the midpoint and stays finite.
    EXPECT_EQ(pmv::float_to_half(65520.0f), 0x7c00);
    EXPECT_EQ(pmv::float_to_half(65519.0f), 0x7bff);
    // Half of the smallest subnormal is a tie between 0 and 1 and goes to the even 0; three
    // quarters of it, on the next line, rounds up to 1.
    EXPECT_EQ(pmv::float_to_half(std::ldexp(1.0f, -25)), 0x0000);
    EXPECT_EQ(pmv::float_to_half(std::ldexp(1.5f, -25)), 0x0001);
    // Every half survives the round trip.
    for (uint32_t h = 0; h < 0x10000; ++h) {
        float f = pmv::half_to_float(uint16_t(h));
        // NaN patterns are left out, as the exact bits of a NaN need not survive conversion.
        if (!std::isnan(f)) {
            ASSERT_EQ(pmv::float_to_half(f), h) << std::hex << h;
        }
    }
}

TEST(PelmarSvgRead, ReadsFieldsAtTheirOffsets)
{
    PictureLayout layout = small_layout();
    engine::Bytes bytes = encode_layout(layout);
    // The layout is the one the format fixes: 52 + 92 + 2 * 20 + 7 * 4 + 9 * 4 for the first layer.
    auto offsets = layout_offsets(layout);
    // The offsets are asserted first because the raw byte checks below use 52 as the start of the
    // first layer.
    ASSERT_EQ(offsets[0].record, 52u);
    ASSERT_EQ(offsets[1].record, 52u + 92 + 40 + 28 + 36);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[8], 3);  // layernum
    EXPECT_EQ(bytes[16], 1); // half
    // Seven bytes are compared so that the zero ending the name is included.
    EXPECT_EQ(std::memcmp(bytes.data() + 52, "blocks", 7), 0);
    EXPECT_EQ(bytes[52 + 50], 1); // headType
    EXPECT_EQ(bytes[52 + 52], 2); // headMat

    auto head = read_ok(bytes);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->svgSize, Vec2(1000, 500));
    EXPECT_EQ(head->heads, (std::vector<std::string>{"blocks", "lines", "deco"}));
    EXPECT_EQ(head->blocks, std::vector<std::string>{"blocks"});
    EXPECT_EQ(head->allBlockCount, 2);
    EXPECT_EQ(head->bCountTemp, 0);
    EXPECT_FALSE(head->isPic);

    auto const& b = *head->layer("blocks");
    EXPECT_EQ(b.headType, 1);
    EXPECT_EQ(b.headMat, 2);
    EXPECT_EQ(b.allNum, 2);
    EXPECT_EQ(b.drawNum, 0);
    // Label centres are stored as two numbers and come back as a Vec3 with z = 0.
    EXPECT_EQ(b.txtPos[1], engine::Vec3(5, 2, 0));
    EXPECT_EQ(b.txtSize[0], Vec2(0.5f, 0.25f));
    EXPECT_EQ(b.blockColor[1], Color(0, 0.5f, 1, 1));
    // These hold counts per block, not start positions.
    EXPECT_EQ(b.blockVertices, (std::vector<int>{3, 4}));
    EXPECT_EQ(b.blockIndices, (std::vector<int>{3, 6}));
    ASSERT_EQ(b.uvs.size(), 7u);
    EXPECT_FLOAT_EQ(b.uvs[5].x, 0.6f); // 6 / (1000 * 0.01)
    EXPECT_FLOAT_EQ(b.uvs[5].y, 0.6f); // 3 / (500 * 0.01)
    EXPECT_TRUE(b.isBlock() && !b.isLine() && !b.isDecoration() && !b.isFinish());

    auto const& l = *head->layer("lines");
    EXPECT_EQ(l.headColor, Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_TRUE(l.isLine() && l.uvs.empty() && l.blockVertices.empty());
    EXPECT_EQ(l.indicesInt, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    auto const& d = *head->layer("deco");
    // A decoration layer also answers true to isLine, so code that tells the two apart has to ask
    // isDecoration as well.
    EXPECT_TRUE(d.isDecoration() && d.isLine() && d.uvs.empty());
    // In a decoration layer the same field holds the vertex count of each run.
    EXPECT_EQ(d.blockVertices, (std::vector<int>{3, 3}));
    EXPECT_EQ(d.decorationLineColor[1], Color(0, 1, 0, 1));
}

TEST(PelmarSvgRead, EdgeCases)
{
    struct Case {
        char const* name;
        std::function<void(PictureLayout&)> change;
        std::function<void(engine::Bytes&)> damage;
        std::function<void(SvgHead const&)> check;
    };
    // The loop calls damage without testing it, and calling an empty std::function throws, so
    // cases without byte edits pass this instead of nullptr.
    auto no_damage = [](engine::Bytes&) {};
    Case const cases[] = {
        {"no layers", [](PictureLayout& p) { p.layers.clear(); }, no_damage,
         [](SvgHead const& h) {
             EXPECT_EQ(h.svgSize, Vec2(1000, 500));
             EXPECT_TRUE(h.heads.empty() && h.headsDict.empty());
         }},
        {"full vertices read 8 bytes each and the indices after them",
         [](PictureLayout& p) {
             // Neither coordinate set below fits in half precision, so an exact match shows that
             // full floats were read. The checks on later layers would fail if the reader stepped
             // 4 bytes per vertex instead of 8.
             p.half = false;
             p.layers[0].vertices[6] = {4.123456f, 3.000001f};
         },
         no_damage,
         [](SvgHead const& h) {
             EXPECT_EQ(h.layer("blocks")->verticesV3[6], engine::Vec3(4.123456f, 3.000001f, 0));
             EXPECT_EQ(h.layer("lines")->indicesInt.size(), 6u);
             EXPECT_EQ(h.layer("deco")->verticesV3[4], engine::Vec3(3, 2, 0));
         }},
        {"half vertices round to half precision",
         [](PictureLayout& p) {
             // Between 4 and 8 a half has steps of 1/256, so 4.123456 comes back as 4.125.
             p.layers[0].vertices[6] = {4.123456f, 3};
         },
         no_damage,
         [](SvgHead const& h) {
             EXPECT_EQ(h.layer("blocks")->verticesV3[6].x, pmv::half_to_float(pmv::float_to_half(4.123456f)));
         }},
        {"bytes after the last layer are not read", nullptr,
         [](engine::Bytes& b) {
             // The layer count in the header, not the end of the buffer, decides where reading
             // stops.
             b.insert(b.end(), {0xde, 0xad, 0xbe, 0xef, 0, 1, 2});
         },
         [](SvgHead const& h) { EXPECT_EQ(h.heads.size(), 3u); }},
        {"a 49-byte name reads whole", [](PictureLayout& p) { p.layers[1].name = std::string(49, 'n'); }, no_damage,
         [](SvgHead const& h) { EXPECT_TRUE(h.layer(std::string(49, 'n'))); }},
        {"a name outside ASCII reads as UTF-8", [](PictureLayout& p) { p.layers[1].name = "线稿 ünïcode"; }, no_damage,
         [](SvgHead const& h) { EXPECT_EQ(h.heads[1], "线稿 ünïcode"); }},
        {"block count over block layers only, in any order",
         [](PictureLayout& p) {
             LayoutLayer second = p.layers[0];
             // The copy needs its own name, since a repeated layer name is refused.
             second.name = "blocks2";
             p.layers.insert(p.layers.begin() + 2, second);
             std::swap(p.layers[0], p.layers[1]); // line, block, block, deco
         },
         no_damage,
         [](SvgHead const& h) {
             EXPECT_EQ(h.allBlockCount, 4);
             EXPECT_EQ(h.blocks, (std::vector<std::string>{"blocks", "blocks2"}));
         }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        PictureLayout layout = small_layout();
        // A nullptr entry in the table becomes an empty std::function, which tests false.
        if (c.change)
            c.change(layout);
        engine::Bytes bytes = encode_layout(layout);
        c.damage(bytes);
        // A failed read is already recorded by read_ok, so the loop just goes on to the next case.
        if (auto head = read_ok(bytes))
            c.check(*head);
    }
}

// ReadLayout accepts such a layer while ReadHead refuses it, so the two calls on the same bytes
// separate parsing from the checks made on the result.
TEST(PelmarSvgRead, LayerWithoutVerticesSkipsItsIndicesButIsRefused)
{
    PictureLayout layout = small_layout();
    layout.layers[1].vertices.clear(); // indicesnum stays 6, no index data follows
    engine::Bytes bytes = encode_layout(layout);

    auto plain = PelmarSvg::ReadLayout(bytes, kSizeMesh);
    ASSERT_TRUE(plain.is_ok()) << plain.error().message;
    EXPECT_TRUE(plain.value()->layer("lines")->verticesV3.empty());
    EXPECT_TRUE(plain.value()->layer("lines")->indicesInt.empty());
    // Had the reader skipped 6 * 4 bytes for the announced indices, it would have started this
    // layer in the wrong place.
    EXPECT_EQ(plain.value()->layer("deco")->verticesV3.size(), 6u); // read from the right place

    auto checked = PelmarSvg::ReadHead(bytes, kSizeMesh);
    ASSERT_TRUE(checked.is_error());
    EXPECT_EQ(checked.error().message, "PelmarSvg: layer \"lines\" has no vertices");
}

TEST(PelmarSvgRead, RefusesMalformedFiles)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        char const* name;
        // Used for faults that a layout can express, such as a wrong kind or counts that do not
        // add up.
        std::function<void(PictureLayout&)> change;
        // Used for faults made in the encoded bytes, such as a cut file or a name without its zero
        // byte.
        std::function<void(engine::Bytes&, std::vector<LayerOffsets> const&)> damage;
        // Only a part of the message has to match, so an entry may leave out the layer name or
        // byte position.
        char const* error;
    };
    Case const cases[] = {
        {"shorter than the header", nullptr, [](engine::Bytes& b, auto const&) { b.resize(40); },
         "PelmarSvg: file ends inside a record at byte 0"},
        {"ends inside a layer record", nullptr, [](engine::Bytes& b, auto const& o) { b.resize(o[1].record + 50); },
         "PelmarSvg: file ends inside a record at byte 248"},
        {"ends inside block records", nullptr, [](engine::Bytes& b, auto const& o) { b.resize(o[0].blocks + 30); },
         "PelmarSvg: file ends inside the block records of layer \"blocks\""},
        {"ends inside vertices", nullptr, [](engine::Bytes& b, auto const& o) { b.resize(o[2].vertices + 5); },
         "PelmarSvg: file ends inside the vertices of layer \"deco\""},
        {"ends inside indices", nullptr, [](engine::Bytes& b, auto const& o) { b.resize(o[2].end - 1); },
         "PelmarSvg: file ends inside the indices of layer \"deco\""},
        {"more layers than the file holds", nullptr, [](engine::Bytes& b, auto const&) { put_u16(b, 8, 4); },
         "PelmarSvg: file ends inside a record"},
        {"a layer name used twice", [](PictureLayout& p) { p.layers[2].name = "blocks"; }, nullptr,
         "PelmarSvg: layer name \"blocks\" is used twice"},
        {"a name without its zero byte", nullptr,
         [](engine::Bytes& b, auto const& o) { std::memset(b.data() + o[1].record, 'x', 50); },
         "has a name without its ending zero byte"},
        {"an unknown layer kind", [](PictureLayout& p) { p.layers[1].kind = 5; }, nullptr,
         "PelmarSvg: layer \"lines\" has the unknown kind 5"},
        {"block vertex counts that do not add up", [](PictureLayout& p) { p.layers[0].blocks[1].vertices = 3; },
         nullptr, "PelmarSvg: layer \"blocks\" block vertex counts add up to 6, not 7"},
        {"block index counts that do not add up", [](PictureLayout& p) { p.layers[0].blocks[1].indices = 3; }, nullptr,
         "PelmarSvg: layer \"blocks\" block index counts add up to 6, not 9"},
        {"an index into the previous block's vertices", [](PictureLayout& p) { p.layers[0].indices[4] = 2; }, nullptr,
         "PelmarSvg: layer \"blocks\" block 1 has an index outside its own vertices"},
        {"a negative index", [](PictureLayout& p) { p.layers[0].indices[0] = std::numeric_limits<int32_t>::min(); },
         nullptr, "PelmarSvg: layer \"blocks\" block 0 has an index outside its own vertices"},
        {"a block index count that is not whole triangles",
         [](PictureLayout& p) {
             // 4 + 5 still adds up to 9, so the check on the sum passes and the whole-triangle
             // check is the one that must refuse.
             p.layers[0].blocks[0].indices = 4;
             p.layers[0].blocks[1].indices = 5;
         },
         nullptr, "PelmarSvg: layer \"blocks\" block 0 has an index count that is not whole triangles"},
        {"a layer index count that is not whole triangles", [](PictureLayout& p) { p.layers[1].indices.push_back(0); },
         nullptr, "PelmarSvg: layer \"lines\" has an index count that is not whole triangles"},
        {"a line index past the vertices", [](PictureLayout& p) { p.layers[1].indices[5] = 4; }, nullptr,
         "PelmarSvg: layer \"lines\" has an index outside its vertices"},
        {"a negative label size", [](PictureLayout& p) { p.layers[0].blocks[1].label_size.y = -0.5f; }, nullptr,
         "PelmarSvg: layer \"blocks\" block 1 has a negative or non-finite label size"},
        {"a non-finite vertex",
         [kInf](PictureLayout& p) {
             p.half = false;
             p.layers[2].vertices[3].y = std::nanf("");
         },
         nullptr, "PelmarSvg: layer \"deco\" has a non-finite vertex"},
        {"an infinite block colour", [kInf](PictureLayout& p) { p.layers[0].blocks[0].color.g = kInf; }, nullptr,
         "PelmarSvg: layer \"blocks\" block 0 has a non-finite label centre or colour"},
        {"an infinite layer colour", [kInf](PictureLayout& p) { p.layers[1].color.b = kInf; }, nullptr,
         "PelmarSvg: layer \"lines\" has a non-finite colour"},
        {"a zero picture size", [](PictureLayout& p) { p.width = 0; }, nullptr,
         "PelmarSvg: picture size is not positive"},
        {"block records in a line layer", [](PictureLayout& p) { p.layers[1].blocks.push_back({}); }, nullptr,
         "PelmarSvg: layer \"lines\" is not a block layer but has block records"},
        {"decoration records in a block layer", [](PictureLayout& p) { p.layers[0].decorations.push_back({}); },
         nullptr, "PelmarSvg: layer \"blocks\" is a block layer with decoration records"},
        {"decoration records in a line layer", [](PictureLayout& p) { p.layers[1].decorations.push_back({}); }, nullptr,
         "PelmarSvg: layer \"lines\" is a line layer with decoration records"},
        {"decoration counts that do not add up", [](PictureLayout& p) { p.layers[2].decorations[1].vertices = 2; },
         nullptr, "PelmarSvg: layer \"deco\" decoration vertex counts add up to 5, not 6"},
        {"a negative index count", nullptr, [](engine::Bytes& b, auto const& o) { put_i32(b, o[1].record + 60, -3); },
         "PelmarSvg: layer \"lines\" has a negative index count"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        PictureLayout layout = small_layout();
        if (c.change)
            c.change(layout);
        engine::Bytes bytes = encode_layout(layout);
        // The offsets come from the changed layout and describe the bytes before damage, so a cut
        // can be placed relative to a record.
        if (c.damage)
            c.damage(bytes, layout_offsets(layout));
        auto head = PelmarSvg::ReadHead(bytes, kSizeMesh);
        // Reading the error below needs a failed result, so a file that is wrongly accepted ends
        // the test here.
        ASSERT_TRUE(head.is_error());
        EXPECT_NE(head.error().message.find(c.error), std::string::npos) << head.error().message;
    }
}

TEST(PelmarSvgRead, CompressedFiles)
{
    auto files = write_picture(fixtures::three_squares());
    ASSERT_TRUE(files.is_ok()) << files.error().message;
    auto head = PelmarSvg::ReadCompressed(files.value().pmv, kSizeMesh);
    ASSERT_TRUE(head.is_ok()) << head.error().message;
    EXPECT_EQ(head.value()->allBlockCount, 3);

    // Both a 12-byte beginning and the first half of the file must come back as errors, not as a
    // partly read picture.
    engine::Bytes cut(files.value().pmv.begin(), files.value().pmv.begin() + 12);
    EXPECT_TRUE(PelmarSvg::ReadCompressed(cut, kSizeMesh).is_error());
    // The damage is done to a copy, leaving the written file as it was.
    engine::Bytes damaged = files.value().pmv;
    damaged.resize(damaged.size() / 2);
    EXPECT_TRUE(PelmarSvg::ReadCompressed(damaged, kSizeMesh).is_error());
}
