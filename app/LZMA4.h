#pragma once
// LZMA4: turns a whole LZMA "alone" container into its plain bytes. The container is the
// properties byte ((pb × 5 + lp) × 9 + lc), the dictionary size (32-bit little-endian), the plain
// length L (64-bit little-endian; all ones: unknown, the stream ends with an end marker) and the
// LZMA stream. The content package and the picture files come in it.

#include "engine/core/Result.h"
#include "engine/storage/Storage.h"

#include <cstdint>
#include <istream>
#include <span>

class LZMA4 {
public:
    static constexpr size_t HeaderSize = 13;
    static constexpr uint64_t UnknownLength = ~uint64_t(0);
    // Larger declared lengths are refused instead of allocated.
    static constexpr uint64_t MaxPlainSize = uint64_t(512) << 20;

    // Exactly L bytes, also when the stream holds more; fewer than 13 bytes fail with "Input
    // stream is not valid", bad properties or a damaged or short stream with an "LZMA4:" error.
    static engine::Result<engine::Bytes> Decompress(std::span<uint8_t const> src);
    // Reads the stream to its end and decodes it as above.
    static engine::Result<engine::Bytes> Decompress(std::istream& src);
};
