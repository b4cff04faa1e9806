#pragma once
// IEEE 754 half-precision floats as the picture files store them (binary16, little-endian on
// disk). Reading must be fast (a large picture holds hundreds of thousands of them); writing
// rounds to nearest, ties to even, and saturates to infinity like a hardware conversion.

#include <bit>
#include <cstdint>
#include <cstring>

namespace pmv {

inline float half_to_float(uint16_t h)
{
    uint32_t sign = uint32_t(h & 0x8000u) << 16;
    uint32_t exponent = (h >> 10) & 0x1fu;
    uint32_t mantissa = h & 0x3ffu;
    uint32_t bits;
    if (exponent == 0) {
        if (mantissa == 0)
            return std::bit_cast<float>(sign);
        // Subnormal: mantissa x 2^-24, exact in a float.
        float value = float(mantissa) * (1.0f / 16777216.0f);
        return sign ? -value : value;
    }
    if (exponent == 31)
        bits = sign | 0x7f800000u | (mantissa << 13); // infinity or NaN
    else
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    return std::bit_cast<float>(bits);
}

inline uint16_t float_to_half(float f)
{
    uint32_t x = std::bit_cast<uint32_t>(f);
    uint16_t sign = uint16_t((x >> 16) & 0x8000u);
    x &= 0x7fffffffu;
    if (x > 0x7f800000u)
        return uint16_t(sign | 0x7e00u); // NaN stays NaN
    if (x >= 0x477ff000u)
        return uint16_t(sign | 0x7c00u); // 65520 and above round to infinity
    if (x < 0x33000000u)
        return sign; // below half the smallest subnormal
    if (x < 0x38800000u) {
        // Result is subnormal: value / 2^-24, rounded.
        uint32_t e = x >> 23;
        uint32_t m = (x & 0x7fffffu) | 0x800000u;
        uint32_t shift = 126 - e;
        uint32_t h = m >> shift;
        uint32_t rest = m & ((1u << shift) - 1);
        uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (h & 1)))
            ++h;
        return uint16_t(sign | h);
    }
    uint32_t h = (x >> 13) - (112u << 10);
    uint32_t rest = x & 0x1fffu;
    if (rest > 0x1000u || (rest == 0x1000u && (h & 1)))
        ++h; // a carry out of the mantissa correctly bumps the exponent
    return uint16_t(sign | h);
}

} // namespace pmv
