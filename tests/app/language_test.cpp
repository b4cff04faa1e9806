/*
 * Checks the table of texts that Language reads from XML, the filling of its numbered
 * placeholders, and the GlobalString records that hold one name per language. Tests pass XML
 * through load() first and then look ids up with GetLang(), which gives empty text for an unknown
 * id. The tables and the current language are static, so the fixture empties the tables around
 * each test and sets the language back to "zh" afterwards. One test reads the shipped table
 * instead and looks up a fixed list of ids in it.
 */
#include "app/Language.h"
#include "app/globalData.h"
#include "tests/support/Paths.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Language::langXML.clear();
        Language::categoryNames.clear();
        engine::Log::clear();
        engine::Log::set_quiet_errors(true);
    }
    void TearDown() override
    {
        Language::langXML.clear();
        Language::categoryNames.clear();
        // The category test switches to "en", and the shipped-table test picks its file by this
        // value.
        globalData::lang = "zh";
        engine::Log::set_quiet_errors(false);
    }

    // ASSERT_TRUE leaves with a plain return, so this helper has to return void.
    static void load(std::string_view xml) { ASSERT_TRUE(Language::readLangXml(xml).is_ok()); }
};

} // namespace

TEST_F(LanguageTest, LookupsBeforeTheTableIsReadGiveEmptyText)
{
    EXPECT_EQ(Language::GetLang(1220), "");
    EXPECT_EQ(Language::GetLang(2011, "00:01:02"), "");
    EXPECT_EQ(Language::GetCategoryName(100), "");
}

TEST_F(LanguageTest, ReadsEveryChildOfRoot)
{
    load(R"(<?xml version="1.0" encoding="utf-8"?>
        <root>
          <t id="1220" name="正在获取配置…" />
          <whatever id=" 1221 " name="a &amp; b" />
          <t id="1222" />
          <!-- a comment -->
          <t id="x12" name="skipped" />
          <t id="1220" name="second" />
          <t id="99999999999" name="too big" />
        </root>)");
    EXPECT_EQ(Language::GetLang(1220), "正在获取配置…"); // the first of a repeated id
    EXPECT_EQ(Language::GetLang(1221), "a & b");
    EXPECT_EQ(Language::GetLang(1222), "");
    // Kept are 1220, 1221 and 1222. The tag name does not matter, spaces around an id are trimmed
    // and a missing name becomes empty text. "x12" is no number, and 99999999999 does not fit a
    // 32-bit int.
    EXPECT_EQ(Language::langXML.size(), 3u);
    EXPECT_TRUE(engine::Log::errors().empty()); // the skipped entries are warnings only
}

TEST_F(LanguageTest, MalformedTablesFailAndAddNothing)
{
    // In turn: an unclosed element, no document at all, and a root of another name around a sound
    // entry, which must not slip into the table.
    for (char const* xml : {"<root><t id=\"1\" name=\"a\"></root>", "", "<other><t id=\"1\" name=\"a\"/></other>"}) {
        auto read = Language::readLangXml(xml);
        ASSERT_TRUE(read.is_error()) << xml;
        EXPECT_EQ(read.error().message.rfind("Language: ", 0), 0u);
    }
    EXPECT_TRUE(Language::langXML.empty());
}

