/*
 * Serialises a layout low byte first: a fixed header, then for each layer its record, block
 * records, decoration records, vertices and indices. The offset function walks the same sizes
 * without writing, so a change to the format must be made in both. Compression is a separate step
 * over the finished bytes.
 */
#include "tools/picture/PictureLayout.h"

#include "painting/format/Half.h"
#include "tools/lzma/LzmaEncoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tools::picture {

namespace {

// Appends to a buffer it only refers to, so the buffer must outlive it and may also be edited
// directly between calls, as the layer name is.
class ByteWriter {
public:
    explicit ByteWriter(engine::Bytes& out) : m_out(out) {}
    void u16(uint16_t v)
    {
        m_out.push_back(uint8_t(v));
        m_out.push_back(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(uint8_t(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f16(float v) { u16(pmv::float_to_half(v)); }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void zeros(size_t n) { m_out.insert(m_out.end(), n, 0); }
    // Alpha is not stored, so a colour takes six bytes.
    void rgb(engine::Color c)
    {
        f16(c.r);
        f16(c.g);
        f16(c.b);
    }

private:
    engine::Bytes& m_out;
};

// Sizes in bytes, which must equal what encode_layout writes. A block is four halves (8), a colour
// (6), a 16-bit count (2) and a 32-bit count (4), 20 in all.
constexpr size_t kHeader = 52, kLayer = 92, kBlock = 20, kDecoration = 8;

} // namespace

engine::Bytes encode_layout(PictureLayout const& layout)
{
    engine::Bytes out;
    // Mirrors the writing below so that the buffer is allocated once. A wrong total would cost
    // speed, not correctness.
    size_t total = kHeader;
    for (auto const& l : layout.layers)
        total += kLayer + l.blocks.size() * kBlock + l.decorations.size() * kDecoration
                 + l.vertices.size() * (layout.half ? 4 : 8) + (l.vertices.empty() ? 0 : l.indices.size() * 4);
    out.reserve(total);
    ByteWriter w(out);

    w.u16(layout.version);
    w.zeros(2);
    w.i32(layout.is_pic ? 1 : 0);
    w.u16(uint16_t(layout.layers.size()));
    w.f16(layout.width);
    w.f16(layout.height);
    w.zeros(2);
    w.i32(layout.half ? 1 : 0);
    w.zeros(32);

    for (auto const& l : layout.layers) {
        size_t name_start = out.size();
        w.zeros(50);
        // The field is zeroed first, so a short name is zero-padded, while one of 50 bytes or more
        // fills it with no terminator. The pointer is taken after the append because growth may
        // move the buffer.
        std::memcpy(out.data() + name_start, l.name.data(), std::min<size_t>(l.name.size(), 50));
        w.u16(l.kind);
        w.u16(l.finish_mat);
        w.u16(uint16_t(l.blocks.size()));
        w.u16(uint16_t(l.vertices.size()));
        w.zeros(2);
        w.i32(int32_t(l.indices.size()));
        w.rgb(l.color);
        w.u16(uint16_t(l.decorations.size()));
        w.zeros(20);
        for (auto const& b : l.blocks) {
            w.f16(b.label_centre.x);
            w.f16(b.label_centre.y);
            w.f16(b.label_size.x);
            w.f16(b.label_size.y);
            w.rgb(b.color);
            w.u16(b.vertices);
            w.i32(b.indices);
        }
        for (auto const& d : l.decorations) {
            w.rgb(d.color);
            w.u16(d.vertices);
        }
        // The index count is already in the record, but the indices themselves are left out when
        // there are no vertices. The size sum and layout_offsets use the same condition.
        if (l.vertices.empty())
            continue;
        for (auto v : l.vertices) {
            if (layout.half) {
                w.f16(v.x);
                w.f16(v.y);
            } else {
                w.f32(v.x);
                w.f32(v.y);
            }
        }
        for (int32_t i : l.indices)
            w.i32(i);
    }
    return out;
}

std::vector<LayerOffsets> layout_offsets(PictureLayout const& layout)
{
    std::vector<LayerOffsets> offsets;
    size_t p = kHeader;
    for (auto const& l : layout.layers) {
        LayerOffsets o;
        // The first record starts at 52 and its blocks at 144. With one block, no decorations and
        // three half-precision vertices, the vertices start at 164 and the indices at 176.
        o.record = p;
        o.blocks = p + kLayer;
        o.decorations = o.blocks + l.blocks.size() * kBlock;
        o.vertices = o.decorations + l.decorations.size() * kDecoration;
        o.indices = o.vertices + l.vertices.size() * (layout.half ? 4 : 8);
        o.end = o.indices + (l.vertices.empty() ? 0 : l.indices.size() * 4);
        p = o.end;
        offsets.push_back(o);
    }
    return offsets;
}

engine::Result<engine::Bytes> compress_picture(std::span<uint8_t const> plain) { return tools::lzma_encode(plain); }

} // namespace tools::picture
