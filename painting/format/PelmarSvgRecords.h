#pragma once
// The fixed-size records of a picture file's plain (decompressed) layout. All fields are
// little-endian; f16 fields are already converted to float here. Sizes are the on-disk sizes.

#include <cstddef>
#include <cstdint>
#include <string>

struct PelmarSvgHead {
    static constexpr size_t Size = 52;
    uint16_t headver = 0;
    bool isPic = false;
    uint16_t layernum = 0;
    float svgWidth = 0;
    float svgHeight = 0;
    bool half = false;

    static PelmarSvgHead read(uint8_t const* p);
};

struct PelmarSvgHeadInfo {
    static constexpr size_t Size = 92;
    static constexpr size_t NameField = 50;
    std::string layerName;
    // False when the name field held no zero byte (a name may have at most 49 bytes).
    bool nameEnded = true;
    uint16_t headType = 0;
    uint16_t headMat = 0;
    uint16_t blockNum = 0;
    uint16_t verticesnum = 0;
    int32_t indicesnum = 0;
    float r = 0, g = 0, b = 0;
    uint16_t decorationNum = 0;

    static PelmarSvgHeadInfo read(uint8_t const* p);
};

struct PelmarSvgBlock {
    static constexpr size_t Size = 20;
};

struct PelmarSvgDecoration {
    static constexpr size_t Size = 8;
};
