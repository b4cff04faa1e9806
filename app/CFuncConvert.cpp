// CFunc: conversions of loosely typed values, dates and record ids, the digit picker, hex
// colours and the shared random numbers.

#include "app/CFunc.h"

#include "app/Fun.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

using nlohmann::ordered_json;

namespace {

// The range '\t' to '\r' is tab, line feed, vertical tab, form feed and carriage return, whatever
// the locale.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Decimal integer with optional surrounding white space and one leading sign, as the
// platform's integer parser reads it.
bool parse_int64(std::string_view text, int64_t& out)
{
    size_t b = 0, e = text.size();
    while (b < e && is_space(text[b]))
        ++b;
    while (e > b && is_space(text[e - 1]))
        --e;
    if (b == e)
        return false;
    bool negative = false;
    if (text[b] == '+' || text[b] == '-') {
        negative = text[b] == '-';
        ++b;
    }
    // A sign alone is no number. White space after the sign is refused too, by the digit test
    // below.
    if (b == e)
        return false;
    // Accumulate as a negative number so that the most negative value fits.
    int64_t value = 0;
    for (size_t i = b; i < e; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined. The division drops the
        // fraction: after -922337203685477580 a digit 8 has exactly that limit and passes,
        // reaching the most negative value, while a digit 9 has the limit -922337203685477579 and
        // fails.
        if (value < (std::numeric_limits<int64_t>::min() + digit) / 10)
            return false;
        value = value * 10 - digit;
    }
    if (!negative) {
        // 9223372036854775808 without a minus sign has no positive counterpart in 64 bits.
        if (value == std::numeric_limits<int64_t>::min())
            return false;
        value = -value;
    }
    out = value;
    return true;
}

} // namespace

// The shortest text that reads back as the same value, in fixed notation for exponents from -5
// to 14 and as "1.5E+20" beyond, as the platform writes numbers.
template<typename Float>
static std::string number_text(Float v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "∞" : "-∞";
    // Negative zero compares equal to 0, so only signbit tells the two apart.
    if (v == 0)
        return std::signbit(v) ? "-0" : "0";
    char buf[64];
    // Without a precision to_chars yields the shortest digits that read back the same. The
    // scientific form separates cleanly into digits and exponent: 12.5 arrives as 1.25e+01, giving
    // "125" and 1.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, size_t(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    size_t epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos)) {
        if (c != '.')
            digits += c;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over.
    std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+'), sci.data() + sci.size(), exponent);

    std::string out = negative ? "-" : "";
    // The limits are exclusive: 0.0001 is written out but 0.00001 becomes "1E-05", and 1e14 is
    // written out but 1e15 becomes "1E+15".
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            // 0.00125 has digits "125" and exponent -3, so two zeros follow the point.
            out.append(size_t(-exponent - 1), '0');
            out += digits;
        } else if (size_t(exponent) + 1 >= digits.size()) {
            out += digits;
            // 1200 has digits "12" and exponent 3, so two zeros are appended.
            out.append(size_t(exponent) + 1 - digits.size(), '0');
        } else {
            // The point goes after exponent + 1 digits: "125" with exponent 1 becomes "12.5".
            out += digits.substr(0, size_t(exponent) + 1);
            out += '.';
            out += digits.substr(size_t(exponent) + 1);
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char ebuf[16];
    // The exponent has at least two digits, as in "1.5E-07".
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += ebuf;
    return out;
}

std::string CFunc::NumberToStr(double value) { return number_text(value); }
std::string CFunc::NumberToStr(float value) { return number_text(value); }

// Static state ----------------------------------------------------------------------------------

int CFunc::iRDID2 = 0;

int64_t CFunc::tick()
{
    static int64_t const s_tick = DateTime::Now().Ticks();
    return s_tick;
}

std::mt19937& CFunc::randomn()
{
    // Folds the 64-bit ticks into a 32-bit seed by combining both halves with OR. tick() keeps its
    // first value, so the two calls agree.
    static std::mt19937 s_random(uint32_t(uint64_t(tick()) & 0xffffffffu) | uint32_t(uint64_t(tick()) >> 32));
    return s_random;
}

// Conversions -------------------------------------------------------------------------------------

std::string CFunc::ObjToStr(ordered_json const& obj)
{
    switch (obj.type()) {
    case ordered_json::value_t::null:
    case ordered_json::value_t::discarded:
        return "";
    case ordered_json::value_t::string:
        return obj.get_ref<std::string const&>();
    case ordered_json::value_t::boolean:
        return obj.get<bool>() ? "True" : "False";
    case ordered_json::value_t::number_integer:
        return std::to_string(obj.get<int64_t>());
    case ordered_json::value_t::number_unsigned:
        return std::to_string(obj.get<uint64_t>());
    case ordered_json::value_t::number_float:
        return NumberToStr(obj.get<double>());
    default:
        // Arrays and objects become compact JSON text.
        return obj.dump();
    }
}

int CFunc::ObjToInt32(std::string_view obj)
{
    int64_t value = 0;
    // Parsing in 64 bits first lets "3000000000" be recognised as out of range and give 0 instead
    // of wrapping.
    if (!parse_int64(obj, value) || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max())
        return 0;
    return int(value);
}

