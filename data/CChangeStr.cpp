/*
 * Turns text into its scrambled form and back, one byte at a time. jje runs in two passes, because
 * the original UTF-8 sequences can be checked only once their bytes are unscrambled.
 */
#include "data/CChangeStr.h"

#include "app/CFuncUtf.h"

std::string CChangeStr::jja(std::string_view str, uint8_t k)
{
    std::string out;
    out.reserve(str.size() + str.size() / 2);
    for (char c : str) {
        uint8_t b = ScrambleByte(uint8_t(c), k);
        if (b < 0x80) {
            out += char(b);
        } else {
            // The byte is written as the two-byte UTF-8 form of the character with that code: 0xD2
            // becomes 0xC3 0x92.
            out += char(0xC0 | (b >> 6));
            out += char(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string CChangeStr::jje(std::string_view str, uint8_t k)
{
    std::string bytes;
    bytes.reserve(str.size());
    for (size_t i = 0; i < str.size();) {
        auto c = uint8_t(str[i]);
        char32_t cp;
        if (c < 0x80) {
            cp = c;
            ++i;
        } else {
            cp = cfunc_utf::next_code_point(str, i);
        }
        bytes += char(UnscrambleByte(cp > 0xFF ? uint8_t('?') : uint8_t(cp), k));
    }
    // The unscrambled bytes as UTF-8, broken sequences replaced.
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        auto c = uint8_t(bytes[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        size_t start = i;
        char32_t cp = cfunc_utf::next_code_point(bytes, i);
        // U+FFFD may stand for a broken sequence or be a real character of the text; comparing the
        // source bytes tells them apart, and only a broken sequence is replaced.
        if (cp == 0xFFFD && std::string_view(bytes).substr(start, i - start) != "\xEF\xBF\xBD")
            cfunc_utf::append_utf8(out, 0xFFFD);
        else
            out.append(bytes, start, i - start);
    }
    return out;
}
