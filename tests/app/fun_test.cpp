/*
 * Checks Fun's helpers on fixed inputs: telling a picture type from leading bytes, formatting
 * seconds, taking names out of paths and numbering time cycles.
 */
#include "app/Fun.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(FunHelpers, PictureTypeSniffing)
{
    // {7, 173} matches like {71, 73}: written one after the other in decimal, both give 7173.
    struct Case {
        std::vector<uint8_t> bytes;
        char const* type;
    } cases[] = {
        {{71, 73, 70}, "GIF"}, {{137, 80}, ""}, {{255, 216}, ""}, {{7, 173}, "GIF"}, {{71}, ""}, {{}, ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Fun::GetPicType(c.bytes), c.type);
    // The table above holds the same one-byte input, so the log is emptied before its single error
    // is counted.
    engine::Log::clear();
    engine::Log::set_quiet_errors(true);
    (void)Fun::GetPicType({71});
    EXPECT_EQ(engine::Log::errors().size(), 1u);
    engine::Log::set_quiet_errors(false);
}

TEST(FunHelpers, HoursMinutesSecondsAndFileNames)
{
    EXPECT_EQ(Fun::showHMS(3725), "01:02:05");
    EXPECT_EQ(Fun::showHMS(0), "00:00:00");
    // Hours are not wrapped into days: 360000 / 3600 = 100.
    EXPECT_EQ(Fun::showHMS(360000), "100:00:00");
    EXPECT_EQ(Fun::GetFileName("a/b/c.d.png"), "c.d");
    EXPECT_EQ(Fun::GetFileName("name.png"), "name");
    EXPECT_EQ(Fun::GetFileName("assets/ui/icon.png"), "icon");
    // The dot belongs to the folder and must not be taken for an extension.
    EXPECT_EQ(Fun::GetFileName("a.b/noext"), "noext");
}

TEST(FunHelpers, TimeCycleCountsDaysOnTheDatesOwnClock)
{
    // One second apart across midnight, yet the day numbers differ by one.
    auto before = Fun::TimeCycle(DateTime(2020, 5, 22, 23, 59, 59), 86400);
    auto after = Fun::TimeCycle(DateTime(2020, 5, 23, 0, 0, 0), 86400);
    EXPECT_EQ(after, before + 1);
    // A cycle length of zero gives 0 instead of dividing by it.
    EXPECT_EQ(Fun::TimeCycle(DateTime(2020, 5, 23), 0), 0);
}