int CFunc::ObjToInt32(ordered_json const& obj)
{
    if (obj.is_null())
        return 0;
    if (obj.is_string())
        return ObjToInt32(std::string_view(obj.get_ref<std::string const&>()));
    // Numbers go through their text: 12.0 becomes "12" and gives 12, but 12.5 and true do not
    // parse and give 0. The 64-bit version rounds the one and takes the other as 1.
    return ObjToInt32(std::string_view(ObjToStr(obj)));
}

int CFunc::ObjToInt32(double obj)
{
    if (std::isnan(obj))
        return 0;
    double r = std::nearbyint(obj); // the default rounding mode takes halves to even
    // Tested after rounding: 2147483647.4 is kept, while 2147483647.5 rounds up to 2147483648 and
    // gives 0. Infinities fail here as well, before the cast, which would be undefined for them.
    if (r < -2147483648.0 || r > 2147483647.0)
        return 0;
    return int(r);
}

int64_t CFunc::ObjToInt64(std::string_view obj)
{
    int64_t value = 0;
    return parse_int64(obj, value) ? value : 0;
}

int64_t CFunc::ObjToInt64(double obj)
{
    if (std::isnan(obj))
        return 0;
    double r = std::nearbyint(obj);
    // The upper bound is exclusive because the largest 64-bit integer has no exact double; the
    // nearest one is 9223372036854775808, already too large.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        return 0;
    return int64_t(r);
}

int64_t CFunc::ObjToInt64(ordered_json const& obj)
{
    switch (obj.type()) {
    case ordered_json::value_t::boolean:
        return obj.get<bool>() ? 1 : 0;
    case ordered_json::value_t::number_integer:
        return obj.get<int64_t>();
    case ordered_json::value_t::number_unsigned: {
        uint64_t v = obj.get<uint64_t>();
        // A value above the signed range gives 0 instead of turning negative.
        return v > uint64_t(std::numeric_limits<int64_t>::max()) ? 0 : int64_t(v);
    }
    case ordered_json::value_t::number_float:
        return ObjToInt64(obj.get<double>());
    case ordered_json::value_t::string:
        return ObjToInt64(std::string_view(obj.get_ref<std::string const&>()));
    default:
        return 0;
    }
}

int CFunc::FloatToInt100(float value, float t)
{
    // volatile keeps the product in single precision: 0.57f × 100 rounds to 57, not 56.99999.
    volatile float product = value * t;
    // floor goes towards minus infinity, so a product of -1.5 gives -2.
    return ObjToInt32(double(std::floor(float(product))));
}

DateTime CFunc::ObjToDateTime(std::string_view obj)
{
    if (auto parsed = DateTime::TryParse(obj))
        return *parsed;
    return Fun::GetServerDate();
}

DateTime CFunc::ObjToDateTime(ordered_json const& obj)
{
    if (obj.is_null())
        return Fun::GetServerDate();
    return ObjToDateTime(std::string_view(ObjToStr(obj)));
}

// Dates and ids ---------------------------------------------------------------------------------

std::string CFunc::GetRecordID()
{
    std::string id = Fun::GetServerDate().ToString("yyyyMMddHHmmss");
    // After 991 the counter drops to 0 and the increment makes it 1, so the suffix keeps three
    // digits. Up to 991 ids in a row differ even within one second.
    if (iRDID2 > 990)
        iRDID2 = 0;
    ++iRDID2;
    char counter[12]; // room for any int, though the counter stays within 1..991
    std::snprintf(counter, sizeof counter, "%03d", iRDID2);
    return id + counter;
}

int CFunc::Get_EndNumber(std::string_view openid, int iWhere)
{
    if (iWhere <= 0)
        iWhere = 1;
    for (size_t i = openid.size(); i-- > 0;) {
        char c = openid[i];
        // iWhere counts down on digits alone, as && skips the decrement for other characters. For
        // "a1b2c3" and 2, the 3 is passed and 2 returned.
        if (c >= '0' && c <= '9' && --iWhere == 0)
            return c - '0';
    }
    return 0;
}

// Other -------------------------------------------------------------------------------------------

engine::Color CFunc::StrToColor(std::string_view hexStr, float alpha)
{
    uint32_t value = 0;
    // Eight digits fill the 32 bits exactly, so accepted text loses nothing in the shifts. A
    // leading "#" is not a digit and makes the text fail.
    bool ok = !hexStr.empty() && hexStr.size() <= 8;
    for (char c : hexStr) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) {
            ok = false;
            break;
        }
        value = value << 4 | uint32_t(digit);
    }
    if (!ok) {
        engine::Log::error("CFunc: not a hex colour: \"" + std::string(hexStr) + "\"");
        return engine::Color(0, 0, 0, alpha);
    }
    // "FF8000" gives red 1, green 128 / 255 and blue 0. Shorter text reads as if padded with zeros
    // on the left, so "FF" is pure blue.
    return engine::Color(float((value >> 16) & 0xff) / 255.0f, float((value >> 8) & 0xff) / 255.0f,
                         float(value & 0xff) / 255.0f, alpha);
}

int CFunc::myRandom(int min, int max)
{
    // The distribution needs an ordered range, and past this test max - 1 cannot overflow. It
    // includes both its ends, so (0, 3) yields 0, 1 or 2.
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(randomn());
}
