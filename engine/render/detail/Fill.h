#pragma once
// Solid pixel fills, four pixels to a store: a fill through Color32's bytes is stored byte by
// byte, and the optimiser of the test build does not widen a loop of words by itself.

#include "engine/core/Math.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::detail {

[[gnu::always_inline]] inline void fill_pixels(Color32* first, size_t count, Color32 color)
{
    uint32_t const word = std::bit_cast<uint32_t>(color);
    uint32_t const quad[4] = {word, word, word, word};
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(static_cast<void*>(first + i), quad, sizeof quad);
    for (; i < count; ++i)
        std::memcpy(static_cast<void*>(first + i), &word, sizeof word);
}

} // namespace engine::detail
