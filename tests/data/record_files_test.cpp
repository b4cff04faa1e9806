// Record files: the JSON text form of the records in their key order, the scrambler, the files
// on disk, and what a damaged file costs.

#include "data/CChangeStr.h"
#include "data/DB.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "data/tbl_history.h"
#include "data/tbl_hlist.h"
#include "data/tbl_user.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using cbn_test::RecordsFixture;

// A compact JSON object from (key, value text) rows, in the rows' order.
std::string object_of(std::vector<std::pair<std::string, std::string>> const& rows)
{
    // The value texts go in as they are, so a row for a string member must bring its own quotes,
    // while a number or a list is given bare.
    std::string out = "{";
    for (size_t i = 0; i < rows.size(); ++i)
        out += (i ? "," : "") + ("\"" + rows[i].first + "\":") + rows[i].second;
    return out + "}";
}

// Counts the bytes that come out of the scrambler at 0x80 or above. The file holds each scrambled
// byte as a UTF-8 character, and those from U+0080 to U+00FF take two bytes there, so this count
// is how much longer a file is than its text.
size_t high_scrambled_bytes(std::string const& text)
{
    size_t n = 0;
    for (char c : text)
        n += CChangeStr::ScrambleByte(uint8_t(c), CChangeStr::kRecordKey) >= 0x80;
    return n;
}

class RecordFiles : public RecordsFixture {};

TEST(Scrambler, UnscramblingInvertsScramblingForEveryTextAndKey)
{
    std::string every_byte_text = "昵称 é ☃ \"quoted\" {}";
    // Steps of 15 give 18 keys and land on both ends of the byte range, 0 and 255 (17 * 15).
    for (int k = 0; k < 256; k += 15) {
        for (std::string t : {std::string(), std::string("{\"Nickname\":\"小明\"}"), every_byte_text}) {
            std::string scrambled = CChangeStr::jja(t, uint8_t(k));
            EXPECT_EQ(CChangeStr::jje(scrambled, uint8_t(k)), t) << "key " << k;
        }
    }
    // Walking all 256 byte values under one key shows that no two of them scramble to the same
    // byte; otherwise one could not be recovered.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(CChangeStr::UnscrambleByte(CChangeStr::ScrambleByte(uint8_t(b), 77), 77), b);
    EXPECT_EQ(CChangeStr::jja("", 9), "");

    // A file edited to hold a character above U+00FF reads it as "?" before unscrambling.
    uint8_t k = 0;
    // Looks for a key that turns "?" into an ASCII byte, so the expected text below can be spelled
    // with a single char.
    while (CChangeStr::UnscrambleByte('?', k) >= 0x80)
        ++k;
    // The added character is three bytes long in UTF-8 but counts as one character, so it
    // contributes one unscrambled "?" and not three.
    std::string edited = CChangeStr::jja("ab", k) + "中";
    EXPECT_EQ(CChangeStr::jje(edited, k), std::string("ab") + char(CChangeStr::UnscrambleByte('?', k)));
}

