/*
 * Pins down how CFunc turns loosely typed values into numbers, text, dates and colours, and how
 * its record ids and random numbers behave. Most tests run a table of inputs and expected results
 * and print the input on failure, so a new case is usually one more row. Bad input is expected to
 * give a fixed fall-back instead of an exception: 0 for numbers, the server date for dates, black
 * for colours. Tests that depend on the server date or the time zone set it through the two
 * helpers below, which undo the change afterwards.
 */
#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/ServerTimeAnchor.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

using nlohmann::ordered_json;

namespace {

// Pins the server date so that the fall-backs and record ids are predictable.
class ServerDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Time::reset();
        // The anchor pairs a server time with the engine time at which it held. With both set at
        // the same moment no time has passed, so the server date reads exactly 2021-03-04
        // 05:06:07.
        ServerTimeAnchor::serverTime = DateTime(2021, 3, 4, 5, 6, 7);
        ServerTimeAnchor::startTime = engine::Time::time();
    }
    void TearDown() override { ServerTimeAnchor::Reset(); }
};

// Runs the body with TZ set, then puts the old zone back.
class ZoneScope {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. tzset makes the C library take up the new zone.
    explicit ZoneScope(char const* zone)
    {
        if (char const* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor must restore by unsetting it; an
    // empty TZ value is a different setting.
    std::optional<std::string> m_old;
};

} // namespace

// The whole text must be one integer, with only surrounding white space and a sign allowed.
// Overflow gives 0, not the nearest limit. Json numbers go through their text form, which is why
// 12.0 converts and 12.5 does not.
TEST(CFuncConvert, Int32FromLooseValues)
{
    struct Case {
        ordered_json value;
        int expected;
    } cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t-7\n", -7},
        {"+5", 5},
        {"12.5", 0},
        {"1,000", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"4 2", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", 0},
        {"99999999999999999999999", 0},
        {nullptr, 0},
        {42, 42},
        {12.5, 0},  // its text form has a decimal point
        {12.0, 12}, // "12"
        {3e10, 0},
        {true, 0}, // "True"
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::ObjToInt32(c.value), c.expected) << c.value.dump();
    // A plain literal and a std::string must convert just as the json values do.
    EXPECT_EQ(CFunc::ObjToInt32("42"), 42);
    EXPECT_EQ(CFunc::ObjToInt32(std::string(" -9 ")), -9);
}

// A double is rounded first and checked against the range afterwards: 2147483647.4 rounds down to
// the largest int, while 2147483647.6 rounds to 2147483648 and gives 0.
TEST(CFuncConvert, Int32FromDoubleRoundsHalvesToEven)
{
    struct Case {
        double value;
        int expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-0.5, 0},
        {2147483647.4, 2147483647},
        {2147483647.6, 0},
        {-2147483648.4, std::numeric_limits<int>::min()},
        {3e10, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {INFINITY, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::ObjToInt32(c.value), c.expected) << c.value;
}

// The rules differ from the 32-bit ones: json booleans give 1 or 0, and fractions round with
// halves to even instead of giving 0. Text still has to be a whole number, so "12.5" and "true"
// give 0. The largest uint64_t must give 0 as well, where a plain cast would yield -1.
TEST(CFuncConvert, Int64FromLooseValues)
{
    struct Case {
        ordered_json value;
        int64_t expected;
    } cases[] = {
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", 0},
        {" 12 ", 12},
        {"12.5", 0},
        {"true", 0},
        {true, 1},
        {false, 0},
        {2.5, 2},
        {3.5, 4},
        {3e10, 30000000000},
        {1e19, 0},
        {uint64_t(18446744073709551615u), 0},
        {int64_t(-5), -5},
        {nullptr, 0},
        {ordered_json::array({1}), 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::ObjToInt64(c.value), c.expected) << c.value.dump();
}

// Numbers switch to exponent form below 0.0001 and from 1E+15 upwards, with a sign and at least
// two exponent digits. Whole doubles lose their decimal point, null becomes empty text and
// booleans are capitalised.
TEST(CFuncConvert, TextFormOfValues)
{
    struct Case {
        ordered_json value;
        char const* expected;
    } cases[] = {
        {nullptr, ""},    {"x y", "x y"},   {42, "42"},      {-3, "-3"},
        {12.5, "12.5"},   {12.0, "12"},     {0.1, "0.1"},    {33.33, "33.33"},
        {1e-4, "0.0001"}, {1e-5, "1E-05"},  {1e15, "1E+15"}, {123456789012345.0, "123456789012345"},
        {true, "True"},   {false, "False"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::ObjToStr(c.value), c.expected) << c.value.dump();
    // A float prints the shortest digits that identify it as a float; widened to double first,
    // 0.1f would show as 0.10000000149.
    EXPECT_EQ(CFunc::NumberToStr(0.1f), "0.1");
    EXPECT_EQ(CFunc::NumberToStr(33.333332f), "33.333332");
}

// The product must be rounded to float before the floor: 0.57f is slightly below 0.57, so in
// double precision it would give 56.9999993 and floor to 56, while in float it becomes exactly 57.
// Floor also takes -0.1 to -1, and 1e11 does not fit an int and gives 0.
TEST(CFuncConvert, FloatToInt100FloorsInSinglePrecision)
{
    struct Case {
        float value, t;
        int expected;
    } cases[] = {
        {0.999f, 100, 99},  {1, 100, 100}, {0.57f, 100, 57}, {33.333332f, 100, 3333},
        {-0.001f, 100, -1}, {0, 100, 0},   {1e9f, 100, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::FloatToInt100(c.value, c.t), c.expected) << c.value << " x " << c.t;
}

// Several layouts are accepted, with or without a time. Text that is no date, names an impossible
// day or hour, or has anything left over gives the server date, and so do json values that are not
// text.
TEST_F(ServerDate, DateTimeFromTextsAndFallBack)
{
    struct Case {
        char const* text;
        DateTime expected;
    } cases[] = {
        {"2020-05-22 10:00:00", DateTime(2020, 5, 22, 10, 0, 0)},
        {"2020/5/22 00:00:00", DateTime(2020, 5, 22)},
        {"2020-05-22", DateTime(2020, 5, 22)},
        {"2020-05-22T10:00:00", DateTime(2020, 5, 22, 10)},
        {"  2021-05-01 9:05  ", DateTime(2021, 5, 1, 9, 5)},
        {"5/22/2020 3:04:05 PM", DateTime(2020, 5, 22, 15, 4, 5)},
        {"", Fun::GetServerDate()},
        {"tomorrow", Fun::GetServerDate()},
        {"2020-02-30 10:00:00", Fun::GetServerDate()},
        {"2020-05-22 24:00:00", Fun::GetServerDate()},
        {"2020-05-22 10:00:00 junk", Fun::GetServerDate()},
        {"12.5", Fun::GetServerDate()},
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::ObjToDateTime(c.text).ToString(), c.expected.ToString()) << c.text;
    EXPECT_EQ(CFunc::ObjToDateTime(ordered_json(nullptr)), Fun::GetServerDate());
    EXPECT_EQ(CFunc::ObjToDateTime(ordered_json(12)), Fun::GetServerDate());
    EXPECT_EQ(CFunc::ObjToDateTime(ordered_json("2020-05-22 10:00:00")), DateTime(2020, 5, 22, 10));

    // A date-time value goes through its text form and loses its fractions.
    DateTime with_fraction = DateTime(2020, 5, 22, 10, 0, 0, 750);
    EXPECT_EQ(CFunc::ObjToDateTime(with_fraction), DateTime(2020, 5, 22, 10));
}

// Text that names a zone is converted to local time, here UTC+8: 10:00 at +02:00 is 08:00 UTC and
// so 16:00, and 23:30 GMT moves into the next day. The result is marked Local, whereas text
// without a zone is kept as written and marked Unspecified.
TEST(CFuncConvert, ZonedDatesBecomeLocalTime)
{
    ZoneScope zone("Asia/Shanghai");
    struct Case {
        char const* text;
        DateTime local;
    } cases[] = {
        {"Fri, 22 May 2020 10:00:00 GMT", DateTime(2020, 5, 22, 18)},
        {"22 May 2020 23:30:00 GMT", DateTime(2020, 5, 23, 7, 30)},
        {"2020-05-22T10:00:00Z", DateTime(2020, 5, 22, 18)},
        {"2020-05-22T10:00:00.5+02:00", DateTime(2020, 5, 22, 16, 0, 0, 500)},
        {"Friday, 22-May-2020 10:00:00 UTC", DateTime(2020, 5, 22, 18)},
    };
    for (auto const& c : cases) {
        DateTime got = CFunc::ObjToDateTime(c.text);
        // Ticks are compared because the text form would hide the half second of the fourth case.
        EXPECT_EQ(got.Ticks(), c.local.Ticks()) << c.text << " gave " << got.ToString();
        EXPECT_EQ(got.Kind(), DateTimeKind::Local) << c.text;
    }
    EXPECT_EQ(CFunc::ObjToDateTime("2020-05-22 10:00:00").Kind(), DateTimeKind::Unspecified);
}

// The offset must be the one in force on the date itself, not today's: one hour ahead of GMT in
// January, two in May.
TEST(CFuncConvert, ZonedDatesFollowDaylightSaving)
{
    ZoneScope zone("Europe/Berlin");
    EXPECT_EQ(CFunc::ObjToDateTime("Mon, 06 Jan 2020 10:00:00 GMT"), DateTime(2020, 1, 6, 11));
    EXPECT_EQ(CFunc::ObjToDateTime("Fri, 22 May 2020 10:00:00 GMT"), DateTime(2020, 5, 22, 12));
}

TEST(CFuncDates, RecordFormatsAreLocaleFree)
{
    DateTime dt(2020, 5, 22, 9, 5, 0, 42);
    EXPECT_EQ(CFunc::DateTime2Str(dt), "2020-05-22 09:05:00");
    EXPECT_EQ(dt.ToString("yyyyMMddHHmmss"), "20200522090500");
    EXPECT_EQ(dt.ToString("yyyy/M/d h:mm tt ddd MMM fff 'yyyy'"), "2020/5/22 9:05 AM Fri May 042 yyyy");
    EXPECT_EQ(DateTime(1, 1, 1).ToString("yyyy-MM-dd"), "0001-01-01");
}

// An id is the 14-digit server date followed by a three-digit counter, 17 characters in all. Index
// i holds count i + 1, so ids[990] ends in 991 and the next one starts again at 001.
TEST_F(ServerDate, RecordIdCountsTo991ThenWraps)
{
    // The counter is static and outlives a test, so it is reset to make the first id end in 001.
    CFunc::iRDID2 = 0;
    std::vector<std::string> ids;
    for (int i = 0; i < 992; ++i)
        ids.push_back(CFunc::GetRecordID());
    EXPECT_EQ(ids[0], "20210304050607001");
    EXPECT_EQ(ids[989], "20210304050607990");
    EXPECT_EQ(ids[990], "20210304050607991");
    EXPECT_EQ(ids[991], "20210304050607001");
    for (auto const& id : ids)
        EXPECT_EQ(id.size(), 17u);
}

// The second argument picks the n-th digit from the end, skipping other characters: in "u_90817"
// the fifth is 9. Values below 1 count as 1, and asking for more digits than there are gives 0.
TEST(CFuncDates, EndNumberCountsOnlyDigitsFromTheEnd)
{
    struct Case {
        char const* text;
        int where;
        int expected;
    } cases[] = {
        {"ab12c3", 1, 3},  {"ab12c3", 2, 2}, {"ab12c3", 3, 1}, {"ab12c3", 4, 0},  {"ab12c3", 0, 3},
        {"ab12c3", -5, 3}, {"", 1, 0},       {"xyz", 1, 0},    {"u_90817", 5, 9}, {"4c1d", 1, 1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::Get_EndNumber(c.text, c.where), c.expected) << c.text << " @" << c.where;
}

TEST(CFuncOther, HexColours)
{
    engine::Log::clear();
    engine::Color c = CFunc::StrToColor("323232", 1);
    EXPECT_FLOAT_EQ(c.r, 50 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 50 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 50 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1);
    // With eight digits the leading pair is ignored; alpha comes from the argument.
    EXPECT_EQ(CFunc::StrToColor("FF323232", 0.5f), CFunc::StrToColor("323232", 0.5f));
    engine::Color mixed = CFunc::StrToColor("b9B9cb", 0.25f);
    EXPECT_FLOAT_EQ(mixed.r, 0xB9 / 255.0f);
    EXPECT_FLOAT_EQ(mixed.b, 0xCB / 255.0f);
    EXPECT_FLOAT_EQ(mixed.a, 0.25f);
    EXPECT_TRUE(engine::Log::errors().empty());

    engine::Log::set_quiet_errors(true);
    for (char const* bad : {"", "#323232", "0x32", "123456789", "zz"})
        EXPECT_EQ(CFunc::StrToColor(bad, 1), engine::Color(0, 0, 0, 1)) << bad;
    // One logged error for each of the five bad texts.
    EXPECT_EQ(engine::Log::errors().size(), 5u);
    engine::Log::set_quiet_errors(false);
    engine::Log::clear();
}

// The upper bound is excluded. In 500 even draws from five values, missing any one of them is
// practically impossible, so the check that all were seen is stable.
TEST(CFuncOther, RandomStaysInItsRange)
{
    bool seen[5] = {};
    for (int i = 0; i < 500; ++i) {
        int v = CFunc::myRandom(3, 8);
        // The assertions stop the test before a value out of range could index outside seen.
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen[v - 3] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    // An empty range returns its lower bound.
    EXPECT_EQ(CFunc::myRandom(4, 4), 4);
    EXPECT_EQ(CFunc::myRandom(-2, -1), -2);
}
