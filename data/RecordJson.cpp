/*
 * Turns record values into compact JSON text and converts loosely typed JSON values back.
 * RecordWriter appends to one string, and each key, value or opening bracket first calls
 * separate(), which alone decides about commas. The read overloads are what the field tables call
 * for single values: each returns false when a value does not fit, which ends the read of the
 * whole record. They set their output only on success, so a refused value leaves it as it was.
 */
#include "data/RecordJson.h"

#include "app/CFunc.h"
#include "app/CFuncUtf.h"

#include <charconv>
#include <cmath>
#include <limits>

// [SECTION] Writer
// [SECTION] Reading

// [SECTION] Writer --------------------------------------------------------------------------------

std::string FloatText(float value)
{
    if (!std::isfinite(value))
        return "0.0";
    std::string s = CFunc::NumberToStr(value);
    // 100 becomes "100.0". A text with an exponent is left alone, since ".0" after the exponent
    // would not be valid JSON.
    if (s.find_first_of(".E") == std::string::npos)
        s += ".0";
    return s;
}

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        auto c = uint8_t(text[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += char(c);
                }
            }
            continue;
        }
        // Copies well-formed sequences and writes U+FFFD for broken ones.
        size_t start = i;
        // The call moves i past the sequence, so start to i is what gets copied. A U+FFFD that
        // really stands in the text decodes to the same value as a broken sequence; its three
        // bytes tell the two apart.
        char32_t cp = cfunc_utf::next_code_point(text, i);
        if (cp == 0xFFFD && !(i - start == 3 && text.substr(start, 3) == "\xEF\xBF\xBD"))
            cfunc_utf::append_utf8(out, 0xFFFD);
        else
            out.append(text.substr(start, i - start));
    }
    out += '"';
}

// Writing {"a":1,"b":2}: key a finds m_first true and only clears it, value 1 finds m_after_key
// set and returns without a comma, and key b finds m_first false and puts the comma. A value
// outside any container gets none.
void RecordWriter::separate()
{
    if (m_after_key) {
        m_after_key = false;
        return;
    }
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

void RecordWriter::begin_object()
{
    // Must run before the push, so that the comma is decided by the enclosing container's flag and
    // not by the new one's.
    separate();
    m_out += '{';
    m_first.push_back(true);
}

void RecordWriter::end_object()
{
    // Popping brings the enclosing container's flag back into use. Each end call needs its
    // matching begin, as pop_back on an empty vector is undefined.
    m_out += '}';
    m_first.pop_back();
}

void RecordWriter::begin_array()
{
    separate();
    m_out += '[';
    m_first.push_back(true);
}

void RecordWriter::end_array()
{
    m_out += ']';
    m_first.pop_back();
}

void RecordWriter::key(std::string_view name)
{
    separate();
    AppendJsonString(m_out, name);
    m_out += ':';
    // The next call must write a value or open a container; a second key here would follow the
    // colon without a separator.
    m_after_key = true;
}

void RecordWriter::value(int32_t v)
{
    separate();
    // The longest int32_t text, "-2147483648", has 11 characters and the longest int64_t text
    // below has 20, so to_chars cannot run out of room and its error code is not looked at.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, r.ptr);
}

void RecordWriter::value(int64_t v)
{
    separate();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, r.ptr);
}

void RecordWriter::value(float v)
{
    separate();
    m_out += FloatText(v);
}

void RecordWriter::value(bool v)
{
    separate();
    m_out += v ? "true" : "false";
}

// A plain char pointer would choose the bool overload, because a built-in conversion ranks above
// one to string_view; WriteValue therefore passes a string_view explicitly.
void RecordWriter::value(std::string_view v)
{
    separate();
    AppendJsonString(m_out, v);
}

void RecordWriter::value(DateTime const& v)
{
    separate();
    AppendJsonString(m_out, v.ToString());
}

void RecordWriter::null()
{
    separate();
    m_out += "null";
}

void RecordWriter::raw(json const& v)
{
    separate();
    // No indent and no ASCII escaping; the replace handler puts U+FFFD for invalid UTF-8, where
    // the default handler would throw.
    m_out += v.dump(-1, ' ', false, json::error_handler_t::replace);
}

void RecordWriter::raw_text(std::string_view text)
{
    // The text is not checked: it must be one complete JSON value, or the surrounding document
    // breaks.
    separate();
    m_out += text;
}

// [SECTION] Reading -------------------------------------------------------------------------------