TEST(RecordJson, FloatsTakeTheirShortestFormWithADecimalPlace)
{
    // Each text is the shortest that reads back as the same float: 33.33f needs four digits,
    // 33.333332f needs eight. Whole numbers gain ".0", and 1e20f switches to exponent form, which
    // has no decimal place.
    struct Case {
        float value;
        char const* text;
    } cases[] = {{1.0f, "1.0"},   {33.33f, "33.33"},         {100.0f, "100.0"}, {0.3f, "0.3"},
                 {-1.0f, "-1.0"}, {33.333332f, "33.333332"}, {0.0f, "0.0"},     {1e20f, "1E+20"}};
    for (auto const& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

TEST_F(RecordFiles, UserRecordIsWrittenInKeyOrderThroughTheScramblerAndReadBack)
{
    tbl_user user;
    user.cid = 42;
    user.uid = "4c1d-0000";
    user.channel = "华为";
    std::string date = "\"2024-05-22 10:00:00\"";
    // The rows follow the order in which the record writes its members, so moving a member changes
    // the file. Apart from cid, uid and channel these are the defaults of a new record, several of
    // them not zero: tstimes 3, logintimes 1, logindays 1, magicnum 1 and ageindex -1.
    std::string expected = object_of({
        {"cid", "42"},
        {"uid", "\"4c1d-0000\""},
        {"pwd", "\"\""},
        {"money", "0"},
        {"gold", "0"},
        {"jltimes", "0"},
        {"fxtimes", "0"},
        {"ip", "\"\""},
        {"tstimes", "3"},
        {"dataP", "\"\""},
        {"taskP", "\"0|0|0|0|0|0\""},
        {"regtime", date},
        {"qqdata", "\"\""},
        {"logintimes", "1"},
        {"logindays", "1"},
        {"logindate", date},
        {"recomclick", "0"},
        {"recomover", "0"},
        {"recomdata", "\"\""},
        {"firstjs", "\"\""},
        {"backreward", "0"},
        {"channel", "\"华为\""},
        {"againreward", "0"},
        {"magicnum", "1"},
        {"ageindex", "-1"},
        {"achievedata", "\"\""},
        {"achievemedal", "\"\""},
        {"achievesvg", "\"\""},
        {"welfaresvg", "\"\""},
        {"signindata", "\"\""},
        {"ad_free", "0"},
    });
    // Asserted rather than expected, because the file checks below all compare against this same
    // text.
    ASSERT_EQ(user.ToString(), expected);

    tbl_db::save(user.ToString(), tbl_user::type);
    std::string bytes = file_bytes("user");
    EXPECT_EQ(bytes, CChangeStr::jja(expected, CChangeStr::kRecordKey));
    // Checks the two-byte form separately from the scrambler's own output: a file with one byte
    // per scrambled value would be exactly expected.size() long.
    EXPECT_EQ(bytes.size(), expected.size() + high_scrambled_bytes(expected));
    EXPECT_EQ(tbl_db::read(tbl_user::type), expected);

    // Writing the record out again after reading compares every written member at once, so a
    // member that is written but not read back shows up here.
    tbl_user back;
    ASSERT_TRUE(ReadRecord(back, tbl_db::read(tbl_user::type), "tbl_user").is_ok());
    EXPECT_EQ(back.ToString(), expected);
    EXPECT_EQ(back.taskP.stored(), "0|0|0|0|0|0");
    EXPECT_TRUE(back.needsave) << "a record read from its file counts as changed";
}

TEST_F(RecordFiles, UserRecordMembersMarkAndReadAsTheRecordSays)
{
    tbl_user user;
    user.uid = "x";
    EXPECT_FALSE(user.needsave) << "uid alone does not mark";
    // The compound assignment marks the record too, so a counter can be raised in place without
    // setting needsave by hand.
    user.tstimes += 1;
    EXPECT_TRUE(user.needsave);

    // Keys that the record does not write are skipped without an error, and a member absent from
    // the text keeps its default, as ageindex does here.
    tbl_user read;
    ASSERT_TRUE(
        ReadRecord(read, R"({"cid":7,"isNewUser":false,"unknown":1,"logindate":"2020-05-22 09:05:00"})", "u").is_ok());
    EXPECT_TRUE(read.isNewUser) << "isNewUser is not a written member";
    EXPECT_EQ(read.ageindex, -1);
    EXPECT_EQ(read.cid, 7);
    EXPECT_EQ(read.logindate.get(), DateTime(2020, 5, 22, 9, 5, 0));

    // Three ways a read fails: text where a number belongs, an array in place of the object, and
    // text that is not complete JSON.
    tbl_user bad;
    EXPECT_TRUE(ReadRecord(bad, R"({"cid":1,"money":"lots"})", "u").is_error());
    EXPECT_TRUE(ReadRecord(bad, R"([1,2])", "u").is_error());
    EXPECT_TRUE(ReadRecord(bad, R"({"cid":1,)", "u").is_error());
}

TEST_F(RecordFiles, PictureHistoryKeepsHundredthsAndWholeSeconds)
{
    tbl_history his;
    his.mbid = 4290;
    his.mbver = "v2";
    // Progress is written as a whole number of hundredths, so 100.0 becomes 10000, while playSec
    // drops its fraction and 12.7 becomes 12. The block list keeps its order and is not sorted.
    his.progress = 100.0f;
    his.playSec = 12.7f;
    his.history = std::vector<int>{3, 1, 2};
    std::string date = "\"2024-05-22 10:00:00\"";
    std::string expected = object_of({
        {"mbver", "\"v2\""},
        {"progress", "10000"},
        {"history", "[3,1,2]"},
        {"hintCount", "0"},
        {"addtime", date},
        {"leveltime", date},
        {"passtime", "\"0001-01-01 00:00:00\""},
        {"mbid", "4290"},
        {"isdel", "0"},
        {"isReward", "0"},
        {"tipNum", "0"},
        {"playSec", "12"},
        {"love", "0"},
    });
    ASSERT_EQ(his.ToString(), expected);
    tbl_db::save(his.ToString(), tbl_history::hisID(4290));
    EXPECT_EQ(file_bytes("history_4290"), CChangeStr::jja(expected, CChangeStr::kRecordKey));

    tbl_history back;
    ASSERT_TRUE(ReadRecord(back, tbl_db::read("history_4290"), "h").is_ok());
    EXPECT_EQ(back.progress, 100.0f);
    // The fraction was lost on writing, so a play time does not survive a save unchanged.
    EXPECT_EQ(back.playSec, 12.0f);
    EXPECT_EQ(back.history.get(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(back.passtime.get(), DateTime::MinValue());

    // A progress token that is not a whole number of hundredths gives 0 and the read still
    // succeeds, unlike the user's money, where a wrong type fails the whole record. A quoted whole
    // number is accepted: "250" gives 2.5.
    struct Case {
        char const* token;
        float progress;
    } reads[] = {{"3333", 33.33f}, {"55.5", 0}, {"\"abc\"", 0}, {"null", 0}, {"\"250\"", 2.5f}};
    for (auto const& c : reads) {
        tbl_history h;
        ASSERT_TRUE(ReadRecord(h, std::string("{\"progress\":") + c.token + "}", "h").is_ok()) << c.token;
        EXPECT_EQ(h.progress, c.progress) << c.token;
    }
    // Writing cuts off and does not round: 0.999 is 99.9 hundredths and becomes 99. A value whose
    // hundredths do not fit an int is written as 0.
    EXPECT_EQ(Float2int100::Write(33.333332f), 3333);
    EXPECT_EQ(Float2int100::Write(0.999f), 99);
    EXPECT_EQ(Float2int100::Write(1e30f), 0);
}

TEST_F(RecordFiles, ClearDataKeepsEverythingButThePainting)
{
    tbl_history his;
    his.progress = 100.0f;
    his.history = std::vector<int>{1, 2};
    his.tipNum = 3;
    his.playSec = 40.0f;
    his.love = 1;
    his.hintCount = 2;
    // Reset after the set-up, so that the mark checked at the end can only come from ClearData.
    his.needsave = false;
    his.ClearData();
    EXPECT_TRUE(his.history->empty());
    EXPECT_EQ(his.progress, 0.0f);
    EXPECT_EQ(his.tipNum, 0);
    EXPECT_EQ(his.playSec, 0.0f);
    EXPECT_EQ(his.love, 1);
    EXPECT_EQ(his.hintCount, 2);
    EXPECT_TRUE(his.needsave);
}

TEST_F(RecordFiles, HistoryListIsABareObjectOfFloats)
{
    tbl_hlist list;
    EXPECT_EQ(list.ToString(), "{}");
    // The ids are added out of order and come out in numeric order; sorted as text, "9" would have
    // come last. Progress stays a plain float here, not hundredths as in the history record, so
    // the two forms must not be mixed.
    list.Add(5274, 100.0f);
    list.Add(1758, 33.33f);
    list.Add(6218, -1.0f);
    list.Add(9, 0.0f);
    std::string expected = R"({"9":0.0,"1758":33.33,"5274":100.0,"6218":-1.0})";
    ASSERT_EQ(list.ToString(), expected);
    tbl_db::save(list.ToString(), tbl_hlist::type);
    EXPECT_EQ(file_bytes("hlist"), CChangeStr::jja(expected, CChangeStr::kRecordKey));

    tbl_hlist back;
    ASSERT_TRUE(back.Read(tbl_db::read("hlist")).is_ok());
    EXPECT_EQ(back.hlist, list.hlist);

    // Add leaves a present id alone; Set adds nothing.
    back.needsave = false;
    back.Add(1758, 50.0f);
    back.Set(1, 50.0f);
    EXPECT_FALSE(back.needsave);
    EXPECT_EQ(back.hlist.at(1758), 33.33f);
    EXPECT_FALSE(back.hlist.count(1));
    // Set does change an id that is already listed, and only then is the list marked for saving.
    back.Set(1758, 50.0f);
    EXPECT_TRUE(back.needsave);
}

TEST_F(RecordFiles, ADamagedUserFileCostsOnlyTheUserRecord)
{
    // The log outlives a single test, so older entries are dropped before the checks that search
    // it.
    engine::Log::clear();
    tbl_db::save(R"({"cid":9,"logintimes":"many"})", tbl_user::type);
    tbl_db::save(R"({"loginnum":5,"lastDay":739027})", UserData::type);
    tbl_db::save(R"({"12":45.5,"13":100.0})", tbl_hlist::type);
    // A history file cut in the middle of a write by another program.
    std::string cut = CChangeStr::jja(R"({"mbid":12,"progress":45)", CChangeStr::kRecordKey);
    {
        // The text already lacks its closing brace, and the last byte goes as well. The file is
        // written directly because tbl_db::save would put down a whole record, and the inner block
        // closes the stream before initDB runs.
        std::ofstream(record_path("history_12"), std::ios::binary) << cut.substr(0, cut.size() - 1);
    }

    // The unreadable user is replaced by a new one: the cid 9 in the file is not carried over, a
    // fresh 36-character uid is made, and the record is queued under user_0. The other two files
    // load as usual, which shows that the failure does not stop initDB.
    DB::inst->initDB();
    EXPECT_TRUE(engine::Log::has_error_containing("initUser Error:"));
    EXPECT_TRUE(DB::inst->user->isNewUser);
    EXPECT_EQ(DB::inst->user->cid, 0);
    EXPECT_EQ(DB::inst->user->uid.size(), 36u);
    EXPECT_EQ(DB::inst->QueueKeys(), std::vector<std::string>{"user_0"});
    EXPECT_EQ(UserData::inst->loginnum, 6) << "the user state is read and counted";
    EXPECT_EQ(DB::inst->getMbprogress(12), 45.5f);
    EXPECT_EQ(DB::inst->getMbprogress(13), 100.0f);

    // A history that cannot be read gives a fresh record with the requested id and version, and
    // the error names the record so the loss can be traced.
    auto his = DB::inst->getOneHistory(12, "v1", false);
    EXPECT_EQ(his->mbid, 12);
    EXPECT_EQ(his->mbver.get(), "v1");
    EXPECT_TRUE(engine::Log::has_error_containing("history_12"));
}

TEST_F(RecordFiles, ASaveCutOffLeavesThePreviousFileWhole)
{
    tbl_db::save(R"({"cid":5})", tbl_user::type);
    std::string before = file_bytes("user");
    engine::testing_hooks::fail_writes_after(4);
    tbl_db::save(R"({"cid":6,"uid":"a-longer-record-than-before"})", tbl_user::type);
    // Saves reach the disk later than the call, so the write has to be forced while the failure is
    // still switched on. Without this line it could run after the reset below and succeed.
    tbl_db::FlushWrites();
    engine::testing_hooks::fail_writes_after(-1);
    EXPECT_EQ(file_bytes("user"), before);
    // The failed save is gone for readers as well: read returns the record on disk, not the text
    // that never arrived.
    EXPECT_EQ(tbl_db::read(tbl_user::type), R"({"cid":5})");
}

TEST_F(RecordFiles, ReadsSeeTheLastSaveBeforeItReachesTheDisk)
{
    // Fifty saves in a row make it likely that some are still waiting when read is called. The
    // reader must get number 49, and the file must end with that one too, so an older save may not
    // land after a newer one.
    for (int i = 0; i < 50; ++i)
        tbl_db::save("{\"cid\":" + std::to_string(i) + "}", tbl_user::type);
    EXPECT_EQ(tbl_db::read(tbl_user::type), "{\"cid\":49}");
    EXPECT_EQ(file_bytes("user"), CChangeStr::jja("{\"cid\":49}", CChangeStr::kRecordKey));
}

TEST_F(RecordFiles, RecordTypesCannotLeaveTheRecordFolder)
{
    // A type that climbs out of the folder is dropped on saving and gives an empty text on
    // reading, the same for a name that would otherwise be a valid record.
    tbl_db::save("{}", "../escape");
    EXPECT_FALSE(std::filesystem::exists(data_dir / "db_escape.dat"));
    EXPECT_EQ(tbl_db::read("../user"), "");
}

TEST_F(RecordFiles, DelectDirEmptiesTheRecordFolder)
{
    tbl_db::save("{}", tbl_user::type);
    std::filesystem::create_directories(data_dir / "gamedb" / "sub" / "deeper");
    {
        std::ofstream(data_dir / "gamedb" / "sub" / "deeper" / "x.bin") << "x";
    }
    // Nested folders go too, but the record folder itself stays, so later saves still have a place
    // to write to.
    ASSERT_TRUE(tbl_db::DelectDir().is_ok());
    EXPECT_TRUE(std::filesystem::exists(data_dir / "gamedb"));
    EXPECT_TRUE(std::filesystem::is_empty(data_dir / "gamedb"));

    std::filesystem::remove_all(data_dir / "gamedb");
    // A missing folder is reported as an error and not treated as already empty.
    EXPECT_TRUE(tbl_db::DelectDir().is_error());
}

} // namespace
