#pragma once
// A small 64-bit hash for draw signatures: not for storage, only to tell this frame's state from
// the last frame's.

#include <bit>
#include <cstdint>
#include <cstring>

namespace engine::detail {

inline uint64_t hash_mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
}

inline uint64_t hash_mix(uint64_t h, float v) { return hash_mix(h, uint64_t(std::bit_cast<uint32_t>(v))); }

inline uint64_t hash_mix(uint64_t h, void const* p) { return hash_mix(h, uint64_t(reinterpret_cast<uintptr_t>(p))); }

inline uint64_t hash_floats(uint64_t h, float const* v, int count)
{
    for (int i = 0; i < count; ++i)
        h = hash_mix(h, v[i]);
    return h;
}

} // namespace engine::detail
