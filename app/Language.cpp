// Language: the language table, composite formatting and category names.
//
// [Formatting of one argument] standard numeric formats and 0/# patterns
// [Composite formatting]        "{index[,alignment][:format]}" and doubled braces
// [Table and lookups]

#include "app/Language.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// [Formatting of one argument] ---------------------------------------------------------------------

namespace {

// Walks left to right and puts a comma wherever the count of digits still to come is a multiple of
// three: "1234567" gives "1,234,567". The callers pass digits without a sign, because "-123" would
// come out as "-,123".
std::string group_thousands(std::string digits)
{
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[size_t(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    return out;
}

// Fixed notation with `decimals` digits after the point, halves away from zero.
std::string fixed(double value, int decimals, bool& negative)
{
    // The sign travels apart from the digits, so that callers can pad and group first and put the
    // minus in front at the end.
    negative = std::signbit(value);
    double magnitude = std::fabs(value);
    double scale = std::pow(10.0, decimals);
    // Rounding happens here, before printing, because snprintf on its own would turn an exact 2.5
    // with no decimals into "2"; this gives "3".
    double rounded = std::floor(magnitude * scale + 0.5) / scale;
    // The largest double has 309 integer digits; with the point and the 40 decimals that F and N
    // allow at most, that makes 350 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    // A value that rounds to zero loses its sign: -0.001 with two decimals gives "0.00", not
    // "-0.00".
    if (rounded == 0)
        negative = false;
    return buf;
}

std::string with_sign(bool negative, std::string text) { return negative ? "-" + text : text; }

// A pattern of digit placeholders "0" (always shown) and "#" (shown when significant), an
// optional "." and "," for thousands; text before and after the placeholders is kept.
std::string custom_number(double value, std::string_view pattern)
{
    // The placeholders run from the first to the last of these four characters. A pattern without
    // any of them is returned as it stands, and the value does not appear.
    size_t first = pattern.find_first_of("0#.,");
    size_t last = pattern.find_last_of("0#.,");
    if (first == std::string_view::npos)
        return std::string(pattern);
    std::string_view prefix = pattern.substr(0, first);
    std::string_view suffix = pattern.substr(last + 1);
    std::string_view body = pattern.substr(first, last - first + 1);
    size_t point = body.find('.');
    std::string_view int_part = body.substr(0, point);
    std::string_view frac_part = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

    int min_int = 0;
    // From the first "0" on, each placeholder demands a digit, "#" included: "#,##0" needs one
    // digit, "0,000" needs four, "#" none.
    if (size_t zero = int_part.find('0'); zero != std::string_view::npos) {
        for (char c : int_part.substr(zero)) {
            if (c == '0' || c == '#')
                ++min_int;
        }
    }
    bool grouping = int_part.find(',') != std::string_view::npos;
    int min_frac = 0, max_frac = 0;
    // The last "0" decides how many decimals must stay, the count of all placeholders how many
    // may: "0.0#0#" gives at least three and at most four.
    for (size_t i = 0; i < frac_part.size(); ++i) {
        if (frac_part[i] == '0')
            min_frac = max_frac + 1;
        if (frac_part[i] == '0' || frac_part[i] == '#')
            ++max_frac;
    }

    bool negative = false;
    std::string text = fixed(value, max_frac, negative);
    size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
    // The value was rounded to the most decimals allowed; now zeros at the end go until the
    // required ones remain. With "0.0##", 1.5 passes through "1.500" to "1.5".
    while (int(frac.size()) > min_frac && frac.back() == '0')
        frac.pop_back();
    // Without a required integer digit the lone zero goes: 0.5 under "#.##" gives ".5".
    if (whole == "0" && min_int == 0)
        whole.clear();
    // Padding has to come before grouping so that the added zeros get their commas too: 12 under
    // "0,000" becomes "0012", then "0,012".
    if (int(whole.size()) < min_int)
        whole.insert(0, size_t(min_int) - whole.size(), '0');
    if (grouping)
        whole = group_thousands(whole);
    std::string out = whole;
    if (!frac.empty())
        out += "." + frac;
    if (out.empty())
        out = "0"; // "#" of zero still writes nothing in the platform; a visible 0 reads better
    // The minus goes before the kept text, not between it and the digits: -5 under "$0.00" gives
    // "-$5.00".
    return with_sign(negative, std::string(prefix) + out + std::string(suffix));
}

} // namespace

// Picks one of three ways for a number: an empty format gives the plain text, a letter followed by
// nothing but digits is a standard format, and everything else is read as a placeholder pattern. A
// text argument ignores the format.
std::string LangArg::format(std::string_view fmt) const
{
    if (m_kind == Kind::Text)
        return m_text;
    bool integral = m_kind == Kind::Signed || m_kind == Kind::Unsigned;
    // F, N and patterns work on this double, so integers beyond 2^53 may lose their last digits
    // there; D, X and the plain form use the stored integer.
    double as_double = m_kind == Kind::Signed     ? double(m_signed)
                       : m_kind == Kind::Unsigned ? double(m_unsigned)
                                                  : m_double;
    auto plain = [&] {
        if (m_kind == Kind::Signed)
            return std::to_string(m_signed);
        if (m_kind == Kind::Unsigned)
            return std::to_string(m_unsigned);
        // A float was widened to double when it was stored; the cast hands it on as a float again,
        // without the digits that widening exposes.
        return m_kind == Kind::Single ? CFunc::NumberToStr(float(m_double)) : CFunc::NumberToStr(m_double);
    };
    if (fmt.empty())
        return plain();

    char letter = fmt[0];
    std::string_view count_text = fmt.substr(1);
    bool standard = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    for (char c : count_text)
        standard = standard && c >= '0' && c <= '9';
    if (standard) {
        // -1 stands for "no count given". Only three digits are read, so a long count cannot
        // overflow atoi, and the result is capped: "F1000" is read as 100 and becomes 40.
        int count = count_text.empty() ? -1 : std::min(std::atoi(std::string(count_text).substr(0, 3).c_str()), 40);
        bool negative = false;
        switch (letter) {
        case 'D':
        case 'd': {
            if (!integral)
                return plain();
            negative = m_kind == Kind::Signed && m_signed < 0;
            // Negating the smallest int64 directly would overflow. Adding 1 first avoids that: -5
            // goes to -4, then 4, then 5, and the smallest value reaches 2^63, which fits the
            // unsigned type.
            uint64_t magnitude = m_kind == Kind::Unsigned ? m_unsigned
                                 : negative               ? uint64_t(-(m_signed + 1)) + 1
                                                          : uint64_t(m_signed);
            std::string digits = std::to_string(magnitude);
            // The count covers digits only, the sign comes on top: -5 under "D3" gives "-005".
            if (count > int(digits.size()))
                digits.insert(0, size_t(count) - digits.size(), '0');
            return with_sign(negative, digits);
        }
        case 'F':
        case 'f': {
            std::string text = fixed(as_double, count < 0 ? 2 : count, negative);
            return with_sign(negative, text);
        }
        case 'N':
        case 'n': {
            std::string text = fixed(as_double, count < 0 ? 2 : count, negative);
            size_t dot = text.find('.');
            // Only the part before the point is grouped; the decimals are appended untouched.
            std::string out = group_thousands(text.substr(0, dot));
            if (dot != std::string::npos)
                out += text.substr(dot);
            return with_sign(negative, out);
        }
        case 'X':
        case 'x': {
            if (!integral)
                return plain();
            char buf[32];
            // A negative number shows its 64-bit two's complement, whatever the width of the
            // caller's type: -1 gives sixteen F digits.
            uint64_t bits = m_kind == Kind::Signed ? uint64_t(m_signed) : m_unsigned;
            std::snprintf(buf, sizeof buf, letter == 'X' ? "%0*llX" : "%0*llx", count < 0 ? 0 : count,
                          static_cast<unsigned long long>(bits));
            return buf;
        }
        // Letters without a case here, such as "G", drop the format and its count.
        default:
            return plain();
        }
    }
    return custom_number(as_double, fmt);
}

// [Composite formatting] ---------------------------------------------------------------------------

std::string Language::Format(std::string_view pattern, std::span<LangArg const> values)
{
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            out += '}';
            // A pair of closing braces yields one; a single one outside a placeholder is kept
            // rather than treated as an error.
            i += i + 1 < pattern.size() && pattern[i + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = pattern.find('}', i);
        // An opening brace that is never closed ends the parsing: the rest of the pattern is
        // copied as written.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view whole = pattern.substr(i, close - i + 1);
        // Moving on before the item is parsed lets the branches below simply continue, whether the
        // item is valid or not.
        i = close + 1;

        size_t k = 0;
        size_t index = 0;
        while (k < item.size() && item[k] == ' ')
            ++k;
        size_t digits_start = k;
        // At most six digits are taken, so the index cannot overflow. A seventh stays unread,
        // fails the test for ":" below, and the placeholder is copied as written.
        while (k < item.size() && item[k] >= '0' && item[k] <= '9' && k - digits_start < 6)
            index = index * 10 + size_t(item[k++] - '0');
        bool has_index = k > digits_start;
        while (k < item.size() && item[k] == ' ')
            ++k;
        int alignment = 0;
        bool ok = has_index;
        if (ok && k < item.size() && item[k] == ',') {
            ++k;
            while (k < item.size() && item[k] == ' ')
                ++k;
            bool left = k < item.size() && item[k] == '-';
            if (left)
                ++k;
            size_t align_start = k;
            while (k < item.size() && item[k] >= '0' && item[k] <= '9' && k - align_start < 4)
                alignment = alignment * 10 + (item[k++] - '0');
            // A comma must be followed by a number; "{0,}" counts as malformed.
            ok = k > align_start;
            if (left)
                alignment = -alignment;
            while (k < item.size() && item[k] == ' ')
                ++k;
        }
        std::string_view fmt;
        if (ok && k < item.size()) {
            ok = item[k] == ':';
            // What follows the colon goes to the argument unchanged, spaces included.
            fmt = item.substr(k + 1);
        }
        // A malformed item or an index without a value shows up in the output as its own source
        // text, so a faulty table entry stays visible and the rest is still formatted.
        if (!ok || index >= values.size()) {
            out.append(whole);
            continue;
        }
        std::string text = values[index].format(fmt);
        size_t width = size_t(std::abs(alignment));
        // Width counts characters, not bytes: UTF-8 continuation bytes do not count.
        size_t chars = 0;
        for (unsigned char ch : text)
            chars += (ch & 0xC0) != 0x80;
        // A positive alignment pads on the left, a negative one on the right: "ab" under "{0,5}"
        // gets three spaces before it, under "{0,-5}" three after it. Longer text is never cut.
        if (chars < width) {
            std::string pad(width - chars, ' ');
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
    }
    return out;
}

// [Table and lookups] ------------------------------------------------------------------------------

std::unordered_map<int, std::string> Language::langXML;
std::map<int, GlobalString> Language::categoryNames;

std::string Language::LangPath(std::string_view lang) { return "Lang/" + std::string(lang) + ".xml"; }

// Adds to the table without clearing it, so on a second read the ids already present keep their
// texts and each logs a warning.
engine::Result<void> Language::readLangXml(std::string_view txt)
{
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(txt.data(), txt.size());
    if (!parsed)
        return engine::make_error(std::string("Language: the language table is not well-formed XML (")
                                  + parsed.description() + " at offset " + std::to_string(parsed.offset) + ")");
    pugi::xml_node root = doc.child("root");
    if (!root)
        return engine::make_error("Language: the language table has no element \"root\"");
    for (pugi::xml_node node : root.children()) {
        // Comments and loose text between the elements are nodes too and carry no id.
        if (node.type() != pugi::node_element)
            continue;
        std::string id_text = node.attribute("id").as_string();
        std::string_view digits = id_text;
        while (!digits.empty() && digits.front() == ' ')
            digits.remove_prefix(1);
        while (!digits.empty() && digits.back() == ' ')
            digits.remove_suffix(1);
        int id = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // The whole attribute must be one int: an empty or missing id, "12a" and a number out of
        // range are all skipped.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            engine::Log::warning("Language: skipped a text whose id \"" + id_text + "\" is not an integer");
            continue;
        }
        auto [it, added] = langXML.emplace(id, node.attribute("name").as_string());
        if (!added)
            engine::Log::warning("Language: text id " + id_text + " appears twice; the first text is kept");
    }
    return {};
}

std::string Language::GetLangArgs(int nMsgID, std::span<LangArg const> values)
{
    auto it = langXML.find(nMsgID);
    if (it == langXML.end())
        return "";
    // Without values the text skips Format: "{{0}}" becomes "{0}", and a single "{0}" stays as it
    // is.
    if (values.empty()) {
        std::string out;
        std::string const& text = it->second;
        for (size_t i = 0; i < text.size(); ++i) {
            out += text[i];
            if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i])
                ++i;
        }
        return out;
    }
    return Format(it->second, values);
}

std::string Language::GetCategoryName(int id)
{
    auto it = categoryNames.find(id);
    if (it == categoryNames.end())
        return "";
    // The language is read on each call, so a change of it shows at the next lookup.
    return globalData::lang == "zh" ? it->second.zh : it->second.en;
}
