// Picture file reader.
// [SECTION] Little-endian loads
// [SECTION] Records
// [SECTION] Layout
// [SECTION] Invariants
// [SECTION] Compressed files

#include "painting/format/PelmarSvg.h"

#include "painting/format/Half.h"

#include "app/LZMA4.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// [SECTION] Little-endian loads -------------------------------------------------------------

inline uint16_t load_u16(uint8_t const* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Values are put together byte by byte, so the result depends neither on the host's byte order nor
// on the alignment of p.
inline uint32_t load_u32(uint8_t const* p)
{
    // The top byte must be widened to unsigned before the shift: as a signed int, a byte of 0x80
    // or more would move into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t load_i32(uint8_t const* p) { return int32_t(load_u32(p)); }
inline float load_f16(uint8_t const* p) { return pmv::half_to_float(load_u16(p)); }
inline float load_f32(uint8_t const* p) { return std::bit_cast<float>(load_u32(p)); }

// The file stores three halves, 6 bytes in all, and no alpha, so the colour is made opaque.
engine::Color load_rgb16(uint8_t const* p) { return {load_f16(p), load_f16(p + 2), load_f16(p + 4), 1}; }

engine::Error layout_error(std::string const& what, size_t position)
{
    return engine::make_error("PelmarSvg: file ends inside " + what + " at byte " + std::to_string(position));
}

} // namespace

// [SECTION] Records ---------------------------------------------------------------------------

PelmarSvgHead PelmarSvgHead::read(uint8_t const* p)
{
    // Fields are read at fixed offsets, and the gaps at bytes 2 and 14 are skipped. There is no
    // length check here, so p must point at a whole record.
    PelmarSvgHead h;
    h.headver = load_u16(p + 0);
    h.isPic = load_i32(p + 4) != 0;
    h.layernum = load_u16(p + 8);
    h.svgWidth = load_f16(p + 10);
    h.svgHeight = load_f16(p + 12);
    h.half = load_i32(p + 16) != 0;
    return h;
}

PelmarSvgHeadInfo PelmarSvgHeadInfo::read(uint8_t const* p)
{
    PelmarSvgHeadInfo info;
    // The search stops at the end of the name field. A name without a zero byte is taken at full
    // field length, which Validate later recognises by its size and refuses.
    auto const* end = static_cast<uint8_t const*>(std::memchr(p, 0, NameField));
    info.nameEnded = end != nullptr;
    info.layerName.assign(reinterpret_cast<char const*>(p), end ? size_t(end - p) : NameField);
    info.headType = load_u16(p + 50);
    info.headMat = load_u16(p + 52);
    info.blockNum = load_u16(p + 54);
    info.verticesnum = load_u16(p + 56);
    info.indicesnum = load_i32(p + 60);
    info.r = load_f16(p + 64);
    info.g = load_f16(p + 66);
    info.b = load_f16(p + 68);
    info.decorationNum = load_u16(p + 70);
    return info;
}

// [SECTION] Layout ----------------------------------------------------------------------------

engine::Result<std::shared_ptr<SvgHead>> PelmarSvg::ReadLayout(std::span<uint8_t const> bytes, float sizeMesh)
{
    // The header is followed by the layers, each made of its record, block records, decoration
    // records, vertices and indices. This function checks that the bytes are present and copies
    // them out; whether the values make sense is left to Validate.
    auto header = TRY(ByteToStructure<PelmarSvgHead>(bytes, 0));
    size_t p = PelmarSvgHead::Size;

    auto head = std::make_shared<SvgHead>();
    head->svgSize = {header.svgWidth, header.svgHeight};
    // A vertex is two coordinates, stored as halves (4 bytes) or as full floats (8 bytes) for the
    // whole file.
    size_t const vertex_size = header.half ? 4 : 8;
    float const u_scale = header.svgWidth * sizeMesh;
    float const v_scale = header.svgHeight * sizeMesh;
    uint8_t const* data = bytes.data();
    // The subtraction is unsigned and would wrap if p passed the end. That is why each run of data
    // is checked before p moves across it.
    auto remaining = [&] { return bytes.size() - p; };

    for (int layer = 0; layer < header.layernum; ++layer) {
        auto record = TRY(ByteToStructure<PelmarSvgHeadInfo>(bytes, p));
        p += PelmarSvgHeadInfo::Size;

        auto info = std::make_shared<SvgHeadInfo>();
        info->headName = record.layerName;
        info->headType = record.headType;
        info->headMat = record.headMat;
        info->headColor = {record.r, record.g, record.b, 1};
        info->allNum = record.blockNum;
        // Layers are looked up by name, and emplace keeps the older entry, so a second layer of
        // the same name would be lost without this error.
        if (!head->headsDict.emplace(info->headName, info).second)
            return engine::make_error("PelmarSvg: layer name \"" + info->headName + "\" is used twice");
        // The list keeps the layers in file order, and Validate walks it to reach each entry of
        // the dictionary.
        head->heads.push_back(info->headName);
        if (info->isBlock()) {
            head->allBlockCount += record.blockNum;
            head->blocks.push_back(info->headName);
        }

        // One check covers the whole run, so the loads in the loop need none. The count has 16
        // bits, so the product cannot overflow.
        if (remaining() < size_t(record.blockNum) * PelmarSvgBlock::Size)
            return layout_error("the block records of layer \"" + info->headName + "\"", p);
        info->txtPos.reserve(record.blockNum);
        info->txtSize.reserve(record.blockNum);
        info->blockColor.reserve(record.blockNum);
        info->blockVertices.reserve(record.blockNum + record.decorationNum);
        info->blockIndices.reserve(record.blockNum);
        for (int i = 0; i < record.blockNum; ++i, p += PelmarSvgBlock::Size) {
            uint8_t const* b = data + p;
            info->txtPos.push_back({load_f16(b), load_f16(b + 2), 0});
            info->txtSize.push_back({load_f16(b + 4), load_f16(b + 6)});
            info->blockColor.push_back(load_rgb16(b + 8));
            info->blockVertices.push_back(load_u16(b + 14));
            info->blockIndices.push_back(load_i32(b + 16));
        }

        if (remaining() < size_t(record.decorationNum) * PelmarSvgDecoration::Size)
            return layout_error("the decoration records of layer \"" + info->headName + "\"", p);
        info->decorationLineColor.reserve(record.decorationNum);
        for (int i = 0; i < record.decorationNum; ++i, p += PelmarSvgDecoration::Size) {
            uint8_t const* d = data + p;
            info->decorationLineColor.push_back(load_rgb16(d));
            // Decoration counts go into the same vector as block counts, after them. Entry i
            // belongs to decoration i only if the layer has no block records, which Validate
            // enforces.
            info->blockVertices.push_back(load_u16(d + 6));
        }

        // Such a layer passes here with empty vectors, but Validate refuses it, so ReadHead does
        // not return it.
        if (record.verticesnum == 0)
            continue; // no vertices and no indices follow, whatever indicesnum says

        if (remaining() < size_t(record.verticesnum) * vertex_size)
            return layout_error("the vertices of layer \"" + info->headName + "\"", p);
        info->verticesV3.resize(record.verticesnum);
        if (header.half) {
            for (auto& v : info->verticesV3) {
                v = {load_f16(data + p), load_f16(data + p + 2), 0};
                p += 4;
            }
        } else {
            for (auto& v : info->verticesV3) {
                v = {load_f32(data + p), load_f32(data + p + 4), 0};
                p += 8;
            }
        }
        // Only block layers get texture coordinates, the position divided by the scaled picture
        // size. With a width of 1000 and sizeMesh 0.01, u_scale is 10 and a vertex at x 2.5 gets u
        // 0.25. A zero size gives non-finite values here, which Validate turns into an error.
        if (info->isBlock()) {
            info->uvs.resize(record.verticesnum);
            for (size_t i = 0; i < info->verticesV3.size(); ++i)
                info->uvs[i] = {info->verticesV3[i].x / u_scale, info->verticesV3[i].y / v_scale};
        }

        // This must come before the casts to size_t, which would turn a negative count into a huge
        // one.
        if (record.indicesnum < 0)
            return engine::make_error("PelmarSvg: layer \"" + info->headName + "\" has a negative index count");
        // Dividing the remaining bytes avoids multiplying a 32-bit count by 4, which could
        // overflow a 32-bit size_t. With 10 bytes left there is room for 2 indices, so a count of
        // 3 fails.
        if (remaining() / 4 < size_t(record.indicesnum))
            return layout_error("the indices of layer \"" + info->headName + "\"", p);
        info->indicesInt.resize(size_t(record.indicesnum));
        for (auto& index : info->indicesInt) {
            index = load_i32(data + p);
            p += 4;
        }
    }
    // Bytes after the last layer are not looked at and do not make the file fail.
    return head;
}

// [SECTION] Invariants ------------------------------------------------------------------------

namespace {

// Alpha is left out because the reader sets it to 1 itself.
bool finite(engine::Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b); }

engine::Error layer_error(SvgHeadInfo const& info, std::string const& what)
{
    return engine::make_error("PelmarSvg: layer \"" + info.headName + "\" " + what);
}

// Every index of [begin, begin + count) points into [first, first + vertices).
bool indices_inside(std::vector<int> const& indices, size_t begin, size_t count, int first, int vertices)
{
    // Unsigned wrap-around tests both ends with one comparison. With first 10 and 4 vertices,
    // index 13 gives 3 and passes, 14 gives 4 and fails, and 9 wraps to 4294967295 and fails. With
    // no vertices every index fails, while an empty range passes.
    uint32_t const span = uint32_t(vertices);
    for (size_t i = begin; i < begin + count; ++i) {
        if (uint32_t(indices[i]) - uint32_t(first) >= span)
            return false;
    }
    return true;
}

// Checks that the blocks divide the layer's vertices and indices among themselves without gaps. It
// relies on the per-block vectors having equal lengths, as ReadLayout fills them.
engine::Result<void> validate_block_layer(SvgHeadInfo const& info)
{
    if (!info.decorationLineColor.empty())
        return layer_error(info, "is a block layer with decoration records");
    size_t const blocks = info.blockIndices.size();
    // The sums have 64 bits because index counts are full ints, and two large ones could already
    // overflow an int.
    int64_t vertex_sum = 0, index_sum = 0;
    for (size_t i = 0; i < blocks; ++i) {
        if (info.blockIndices[i] < 0 || info.blockIndices[i] % 3 != 0)
            return layer_error(info, "block " + std::to_string(i) + " has an index count that is not whole triangles");
        if (info.txtSize[i].y < 0 || !std::isfinite(info.txtSize[i].x) || !std::isfinite(info.txtSize[i].y))
            return layer_error(info, "block " + std::to_string(i) + " has a negative or non-finite label size");
        if (!std::isfinite(info.txtPos[i].x) || !std::isfinite(info.txtPos[i].y) || !finite(info.blockColor[i]))
            return layer_error(info, "block " + std::to_string(i) + " has a non-finite label centre or colour");
        vertex_sum += info.blockVertices[i];
        index_sum += info.blockIndices[i];
    }
    if (vertex_sum != int64_t(info.verticesV3.size()))
        return layer_error(info, "block vertex counts add up to " + std::to_string(vertex_sum) + ", not "
                                     + std::to_string(info.verticesV3.size()));
    if (index_sum != int64_t(info.indicesInt.size()))
        return layer_error(info, "block index counts add up to " + std::to_string(index_sum) + ", not "
                                     + std::to_string(info.indicesInt.size()));
    // This pass relies on the checks above: counts are not negative and add up exactly, so each
    // slice lies inside indicesInt. With blocks of 4 and 3 vertices and 6 and 3 indices, the
    // second block owns indices 6 to 8, whose values must be 4 to 6.
    int vertex_begin = 0;
    size_t index_begin = 0;
    for (size_t i = 0; i < blocks; ++i) {
        if (!indices_inside(info.indicesInt, index_begin, size_t(info.blockIndices[i]), vertex_begin,
                            info.blockVertices[i]))
            return layer_error(info, "block " + std::to_string(i) + " has an index outside its own vertices");
        vertex_begin += info.blockVertices[i];
        index_begin += size_t(info.blockIndices[i]);
    }
    return {};
}

} // namespace

