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
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cumulative[m - 1] + d - 1;
    if (m > 2 && DateTime::IsLeapYear(y))
        ++days;
    return days;
}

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

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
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
    DateTime utc(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
    return kind == DateTimeKind::Local ? utc.ToLocalTime() : utc;
}

DateTime DateTime::UtcNow() { return FromUnixMilliseconds(engine::DeviceClock::now_ms()); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

void DateTime::civil(int& year, int& month, int& day) const
{
    int64_t n = m_ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = std::min<int64_t>(n / 36524, 3);
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = std::min<int64_t>(n / 365, 3);
    n -= y1 * 365;
    year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    month = 1;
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
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    if (ny < 1)
        return DateTime(0, m_kind);
    if (ny > 9999)
        return DateTime(MaxTicks, m_kind);
    int nd = std::min(d, DaysInMonth(ny, nm));
    return DateTime(days_from_civil(ny, nm, nd) * TimeSpan::TicksPerDay + m_ticks % TimeSpan::TicksPerDay, m_kind);
}

DateTime DateTime::ToLocalTime() const
{
    if (m_kind == DateTimeKind::Local)
        return *this;
    int64_t unix_s = (m_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    return DateTime(m_ticks + local_offset_seconds(unix_s) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_kind == DateTimeKind::Utc)
        return *this;
    // The offset at the local wall time; a first guess at the instant corrects it at DST edges.
    int64_t guess = (m_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    int64_t offset = local_offset_seconds(guess - local_offset_seconds(guess));
    return DateTime(m_ticks - offset * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixMilliseconds() const
{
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
