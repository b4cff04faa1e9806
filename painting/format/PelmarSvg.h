#pragma once
// PelmarSvg: the picture file reader. A picture file is an LZMA "alone" container around a
// little-endian layout: a header, then per layer a layer record, its block records, its
// decoration records, its vertices (two f16 or two f32 each) and its indices (i32).
//
// ReadHead reads the layout and then checks every invariant the scene builder relies on (runs
// that add up, indices inside their block's own run, whole triangles, a vertex in every layer,
// no negative label size, finite numbers, unique names), so a picture it returns can be built
// without further checks. It never reads outside the buffer.

#include "painting/format/PelmarSvgRecords.h"
#include "painting/format/SvgHead.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <span>

class PelmarSvg {
public:
    // The decompressed file; sizeMesh is the coordinate scale (the mission passes 0.01).
    static engine::Result<std::shared_ptr<SvgHead>> ReadHead(std::span<uint8_t const> bytes, float sizeMesh);

    // The compressed file as stored: LZMA4.Decompress, then ReadHead.
    static engine::Result<std::shared_ptr<SvgHead>> ReadCompressed(std::span<uint8_t const> file, float sizeMesh);

    // The layout alone, checked only against the buffer's end and for repeated layer names.
    static engine::Result<std::shared_ptr<SvgHead>> ReadLayout(std::span<uint8_t const> bytes, float sizeMesh);
    // The invariants of a well-formed picture, checked on a read layout.
    static engine::Result<void> Validate(SvgHead const& head);

    // One fixed-size record (PelmarSvgHead or PelmarSvgHeadInfo) at startIndex.
    template<typename T>
    static engine::Result<T> ByteToStructure(std::span<uint8_t const> bytes, size_t startIndex)
    {
        if (startIndex > bytes.size() || bytes.size() - startIndex < T::Size)
            return engine::make_error("PelmarSvg: file ends inside a record at byte " + std::to_string(startIndex));
        return T::read(bytes.data() + startIndex);
    }
};
