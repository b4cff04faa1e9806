/*
 * Converts between one count of ticks and calendar fields, text and Unix time. days_from_civil()
 * turns a date into whole days and civil() reverses it: Year(), Month(), Day(), AddMonths() and
 * both ToString() forms read through civil(), while the constructor, AddMonths() and TryParse()
 * build ticks from days_from_civil(). Zone conversions shift the ticks by the C library's offset,
 * and the kind decides whether a shift is due. TryParse() moves a Scanner from left to right,
 * stepping back when a word or number belongs to a later part.
 */
#include "app/DateTime.h"

#include "engine/core/DeviceClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t days_from_civil(int y, int m, int d)
{
    static constexpr int cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    // Full years before y, with their leap days, plus the days already past in y. For 1970-01-01:
    // 1969 * 365 + 492 - 19 + 4 = 719162 days, which times TicksPerDay is UnixEpochTicks.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cumulative[m - 1] + d - 1;
    // The leap terms above cover finished years only, so y's own leap day is added here, once
    // February is over.
    if (m > 2 && DateTime::IsLeapYear(y))
        ++days;
    return days;
}

// Seconds to add to UTC to get local time at that instant, daylight saving included; negative west
// of Greenwich.
int64_t local_offset_seconds(int64_t unix_seconds)
{
    time_t t = time_t(unix_seconds);
    struct tm local {};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

} // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// An invalid date leaves m_ticks at 0, which reads as 0001-01-01 00:00:00, but keeps the kind.
// Callers that must tell the two apart need IsValidDate() first, as TryParse() does.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_kind(kind)
{
    if (!IsValidDate(year, month, day))
        return;
    m_ticks = days_from_civil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour
              + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond
              + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms, DateTimeKind kind)
{
    // The count is UTC by definition, so the value is built as UTC and shifted only for Local.
    // Asking for Unspecified also gives kind Utc.
    DateTime utc(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
    return kind == DateTimeKind::Local ? utc.ToLocalTime() : utc;
}

DateTime DateTime::UtcNow() { return FromUnixMilliseconds(engine::DeviceClock::now_ms()); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// Splits the day number into 400-, 100-, 4- and 1-year cycles, each step leaving the remainder in
// n for the next, so the order matters.
void DateTime::civil(int& year, int& month, int& day) const
{
    int64_t n = m_ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    // The last day of a 400-year cycle would divide to a fifth century, hence the cap at 3. For
    // 0400-12-31, n = 146096 gives 4, capped to 3; then y4 = 24, and y1 is capped from 4 to 3, so
    // the year is 300 + 96 + 3 + 1 = 400.
    int64_t y100 = std::min<int64_t>(n / 36524, 3);
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = std::min<int64_t>(n / 365, 3);
    n -= y1 * 365;
    year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    month = 1;
    // n is now the zero-based day of the year, and 365 occurs only in a leap year, so the loop
    // stops by December.
    while (n >= DaysInMonth(year, month)) {
        n -= DaysInMonth(year, month);
        ++month;
    }
    day = int(n + 1);
}

int DateTime::Year() const
{
    int y, m, d;
    civil(y, m, d);
    return y;
}

int DateTime::Month() const
{
    int y, m, d;
    civil(y, m, d);
    return m;
}

int DateTime::Day() const
{
    int y, m, d;
    civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const
{
    int y, m, d;
    civil(y, m, d);
    return int(m_ticks / TimeSpan::TicksPerDay - days_from_civil(y, 1, 1)) + 1;
}

DateTime DateTime::Add(TimeSpan span) const
{
    int64_t t = m_ticks;
    // Comparing with the room left, instead of adding first, keeps the sum from overflowing near
    // MaxTicks.
    if (span.ticks > 0 && t > MaxTicks - span.ticks)
        t = MaxTicks;
    else if (span.ticks < 0 && t < -span.ticks)
        t = 0;
    else
        t += span.ticks;
    return DateTime(t, m_kind);
}

DateTime DateTime::AddMonths(int months) const
{
    int y, m, d;
    civil(y, m, d);
    // Counts months with January as 0 so that years carry by division. For 2020-01-31 plus 1:
    // total = 24241, ny = 2020, nm = 2.
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    // Must come before nm is used: a negative total gives a remainder that is no valid month.
    if (ny < 1)
        return DateTime(0, m_kind);
    if (ny > 9999)
        return DateTime(MaxTicks, m_kind);
    // A day the target month lacks falls back to its last day, so 31 January 2020 plus one month
    // is 29 February. Going back a month then gives 29 January, not the 31st.
    int nd = std::min(d, DaysInMonth(ny, nm));
    return DateTime(days_from_civil(ny, nm, nd) * TimeSpan::TicksPerDay + m_ticks % TimeSpan::TicksPerDay, m_kind);
}

// Only Local is returned unchanged; an Unspecified value is taken as UTC and shifted.
DateTime DateTime::ToLocalTime() const
{
    if (m_kind == DateTimeKind::Local)
        return *this;
    int64_t unix_s = (m_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    return DateTime(m_ticks + local_offset_seconds(unix_s) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

// Only Utc is returned unchanged; an Unspecified value is taken as local time, the opposite of
// ToLocalTime().
DateTime DateTime::ToUniversalTime() const
{
    if (m_kind == DateTimeKind::Utc)
        return *this;
    // The offset at the local wall time; a first guess at the instant corrects it at DST edges.
    int64_t guess = (m_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // The inner call treats the wall time as if it were UTC, and the outer one asks again at the
    // corrected instant. For 12:00 at +08:00 the second lookup is made at 04:00 UTC.
    int64_t offset = local_offset_seconds(guess - local_offset_seconds(guess));
    return DateTime(m_ticks - offset * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixMilliseconds() const
{
    // An Unspecified value goes through ToUniversalTime() too, so its fields count as local time
    // here.
    DateTime utc = m_kind == DateTimeKind::Utc ? *this : ToUniversalTime();
    return (utc.m_ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

std::string DateTime::ToString() const
{
    int y, m, d;
    civil(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

// Custom formatting and parsing ---------------------------------------------------------------

namespace {

// Calendar order matters: parsing returns index + 1 as the month, and formatting reads index mo -
// 1. Short forms are cut from the first three letters.
constexpr char const* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr char const* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Folds ASCII letters only, so matching does not depend on the device locale.
bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// A full English name or its first three letters; 0 when the word names nothing.
int name_index(std::string_view word, char const* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        std::string_view name = names[i];
        if (iequals(word, name) || iequals(word, name.substr(0, 3)))
            return i + 1;
    }
    return 0;
}

// width is a minimum: shorter values get leading zeros, longer ones are written whole.
void append_padded(std::string& out, int64_t value, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    out += buf;
}

// A cursor over text it does not own. peek() gives '\0' at the end, so callers can test the next
// character without a bounds check, and a failed eat() moves nothing.
struct Scanner {
    std::string_view s;
    size_t i = 0;

    bool done() const { return i >= s.size(); }
    char peek() const { return done() ? '\0' : s[i]; }
    bool eat(char c)
    {
        if (peek() != c)
            return false;
        ++i;
        return true;
    }
    void skip_space()
    {
        while (!done() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
            ++i;
    }
    // Reads up to max_len digits; returns how many were read.
    int number(int& value, int max_len = 9)
    {
        // The default limit of nine digits keeps value within int (999,999,999 at most); further
        // digits stay unread for the caller to reject.
        value = 0;
        int n = 0;
        while (n < max_len && is_digit(peek())) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        return n;
    }
    std::string_view word()
    {
        size_t start = i;
        while (is_alpha(peek()))
            ++i;
        return s.substr(start, i - start);
    }
};

} // namespace

std::string DateTime::ToString(std::string_view format) const
{
    int y, mo, d;
    civil(y, mo, d);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            size_t end = format.find(c, i + 1);
            // An unclosed quote makes the rest of the pattern literal; i then passes the end and
            // the loop stops.
            if (end == std::string_view::npos)
                end = format.size();
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < format.size())
                out += format[i + 1];
            i += 2;
            continue;
        }
        // The run length of a repeated letter picks the form, so "MM" is a number and "MMM" a
        // short name.
        size_t n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        int w = int(n);
        switch (c) {
        case 'y':
            if (n <= 2)
                append_padded(out, y % 100, w);
            else
                append_padded(out, y, w);
            break;
        case 'M':
            if (n <= 2)
                append_padded(out, mo, w);
            else
                out += n == 3 ? std::string_view(kMonthNames[mo - 1]).substr(0, 3) : kMonthNames[mo - 1];
            break;
        case 'd':
            if (n <= 2)
                append_padded(out, d, w);
            else
                out += n == 3 ? std::string_view(kDayNames[DayOfWeek()]).substr(0, 3) : kDayNames[DayOfWeek()];
            break;
        case 'H':
            append_padded(out, Hour(), std::min(w, 2));
            break;
        case 'h':
            // Midnight and noon both show as 12, and 13 shows as 1.
            append_padded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(w, 2));
            break;
        case 'm':
            append_padded(out, Minute(), std::min(w, 2));
            break;
        case 's':
            append_padded(out, Second(), std::min(w, 2));
            break;
        case 'f': {
            int64_t fraction = m_ticks % TimeSpan::TicksPerSecond; // seven digits
            int digits = std::min(w, 7);
            // Drops the digits not asked for, without rounding. For "fff" and 0.05 s, 500000 ticks
            // are divided four times to 50 and padded to "050".
            for (int k = digits; k < 7; ++k)
                fraction /= 10;
            append_padded(out, fraction, digits);
            break;
        }
        case 't':
            out += Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
            break;
        default:
            // Separators such as '-', ':' and spaces, and letters with no meaning here, are copied
            // as they stand.
            out.append(n, c);
            break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    Scanner sc{text};
    sc.skip_space();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction_ticks = 0;
    bool have_date = false, have_time = false;
    std::optional<int> offset_minutes;

    // An optional weekday name, as in the HTTP form.
    size_t save = sc.i;
    if (std::string_view w = sc.word(); !w.empty()) {
        // The weekday is skipped without being compared with the date. Any other word is put back,
        // since it may be the month of "May 22, 2020".
        if (name_index(w, kDayNames, 7)) {
            sc.eat(',');
            sc.skip_space();
        } else {
            sc.i = save;
        }
    }

    if (is_digit(sc.peek())) {
        save = sc.i;
        int n1 = 0;
        // The digit count is kept because it tells the field order later: four digits mean a
        // leading year.
        int len1 = sc.number(n1);
        char sep = sc.peek();
        if (sep == '-' || sep == '/' || sep == '.') {
            ++sc.i;
            int n2 = 0, n3 = 0;
            if (is_alpha(sc.peek())) {
                n2 = name_index(sc.word(), kMonthNames, 12); // 22-May-2020
                if (!n2)
                    return std::nullopt;
                if (!sc.eat(sep) || sc.number(n3) != 4)
                    return std::nullopt;
                year = n3, month = n2, day = n1;
            } else {
                if (!sc.number(n2) || !sc.eat(sep))
                    return std::nullopt;
                int len3 = sc.number(n3);
                // "2020/5/22" is year, month, day; "5/22/2020" is month, day, year. Two-digit
                // years match neither case and fail.
                if (len1 == 4 && len3 >= 1 && len3 <= 2)
                    year = n1, month = n2, day = n3;
                else if (len1 <= 2 && len3 == 4)
                    year = n3, month = n1, day = n2;
                else
                    return std::nullopt;
            }
            have_date = true;
        } else if (sep == ':') {
            // Goes back to the first digit so that the time block below reads the hour again.
            sc.i = save; // a time of day alone
        } else {
            sc.skip_space();
            int m = name_index(sc.word(), kMonthNames, 12); // 22 May 2020
            sc.skip_space();
            if (!m || len1 > 2 || sc.number(year) != 4)
                return std::nullopt;
            month = m, day = n1;
            have_date = true;
        }
    } else if (is_alpha(sc.peek())) {
        int m = name_index(sc.word(), kMonthNames, 12); // May 22, 2020
        sc.skip_space();
        if (!m || !sc.number(day, 2))
            return std::nullopt;
        sc.eat(',');
        sc.skip_space();
        if (sc.number(year) != 4)
            return std::nullopt;
        month = m;
        have_date = true;
    } else {
        return std::nullopt;
    }

    // Without a date the cursor already stands on the hour.
    if (have_date && !sc.eat('T'))
        sc.skip_space();
    if (is_digit(sc.peek())) {
        if (!sc.number(hour, 2) || !sc.eat(':') || !sc.number(minute, 2))
            return std::nullopt;
        // Seconds may be left out, but a second colon must be followed by a digit.
        if (sc.eat(':') && !sc.number(second, 2))
            return std::nullopt;
        if (sc.eat('.') || sc.eat(',')) {
            int digits = 0;
            while (is_digit(sc.peek())) {
                // Keeps seven digits, one tick being 100 ns, and passes over the rest. ".5" is
                // read as 5 and scaled below by six tens to 5,000,000 ticks.
                if (digits < 7) {
                    fraction_ticks = fraction_ticks * 10 + (sc.peek() - '0');
                    ++digits;
                }
                ++sc.i;
            }
            if (!digits)
                return std::nullopt;
            for (; digits < 7; ++digits)
                fraction_ticks *= 10;
        }
        have_time = true;
    }
    if (!have_date && !have_time)
        return std::nullopt;

    sc.skip_space();
    save = sc.i;
    std::string_view w = sc.word();
    if (have_time && (iequals(w, "AM") || iequals(w, "PM"))) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + (iequals(w, "PM") ? 12 : 0);
        sc.skip_space();
        save = sc.i;
        w = sc.word();
    }
    if (iequals(w, "Z") || iequals(w, "GMT") || iequals(w, "UTC") || iequals(w, "UT")) {
        offset_minutes = 0;
    } else if (!w.empty()) {
        return std::nullopt;
    } else {
        sc.i = save;
    }
    sc.skip_space();
    // A numeric offset may follow a zone word and replaces its zero, so "GMT+8" means eight hours
    // east.
    if (sc.peek() == '+' || sc.peek() == '-') {
        int sign = sc.peek() == '-' ? -1 : 1;
        ++sc.i;
        int hh = 0, mm = 0;
        int len = sc.number(hh, 4);
        // Four digits hold hours and minutes together: "+0530" is read as 530, then split into 5
        // and 30. One or two digits are hours, with optional minutes after a colon.
        if (len == 4) {
            mm = hh % 100;
            hh /= 100;
        } else if (len >= 1 && len <= 2) {
            if (sc.eat(':') && sc.number(mm, 2) != 2)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (hh > 14 || mm > 59)
            return std::nullopt;
        offset_minutes = sign * (hh * 60 + mm);
    }
    sc.skip_space();
    // Leftover text fails the whole parse instead of being ignored.
    if (!sc.done())
        return std::nullopt;

    if (!have_date) {
        DateTime today = Now();
        year = today.Year(), month = today.Month(), day = today.Day();
    }
    // The steps above check mostly digit counts, so ranges are checked here, before
    // days_from_civil() uses month as a table index.
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    int64_t ticks = days_from_civil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour
                    + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fraction_ticks;
    if (!offset_minutes)
        return DateTime(ticks, DateTimeKind::Unspecified);
    // The written fields are ahead of UTC by the offset: 10:00 at +08:00 is 02:00 UTC.
    ticks -= int64_t(*offset_minutes) * TimeSpan::TicksPerMinute;
    // Near either end of the calendar the offset can push a valid date out of range, such as
    // 0001-01-01 00:00 at +08:00.
    if (ticks < 0 || ticks > MaxTicks)
        return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
}
