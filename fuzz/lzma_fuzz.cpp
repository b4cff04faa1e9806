// LZMA4::Decompress on arbitrary bytes: it must fail cleanly or give exactly the declared length,
// and both of its forms must agree.
#include "app/LZMA4.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    auto decoded = LZMA4::Decompress(std::span<uint8_t const>(data, size));
    if (decoded.is_ok() && size >= LZMA4::HeaderSize) {
        uint64_t length = 0;
        for (int i = 7; i >= 0; --i)
            length = length << 8 | data[5 + i];
        if (length != LZMA4::UnknownLength && decoded->size() != length)
            std::abort();
    }
    std::istringstream stream(std::string(reinterpret_cast<char const*>(data), size));
    auto streamed = LZMA4::Decompress(stream);
    if (streamed.is_ok() != decoded.is_ok() || (decoded.is_ok() && *streamed != *decoded))
        std::abort();
    return 0;
}
