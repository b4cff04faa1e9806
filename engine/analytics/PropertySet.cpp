/*
 * Keeps properties in a vector in the order of adding and writes them out as compact JSON. to_json
 * walks the entries and lets a visitor choose the form by the stored type, sending keys and texts
 * through the same quoting that quote_json offers. Bytes that are not UTF-8 are replaced on the
 * way, so bad text does not stop a record.
 */
#include "engine/analytics/PropertySet.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine::analytics {

void PropertySet::add(std::string_view key, PropertyValue value)
{
    // The linear search keeps the order: adding a, b and then a again leaves a, b with the new
    // value for a.
    for (auto& [k, v] : m_entries) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::string(key), std::move(value));
}

// The pointer leads into the vector, so a later add or clear can invalidate it.
PropertyValue const* PropertySet::find(std::string_view key) const
{
    for (auto const& [k, v] : m_entries) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

std::string format_float(float value)
{
    if (!std::isfinite(value))
        return "null";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return "null";
    std::string text(buffer, end);
    // Fixed notation gives 1 for 1.0f; without the added decimal a reader would take it for an
    // integer.
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

namespace {

// The length of the valid UTF-8 sequence at `p`, or 0.
size_t utf8_length(unsigned char const* p, size_t left)
{
    unsigned char c = p[0];
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so 2. A continuation byte
    // such as 0x80 matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > left)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    // Strips the length bits, then takes in six bits per following byte: C3 A9 gives 3, then 3 <<
    // 6 | 0x29 = 0xE9.
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t i = 1; i < n; ++i)
        cp = (cp << 6) | (p[i] & 0x3F);
    // An overlong form spends more bytes than the code point needs: C0 80 would give 0, which is
    // below 0x80. Surrogates and values above 0x10FFFF are refused too.
    bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

void append_quoted(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    auto const* p = reinterpret_cast<unsigned char const*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = p[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c < 0x20) {
            switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            }
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else if (size_t n = utf8_length(p + i, text.size() - i)) {
            out.append(text.data() + i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD"; // U+FFFD for a byte that is not UTF-8
            // Only one byte is skipped, so the rest is examined anew: a cut-off E2 82 at the end
            // gives two replacement characters.
            ++i;
        }
    }
    out += '"';
}

} // namespace

std::string quote_json(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    append_quoted(out, text);
    return out;
}

std::string PropertySet::to_json() const
{
    std::string out;
    out.reserve(32 * m_entries.size() + 2);
    out += '{';
    bool first = true;
    for (auto const& [key, value] : m_entries) {
        if (!first)
            out += ',';
        first = false;
        append_quoted(out, key);
        out += ':';
        struct Visitor {
            std::string& out;
            void operator()(int32_t i) const { out += std::to_string(i); }
            void operator()(int64_t l) const { out += std::to_string(l); }
            void operator()(float f) const { out += format_float(f); }
            void operator()(std::optional<std::string> const& s) const
            {
                // An absent text gives null, whereas an empty one gives a pair of quotes.
                if (s)
                    append_quoted(out, *s);
                else
                    out += "null";
            }
            void operator()(nlohmann::ordered_json const& j) const
            {
                // The replace handler keeps dump from throwing on invalid UTF-8 inside the value.
                out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            }
        };
        std::visit(Visitor{out}, value);
    }
    out += '}';
    return out;
}

} // namespace engine::analytics