TEST_F(LanguageTest, CompositeFormatting)
{
    load(R"(<root>
        <t id="1" name="剩余 {0}" />
        <t id="2" name="{{literal}} {0}" />
        <t id="3" name="{0:00}:{1:00}:{2:00}" />
        <t id="4" name="{1} of {0}" />
        <t id="5" name="[{0,4}][{0,-4}]" />
        <t id="6" name="{0:0.00} {0:F1} {0:N0} {1:D3} {1:X}" />
        <t id="7" name="{0} {1}" />
        <t id="8" name="{0:#,##0.#} {1:0}" />
        <t id="9" name="{ 0 } {x} {0" />
        </root>)");
    // GetLang() runs while this array is being built, so the table has to be loaded before it.
    struct Case {
        // Widths count characters, not bytes: {0,4} puts two spaces before 中文 and {0,-4} two after
        // it. Halves round away from zero, so 2.5 becomes 3 and 1234567.25 ends in .3. A value
        // that rounds to zero loses its minus sign, as -0.004 does. Placeholders that are not
        // numeric or not closed stay as written.
        std::string got, expected;
    } cases[] = {
        {Language::GetLang(1, "00:01:02"), "剩余 00:01:02"},
        {Language::GetLang(1, 7), "剩余 7"},
        {Language::GetLang(1, 2.5), "剩余 2.5"},
        {Language::GetLang(1, 0.1f), "剩余 0.1"},
        {Language::GetLang(1, true), "剩余 True"},
        {Language::GetLang(1, std::string("文本")), "剩余 文本"},
        {Language::GetLang(1, DateTime(2020, 5, 22, 9, 5)), "剩余 2020-05-22 09:05:00"},
        {Language::GetLang(2), "{literal} {0}"}, // no values: only the doubled braces change
        {Language::GetLang(2, "x"), "{literal} x"},
        {Language::GetLang(3, 1, 2, 5), "01:02:05"},
        {Language::GetLang(3, 100, 0, 59), "100:00:59"},
        {Language::GetLang(4, 10, 3), "3 of 10"},
        {Language::GetLang(5, 42), "[  42][42  ]"},
        {Language::GetLang(5, "中文"), "[  中文][中文  ]"},
        {Language::GetLang(6, 1234.567, 7), "1234.57 1234.6 1,235 007 7"},
        {Language::GetLang(6, -0.004, 255), "0.00 0.0 0 255 FF"},
        {Language::GetLang(7, "only"), "only {1}"}, // a missing value leaves its placeholder
        {Language::GetLang(8, 1234567.25, 2.5), "1,234,567.3 3"},
        {Language::GetLang(9, 1), "1 {x} {0"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST_F(LanguageTest, CategoryNamesFollowTheAppLanguage)
{
    GlobalString name;
    name.zh = "动漫";
    name.en = "Anime";
    Language::categoryNames[100] = name;
    EXPECT_EQ(Language::GetCategoryName(100), "动漫");
    EXPECT_EQ(Language::GetCategoryName(101), "");
    // The language is looked at on each call, so the same record gives its other name without
    // being stored again.
    globalData::lang = "en";
    EXPECT_EQ(Language::GetCategoryName(100), "Anime");
}

TEST(GlobalStringRecord, ReadsByKeyAndShowsChinese)
{
    // Null becomes empty text, the number 5 becomes "5", and the unknown key "xx" is dropped.
    auto json = nlohmann::ordered_json::parse(R"({"en":"Anime","zh":"动漫","ja":null,"ko":5,"xx":"ignored"})");
    GlobalString g = json.get<GlobalString>();
    EXPECT_EQ(g.ToString(), "动漫");
    EXPECT_EQ(g.en, "Anime");
    EXPECT_EQ(g.ja, "");
    EXPECT_EQ(g.ko, "5");
    EXPECT_EQ(GlobalString::FromJson(nlohmann::ordered_json("not an object")), GlobalString());

    nlohmann::ordered_json written = g;
    // The fields are written in a fixed order with "zh" first, although "en" came first in the
    // input, and empty ones are written too. ordered_json keeps insertion order, where plain json
    // would sort the keys.
    EXPECT_EQ(written.dump(),
              R"({"zh":"动漫","ch":"","en":"Anime","de":"","es":"","fr":"","it":"","ja":"","ko":"5","pt":"","ru":""})");
    EXPECT_EQ(written.get<GlobalString>(), g);
}

TEST_F(LanguageTest, ShippedTableHoldsEveryTextTheAppLooksUp)
{
    auto path = cbn_test::source_dir() / "assets" / Language::LangPath(globalData::lang);
    auto text = engine::read_text_file(path);
    // The text is dereferenced next, so a failed read has to end the test here.
    ASSERT_TRUE(text.is_ok()) << text.error().message;
    load(*text);
    EXPECT_TRUE(engine::Log::errors().empty());

    static constexpr int used[] = {
        1002, 1003, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1021,
        1022, 1023, 1024, 1025, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1039, 1040, 1043, 1044,
        1101, 1102, 1103, 1107, 1108, 1110, 1111, 1112, 1113, 1114, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127,
        1128, 1129, 1133, 1142, 1143, 1144, 1158, 1205, 1206, 1210, 1211, 1213, 1219, 1220, 1221, 1222, 1223, 1224,
        1225, 1226, 1227, 1250, 1251, 1601, 1701, 1702, 1703, 1704, 1705, 1706, 1900, 1901, 1902, 1903, 2001, 2002,
        2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2426, 2427, 2434, 2504, 2505, 2507, 2508, 3102, 3103,
        3108, 3109, 3112, 3200, 3201, 3202, 3203, 3204, 3205, 3206, 3207, 3208, 3209, 3554,
    };
    // A missing id and an entry with an empty name both come back as "", so one comparison catches
    // either.
    for (int id : used)
        EXPECT_NE(Language::GetLang(id), "") << id;
    // The texts that take numbers have their placeholders.
    EXPECT_EQ(Language::GetLang(1122, 1, 5), "正在同步数据 1/5");
    EXPECT_EQ(Language::GetLang(1601, 3, 10), "已完成 3 幅，共 10 幅");
    EXPECT_EQ(Language::GetLang(2003, "12:00", "14:00"), "12:00-14:00");
    EXPECT_EQ(Language::GetLang(2011, "00:10:00"), "补领剩余 00:10:00");
    // Only the 7 is searched for, which leaves the wording free to change as long as the value
    // still appears in it.
    for (int id : {2505, 3108, 3109})
        EXPECT_NE(Language::GetLang(id, 7).find('7'), std::string::npos) << id;
}
