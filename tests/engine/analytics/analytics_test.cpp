/*
 * Pins how analytics properties become JSON text and how records become lines of a file under the
 * data folder. A PropertySet turns typed values into an object in insertion order; AnalyticsSink
 * wraps such text, or text handed over raw, in a line with channel, type, name and time, and reads
 * the lines back. AnalyticsClient writes its calls through the same sink, so its test checks the
 * records and not the client. The tests that count records rely on starting from an empty data
 * folder.
 */
#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/PropertySet.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine::analytics;

namespace {

TEST(PropertySet, WritesEachValueKindInInsertionOrder)
{
    struct Case {
        char const* what;
        PropertyValue value;
        char const* json;
    };
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so the integer
    // must not pass through one. 33.33f widened to double would print extra digits, so a float is
    // expected in a short form, with .0 kept on a whole value. Each of the two broken bytes
    // becomes its own U+FFFD, written EF BF BD.
    Case const cases[] = {
        {"int", int32_t(-7), "-7"},
        {"int64 beyond a double's precision", int64_t(9007199254740993LL), "9007199254740993"},
        {"whole float", 1.0f, "1.0"},
        {"short float", 33.33f, "33.33"},
        {"tenth", 0.1f, "0.1"},
        {"absent text", std::optional<std::string>(), "null"},
        {"text with quote and CJK", std::optional<std::string>("a\"b 中"), "\"a\\\"b 中\""},
        {"control characters", std::optional<std::string>("a\nb\x01\\"), "\"a\\nb\\u0001\\\\\""},
        {"bytes that are not UTF-8", std::optional<std::string>("x\xff\xc3"), "\"x\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"json object", nlohmann::ordered_json::parse(R"({"z":1,"a":[true,null]})"), R"({"z":1,"a":[true,null]})"},
    };
    for (auto const& c : cases) {
        PropertySet set;
        set.add("k", c.value);
        EXPECT_EQ(set.to_json(), std::string("{\"k\":") + c.json + "}") << c.what;
    }

    PropertySet set;
    set.add("zeta", int32_t(1));
    set.add("alpha", "x");
    set.add("mid", int64_t(2));
    set.add("alpha", "y"); // replaced in place, keeps its position
    EXPECT_EQ(set.to_json(), R"({"zeta":1,"alpha":"y","mid":2})");
    set.clear();
    EXPECT_EQ(set.to_json(), "{}");
}

TEST(PropertySet, FloatsHaveNoJsonFormForNanOrInfinity)
{
    EXPECT_EQ(format_float(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(format_float(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(format_float(-2.5f), "-2.5");
    // Small values are written out as plain decimals, not as 1e-05.
    EXPECT_EQ(format_float(1e-5f), "0.00001");
}

class AnalyticsSinkTest : public cbn_test::EngineFixture {};

TEST_F(AnalyticsSinkTest, LinesReadBackWithVerbatimProperties)
{
    AnalyticsSink::write("hub", RecordType::Track, "PicCilck", R"({"cid":12,"f":1.0})");
    // The spaces around this colon would be lost in a parse and a fresh dump, so properties_text
    // has to be the text as it was handed over.
    AnalyticsSink::write("hub", RecordType::UserSetOnce, "", R"({"a" : 1})");
    AnalyticsSink::write("attribution", RecordType::Track, "f4hq1u", std::nullopt);
    AnalyticsSink::write("hub", RecordType::UserSet, "", "not json");

    auto records = AnalyticsSink::read();
    ASSERT_TRUE(records.is_ok());
    ASSERT_EQ(records->size(), 4u);
    auto const& r = records.value();
    EXPECT_EQ(r[0].channel, "hub");
    EXPECT_EQ(r[0].type, "track");
    EXPECT_EQ(r[0].name, "PicCilck");
    EXPECT_EQ(r[0].properties_text, R"({"cid":12,"f":1.0})");
    EXPECT_EQ(r[1].type, "user_set_once");
    EXPECT_EQ(r[1].properties_text, R"({"a" : 1})");
    // Absent properties are stored as JSON null, which shows in both the raw text and the parsed
    // value.
    EXPECT_EQ(r[2].properties_text, "null");
    EXPECT_TRUE(r[2].properties.is_null());
    // Text that is not JSON stays readable as a string.
    EXPECT_EQ(r[3].properties, "not json");
    EXPECT_EQ(AnalyticsSink::path(), data_dir / "analytics" / "events.jsonl");
}

TEST_F(AnalyticsSinkTest, FormatIsFixed)
{
    // The time is an argument here, so the entire line can be compared without a clock.
    EXPECT_EQ(AnalyticsSink::format_line("sdk", RecordType::Identify, "id-1", std::nullopt, 5),
              R"({"channel":"sdk","type":"identify","name":"id-1","properties":null,"time":5})");
    // JSON spread over lines is made compact, so one record stays one line.
    EXPECT_EQ(AnalyticsSink::format_line("hub", RecordType::UserSet, "", "{\n\"a\": 1\n}", 0),
              R"({"channel":"hub","type":"user_set","name":"","properties":{"a":1},"time":0})");
}

TEST_F(AnalyticsSinkTest, DamagedLinesAreSkippedAndLogged)
{
    EXPECT_TRUE(AnalyticsSink::read()->empty()); // nothing written yet
    AnalyticsSink::write("hub", RecordType::Track, "A", "{}");
    {
        std::ofstream out(AnalyticsSink::path(), std::ios::app);
        out << "{\"channel\":\"hub\",\"type\":\"tr"; // a write cut off half way
    }
    auto records = AnalyticsSink::read();
    ASSERT_TRUE(records.is_ok());
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().name, "A");
    EXPECT_TRUE(engine::Log::has_error_containing("AnalyticsSink: line 2"));
}

TEST_F(AnalyticsSinkTest, AFolderThatCannotBeWrittenIsReportedOnce)
{
    // A plain file where the analytics folder should be: nothing can be opened under it.
    ASSERT_TRUE(engine::write_file_atomic(data_dir / "analytics", std::string_view("x")).is_ok());
    // Starts the count at zero, so the one error below comes from the three writes that follow.
    engine::Log::clear();
    for (int i = 0; i < 3; ++i)
        AnalyticsSink::write("hub", RecordType::Track, "A", "{}");
    EXPECT_EQ(engine::Log::errors().size(), 1u);
    EXPECT_TRUE(engine::Storage::check_data_dir_writable().is_ok()); // the data folder itself is fine
    engine::Log::clear();
}

TEST_F(AnalyticsSinkTest, ClientWritesTheSdkChannel)
{
    PropertySet set;
    set.add("mid", int32_t(5));
    AnalyticsClient::instance().track("enter", set);
    AnalyticsClient::instance().track("", set); // no name, nothing sent
    AnalyticsClient::instance().user_set_once(set);
    AnalyticsClient::instance().identify("guid-1");
    auto records = AnalyticsSink::read().release_value();
    ASSERT_EQ(records.size(), 3u);
    // The first 47 characters end right after the name, which leaves the time, different from run
    // to run, out of the comparison.
    EXPECT_EQ(records[0].line.substr(0, 47), R"({"channel":"sdk","type":"track","name":"enter",)");
    EXPECT_EQ(records[0].properties_text, R"({"mid":5})");
    EXPECT_EQ(records[1].type, "user_set_once");
    EXPECT_EQ(records[2].type, "identify");
    EXPECT_EQ(records[2].name, "guid-1");
    EXPECT_EQ(AnalyticsClient::instance().app_id(), "8KFboxLine3");
}

} // namespace
