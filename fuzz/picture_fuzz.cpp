// Fuzzes the picture file reader: any bytes, as the plain layout and as a compressed file. A
// picture that reads must be safe to build: every index is walked the way the scene builder
// walks it, so an invariant the reader let through shows up as an out-of-bounds read.

#include "painting/format/PelmarSvg.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

volatile float g_sink;

void walk(SvgHead const& head)
{
    float sum = 0;
    for (auto const& name : head.heads) {
        SvgHeadInfo const& layer = *head.headsDict.at(name);
        for (int i : layer.indicesInt)
            sum += layer.verticesV3[size_t(i)].x;
        if (!layer.isBlock())
            continue;
        size_t vertex = 0, index = 0;
        for (size_t b = 0; b < layer.blockIndices.size(); ++b) {
            for (int k = 0; k < layer.blockIndices[b]; ++k)
                sum += layer.uvs[size_t(layer.indicesInt[index + size_t(k)])].y;
            vertex += size_t(layer.blockVertices[b]);
            index += size_t(layer.blockIndices[b]);
            sum += layer.txtSize[b].y + layer.txtPos[b].x + layer.blockColor[b].r;
        }
        if (vertex != layer.verticesV3.size() || index != layer.indicesInt.size())
            __builtin_trap();
    }
    g_sink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::span<uint8_t const> bytes(data, size);
    if (auto head = PelmarSvg::ReadHead(bytes, 0.01f); head.is_ok())
        walk(*head.value());
    if (auto head = PelmarSvg::ReadCompressed(bytes, 0.01f); head.is_ok())
        walk(*head.value());
    return 0;
}