namespace record_json {

namespace {

template<typename I>
bool read_integer(json const& j, I& out)
{
    switch (j.type()) {
    case json::value_t::number_integer: {
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
            return false;
        out = I(v);
        return true;
    }
    case json::value_t::number_unsigned: {
        // The parser stores whole numbers without a minus sign as unsigned, so an ordinary 5
        // arrives here. 3000000000 fails for int32_t but fits int64_t.
        auto v = j.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<I>::max()))
            return false;
        out = I(v);
        return true;
    }
    case json::value_t::number_float: {
        // A fractional number goes to the nearest integer, halves to even.
        double r = std::nearbyint(j.get<double>());
        // The upper bound is written as minus the minimum because 2^63 is exact as a double, while
        // the int64_t maximum would round up to it and let 2^63 through. For int32_t, 2147483647.5
        // rounds to 2147483648 and is refused.
        if (!std::isfinite(r) || r < double(std::numeric_limits<I>::min())
            || r >= -double(std::numeric_limits<I>::min()))
            return false;
        out = I(r);
        return true;
    }
    case json::value_t::string: {
        auto const& s = j.get_ref<std::string const&>();
        int64_t v = CFunc::ObjToInt64(std::string_view(s));
        if (v == 0) {
            // 0 is also the fallback; accept it only when the text says 0.
            std::string_view t = s;
            // " -00 " is cut down to "00" and accepted; an empty text, or one with any other
            // character left, is refused. Only one sign is removed.
            while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
                t.remove_prefix(1);
            while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
                t.remove_suffix(1);
            if (!t.empty() && (t.front() == '+' || t.front() == '-'))
                t.remove_prefix(1);
            if (t.empty() || t.find_first_not_of('0') != std::string_view::npos)
                return false;
        }
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
            return false;
        out = I(v);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool read(json const& j, int32_t& out) { return read_integer(j, out); }
bool read(json const& j, int64_t& out) { return read_integer(j, out); }

bool read(json const& j, float& out)
{
    if (j.is_number()) {
        out = float(j.get<double>());
        return true;
    }
    if (j.is_string()) {
        auto const& s = j.get_ref<std::string const&>();
        double v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must fill the whole text: "33.5" passes, while "33.5%" and " 33.5" fail, as
        // from_chars skips no leading blanks.
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
            return false;
        out = float(v);
        return true;
    }
    return false;
}

bool read(json const& j, bool& out)
{
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Any whole number other than 0 is true. The text "1" and the fractional number 1.0 match
        // no branch and fail.
        out = j.get<int64_t>() != 0;
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (auto& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true" || s == "false") {
            out = s == "true";
            return true;
        }
    }
    return false;
}

bool read(json const& j, std::string& out)
{
    // Null empties the string and succeeds, whereas the number, bool and date overloads refuse it.
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (j.is_string() || j.is_number() || j.is_boolean()) {
        out = CFunc::ObjToStr(j);
        return true;
    }
    return false;
}

bool read_date_text(std::string_view text, DateTime& out)
{
    // The record form first, then the other usual forms.
    if (text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':'
        && text[16] == ':') {
        auto num = [&](size_t at, size_t n, int& v) {
            auto r = std::from_chars(text.data() + at, text.data() + at + n, v);
            return r.ec == std::errc() && r.ptr == text.data() + at + n;
        };
        int y, mo, d, h, mi, s;
        // The order matters: the six variables hold no value until num fills them, so the range
        // checks may run only after all reads succeeded. "2023-02-30 10:00:00" has the right shape
        // but is no valid date, and goes on to TryParse.
        if (num(0, 4, y) && num(5, 2, mo) && num(8, 2, d) && num(11, 2, h) && num(14, 2, mi) && num(17, 2, s)
            && DateTime::IsValidDate(y, mo, d) && h < 24 && mi < 60 && s < 60) {
            out = DateTime(y, mo, d, h, mi, s);
            return true;
        }
    }
    // Map keys that are dates come through here too: KeyText writes them with a 'T' at index 10,
    // so they miss the fixed form above.
    auto parsed = DateTime::TryParse(text);
    if (!parsed)
        return false;
    out = *parsed;
    return true;
}

bool read(json const& j, DateTime& out)
{
    // A number is not taken as a timestamp; it fails the read.
    if (!j.is_string())
        return false;
    return read_date_text(j.get_ref<std::string const&>(), out);
}

bool read(json const& j, json& out)
{
    // Takes any value as it is, null included, so a dynamic member never fails a read.
    out = j;
    return true;
}

} // namespace record_json
