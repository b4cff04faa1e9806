// CFunc: the app's Base64 variant, MD5 digests and the feedback page's percent-encoding.

#include "app/CFunc.h"
#include "app/CFuncUtf.h"

#include <openssl/evp.h>

namespace {

// Turns bytes into text and back for CFunc. EncodeBase64 runs a standard encoder and then swaps
// three characters; DecodeBase64 undoes the swaps, runs a strict decoder and repairs its output to
// valid UTF-8, so the pair restores UTF-8 text but not arbitrary binary data. CommonMD5 and
// WSQUrlEncode work independently of that pair, and nothing here keeps state between calls.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// '=' gives -1 just as a bad character does, so base64_decode has to tell padding from errors
// itself.
int base64_value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::string base64_encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // char may be signed: without the uint8_t casts a byte such as 0xFF would set bits above
        // the low 24, and v >> 18 would index past the alphabet.
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += kBase64Alphabet[v >> 18];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest) {
        // One byte left over gives two characters and "==", two give three characters and "=". For
        // "A", v is 0x410000, both indexes are 16 and the result is "QQ==".
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | (rest == 2 ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0);
        out += kBase64Alphabet[v >> 18];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Standard Base64 with padding and no white space; nullopt for anything else.
std::optional<std::string> base64_decode(std::string_view text)
{
    // Empty text passes this test and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0)
        return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=')
        pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int d = base64_value(c);
            if (d < 0) {
                // '=' counts as zero bits only in the final pad places of the last group. "Q=Q="
                // has pad 1, so its '=' at k = 1 is refused.
                if (!(c == '=' && last && k >= 4 - pad))
                    return std::nullopt;
                d = 0;
            }
            v = v << 6 | uint32_t(d);
        }
        out += char(v >> 16);
        if (!last || pad < 2)
            out += char((v >> 8) & 0xff);
        if (!last || pad < 1)
            out += char(v & 0xff);
    }
    return out;
}

// An ill-formed sequence becomes U+FFFD, which takes three bytes, so out may outgrow the reserved
// size.
std::string sanitize_utf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();)
        cfunc_utf::append_utf8(out, cfunc_utf::next_code_point(bytes, i));
    return out;
}

std::string replace_all(std::string text, char from, char to)
{
    for (char& c : text) {
        if (c == from)
            c = to;
    }
    return text;
}

} // namespace

// '|', '_' and '@' lie outside the Base64 alphabet, so DecodeBase64 can reverse the swaps without
// ambiguity. "A" gives "QQ==" and then "QQ@@".
std::string CFunc::EncodeBase64(std::string_view source)
{
    std::string encoded = base64_encode(source);
    encoded = replace_all(std::move(encoded), '/', '|');
    encoded = replace_all(std::move(encoded), '+', '_');
    return replace_all(std::move(encoded), '=', '@');
}

std::string CFunc::DecodeBase64(std::string_view result)
{
    std::string text = replace_all(std::string(result), '|', '/');
    text = replace_all(std::move(text), '_', '+');
    text = replace_all(std::move(text), '@', '=');
    auto bytes = base64_decode(text);
    // On failure the caller gets the text after the swaps, not the input as passed: "a|b" comes
    // back as "a/b".
    if (!bytes)
        return text;
    return sanitize_utf8(*bytes);
}

std::string CFunc::CommonMD5(std::string_view str)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(str.data(), str.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return "";
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits per byte keep leading zeros, so an MD5 digest is always 32 lower-case
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string CFunc::WSQUrlEncode(std::string_view str)
{
    std::string out;
    // Writes one UTF-16 unit, not UTF-8 bytes, as unpadded upper-case hex: U+4E2D gives "%4E2D"
    // and a space "%20". The longest form, '%' with four digits and the terminator, fits buf.
    auto escape = [&](uint32_t unit) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%%%X", unit);
        out += buf;
    };
    for (size_t i = 0; i < str.size();) {
        char32_t cp = cfunc_utf::next_code_point(str, i);
        bool plain = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9') || cp == '-'
                     || cp == '_' || cp == '~' || cp == '.';
        if (plain) {
            out += char(cp);
        } else if (cp >= 0x10000) {
            // Code points above U+FFFF go out as a surrogate pair: U+1F600 leaves 0xF600, which
            // gives "%D83D%DE00".
            escape(0xD800 + ((cp - 0x10000) >> 10));
            escape(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            escape(uint32_t(cp));
        }
    }
    return out;
}
