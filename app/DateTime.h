#pragma once
// A calendar date and time with the semantics the app's records rely on: ticks of 100 ns since
// 0001-01-01 00:00:00 in the proleptic Gregorian calendar, and a kind (local or UTC) that says
// which clock the fields are on. Arithmetic keeps the kind; conversions go through the C library's
// time zone rules (TZ).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    static constexpr TimeSpan FromSeconds(double s) { return {int64_t(s * TicksPerSecond)}; }
    static constexpr TimeSpan FromMilliseconds(double ms) { return {int64_t(ms * TicksPerMillisecond)}; }
    static constexpr TimeSpan FromDays(double d) { return {int64_t(d * TicksPerDay)}; }
    double TotalSeconds() const { return double(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return double(ticks) / TicksPerMillisecond; }
    double TotalMinutes() const { return double(ticks) / TicksPerMinute; }
    double TotalHours() const { return double(ticks) / TicksPerHour; }
    double TotalDays() const { return double(ticks) / TicksPerDay; }
    int Days() const { return int(ticks / TicksPerDay); }
    int Hours() const { return int((ticks / TicksPerHour) % 24); }
    int Minutes() const { return int((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return int((ticks / TicksPerSecond) % 60); }
    constexpr bool operator==(TimeSpan const&) const = default;
    constexpr auto operator<=>(TimeSpan const&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_ticks(ticks), m_kind(kind)
    {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The device's local time now (engine::DeviceClock), and the same instant in UTC.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromUnixMilliseconds(int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);
    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((m_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return int((m_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return int((m_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return int((m_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    int DayOfWeek() const { return int((m_ticks / TimeSpan::TicksPerDay + 1) % 7); } // 0 = Sunday
    int DayOfYear() const;
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind); }

    // Arithmetic clamps to the representable range.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add({ticks}); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // Milliseconds since 1970-01-01 UTC of this instant (local kinds converted first).
    int64_t ToUnixMilliseconds() const;

    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    // Custom pattern, independent of the device locale: yyyy, yy, MMMM, MMM, MM, M, dddd, ddd, dd, d,
    // HH, H, hh, h, mm, m, ss, s, f... (fractions), tt; text in quotes and after a backslash is literal.
    std::string ToString(std::string_view format) const;

    // Reads the usual date forms: "2020-05-22 10:00:00", "2020/5/22 0:00:00", "2020-05-22T10:00:00.5",
    // "2020-05-22", "10:00" (today), "5/22/2020", "Fri, 22 May 2020 10:00:00 GMT" and "22 May 2020".
    // A text that names a zone ("GMT", "UTC", "Z", "+08:00") gives that instant in local time (kind
    // Local); any other text gives the fields as written (kind Unspecified).
    static std::optional<DateTime> TryParse(std::string_view text);

    TimeSpan operator-(DateTime const& o) const { return {m_ticks - o.m_ticks}; }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add({-s.ticks}); }
    bool operator==(DateTime const& o) const { return m_ticks == o.m_ticks; }
    auto operator<=>(DateTime const& o) const { return m_ticks <=> o.m_ticks; }

private:
    void civil(int& year, int& month, int& day) const;

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};