// Expects a head as ReadLayout builds it, with every name in heads present in headsDict, and stops
// at the first broken rule.
engine::Result<void> PelmarSvg::Validate(SvgHead const& head)
{
    // Tested before the sign, because a NaN compares false with 0 and would slip through the next
    // check.
    if (!std::isfinite(head.svgSize.x) || !std::isfinite(head.svgSize.y))
        return engine::make_error("PelmarSvg: picture size is not finite");
    // A picture without layers may have a zero size, as nothing is divided by it.
    if (!head.heads.empty() && (head.svgSize.x <= 0 || head.svgSize.y <= 0))
        return engine::make_error("PelmarSvg: picture size is not positive");

    for (auto const& name : head.heads) {
        SvgHeadInfo const& info = *head.headsDict.at(name);
        if (info.headName.size() >= PelmarSvgHeadInfo::NameField)
            return layer_error(info, "has a name without its ending zero byte");
        if (info.headType < SvgHeadInfo::KindLine || info.headType > SvgHeadInfo::KindDecoration)
            return layer_error(info, "has the unknown kind " + std::to_string(info.headType));
        if (info.verticesV3.empty())
            return layer_error(info, "has no vertices");
        if (info.indicesInt.size() % 3 != 0)
            return layer_error(info, "has an index count that is not whole triangles");
        if (!finite(info.headColor))
            return layer_error(info, "has a non-finite colour");
        for (auto const& v : info.verticesV3) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                return layer_error(info, "has a non-finite vertex");
        }
        // The vertices are finite by now, but dividing by a very small picture size can still
        // overflow to infinity. Layers other than blocks have no uvs and skip this loop.
        for (auto const& uv : info.uvs) {
            if (!std::isfinite(uv.x) || !std::isfinite(uv.y))
                return layer_error(info, "has a vertex too far outside the picture");
        }

        if (info.isBlock()) {
            TRY(validate_block_layer(info));
            continue;
        }
        // blockIndices has one entry per block record, so it must be empty here. This also makes
        // blockVertices[i] below the count of decoration i.
        if (!info.blockIndices.empty())
            return layer_error(info, "is not a block layer but has block records");
        if (info.isDecoration()) {
            int64_t sum = 0;
            for (size_t i = 0; i < info.decorationLineColor.size(); ++i) {
                if (!finite(info.decorationLineColor[i]))
                    return layer_error(info, "has a non-finite decoration colour");
                sum += info.blockVertices[i];
            }
            if (sum != int64_t(info.verticesV3.size()))
                return layer_error(info, "decoration vertex counts add up to " + std::to_string(sum) + ", not "
                                             + std::to_string(info.verticesV3.size()));
        } else if (!info.decorationLineColor.empty()) {
            return layer_error(info, "is a line layer with decoration records");
        }
        // Indices of line and decoration layers count from the start of the layer, not from the
        // start of each decoration, so one range covers them all.
        if (!indices_inside(info.indicesInt, 0, info.indicesInt.size(), 0, int(info.verticesV3.size())))
            return layer_error(info, "has an index outside its vertices");
    }
    return {};
}

engine::Result<std::shared_ptr<SvgHead>> PelmarSvg::ReadHead(std::span<uint8_t const> bytes, float sizeMesh)
{
    // The layout is read first and then checked, so a caller gets either a head that passed both
    // steps or the first error.
    auto head = TRY(ReadLayout(bytes, sizeMesh));
    TRY(Validate(*head));
    return head;
}

// [SECTION] Compressed files ------------------------------------------------------------------

engine::Result<std::shared_ptr<SvgHead>> PelmarSvg::ReadCompressed(std::span<uint8_t const> file, float sizeMesh)
{
    // The unpacked bytes live only until this function returns. That is enough, because ReadLayout
    // copies each value and the head keeps no pointer into them.
    auto plain = TRY(LZMA4::Decompress(file));
    return ReadHead(plain, sizeMesh);
}
