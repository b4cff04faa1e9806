/*
 * Converts between UTF-8 bytes and code points, one at a time. next_code_point reads at an index
 * and moves it on, and append_utf8 writes a code point back, so a loop over the two rewrites a
 * string as valid UTF-8. Callers must keep the index below the size, and such loops end because
 * each call advances it by at least one byte.
 */
#pragma once
// UTF-8 helpers shared by the CFunc sources.

#include <cstdint>
#include <string>
#include <string_view>

namespace cfunc_utf {

// Decodes one UTF-8 sequence at s[i]; an ill-formed one gives U+FFFD over its longest valid
// prefix (at least one byte).
inline char32_t next_code_point(std::string_view s, size_t& i)
{
    auto byte = [&](size_t k) { return k < s.size() ? uint8_t(s[k]) : uint8_t(0); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length;
    // lo and hi bound the next byte. After E0 or F0 the raised lo rejects overlong forms, after ED
    // the lowered hi rejects surrogates, and after F4 it rejects values above U+10FFFF.
    uint8_t lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0;
        if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;
        if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        // Stray continuation bytes and the leads C0, C1 and F5 to FF, which can't begin a valid
        // sequence.
        ++i;
        return 0xFFFD;
    }
    size_t k = i + 1;
    for (int n = 1; n < length; ++n, ++k) {
        uint8_t b = byte(k);
        if (k >= s.size() || b < lo || b > hi) {
            // The byte that broke the sequence is not consumed: E4 B8 41 gives U+FFFD and then
            // 'A'.
            i = k;
            return 0xFFFD;
        }
        // Only the second byte has a narrowed range; later ones take any continuation byte.
        lo = 0x80, hi = 0xBF;
        cp = cp << 6 | (b & 0x3F);
    }
    i = k;
    return cp;
}

// Expects a valid code point, since surrogates would be encoded as they are. U+4E2D gives E4 B8
// AD.
inline void append_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace cfunc_utf
