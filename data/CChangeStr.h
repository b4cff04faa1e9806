#pragma once
// The byte scrambler every record file passes through. A text's UTF-8 bytes are scrambled one by
// one and kept as a text of ISO-8859-1 characters (held here, like every text, in UTF-8), so a
// scrambled byte from 0x80 up takes two bytes in the file. jje undoes jja for any text and key.

#include <cstdint>
#include <string>
#include <string_view>

class CChangeStr {
public:
    CChangeStr() = delete;

    static constexpr uint8_t kFirstMask = 0x3C;
    static constexpr uint8_t kSecondMask = 0xA5;
    // The key every record file is written and read with.
    static constexpr uint8_t kRecordKey = 0x5B;

    static uint8_t ScrambleByte(uint8_t b, uint8_t k) { return uint8_t(uint8_t((b ^ kFirstMask) + k) ^ kSecondMask); }
    static uint8_t UnscrambleByte(uint8_t b, uint8_t k) { return uint8_t(uint8_t((b ^ kSecondMask) - k) ^ kFirstMask); }

    static std::string jja(std::string_view str, uint8_t k);
    // A character above U+00FF reads as the byte 0x3F ("?"); bytes that do not form UTF-8 after
    // unscrambling become U+FFFD.
    static std::string jje(std::string_view str, uint8_t k);
};
