// Server replies as large or as deep as a hostile server can make them: a long history, JSON
// nested far deeper than any real reply. Each is read in bounded stack and either taken whole
// or refused like a malformed reply.

#include "app/CFunc.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/LoginMerge.h"
#include "data/tbl_history.h"
#include "tests/support/FakeSeams.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

std::string nested_arrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

std::string nested_objects(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "{\"a\":";
    s += "1";
    return s + std::string(size_t(depth), '}');
}

class HostileReplies : public cbn_test::RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        DB::inst->initDB();
    }
};

TEST_F(HostileReplies, AHistoryOfTenThousandBlocksDownloadsWhole)
{
    // A picture of 10,000 painted blocks: about 49 KB of block ids in the reply's text.
    std::string blocks;
    for (int i = 0; i < 10000; ++i)
        blocks += (i ? "," : "") + std::to_string(10000 + i);
    std::string reply = R"({"mbid":4290,"history":"[)" + blocks + R"(]","progress":5725,"isdel":0})";
    DB::inst->ReadOneHisOK(1, "ok", "", json(CFunc::EncodeBase64(reply)), json(4290));

    ASSERT_TRUE(DB::inst->historyTmp.count(4290));
    auto const& his = *DB::inst->historyTmp.at(4290);
    ASSERT_EQ(his.history->size(), 10000u);
    EXPECT_EQ(his.history->front(), 10000);
    EXPECT_EQ(his.history->back(), 19999);
    EXPECT_EQ(DB::inst->hislist.hlist.at(4290), 57.25f);
    EXPECT_NE(tbl_db::read("history_4290").find("19999"), std::string::npos) << "kept on the device";
}

TEST_F(HostileReplies, TheHistoryTextIsUnquotedOnlyWhereItHoldsAWholeArrayOnOneLine)
{
    struct Case {
        char const* reply;
        char const* read;
    };
    Case const cases[] = {
        {R"({"history":"[1,2]"})", R"({"history":[1,2]})"},
        {R"({"history":"[]","a":"[x]"})", R"({"history":[],"a":"[x]"})"},
        // The shortest run: the array ends at the first ]" after it.
        {R"({"history":"[1]","b":"2]"})", R"({"history":[1],"b":"2]"})"},
        // A line break inside: that one stays, the next is unquoted.
        {"{\"history\":\"[3\n]\",\"history\":\"[4]\"}", "{\"history\":\"[3\n]\",\"history\":[4]}"},
        {R"({"history":"[5)", R"({"history":"[5)"},
        {R"("history":"["history":"[6]")", R"("history":["history":"[6])"},
        {"", ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(DB::UnquoteHistory(c.reply), c.read) << c.reply;

    // Many openings with no closing mark cost one pass, not one per opening.
    std::string open;
    for (int i = 0; i < 20000; ++i)
        open += R"("history":"[1,)";
    EXPECT_EQ(DB::UnquoteHistory(open), open);
}

TEST_F(HostileReplies, JsonNestedTooDeepIsRefusedLikeAMalformedReply)
{
    // The server's reply envelope: a deep data member fails the whole reply, as "jsonError" does.
    EXPECT_FALSE(CWebRequest::ReadWebRet(R"({"state":"ok","data":)" + nested_objects(25000) + "}"));
    EXPECT_FALSE(CWebRequest::ReadWebRet(R"({"state":"ok","data":)" + nested_arrays(200000) + "}"));
    auto shallow = CWebRequest::ReadWebRet(R"({"state":"ok","cid":3,"data":)" + nested_arrays(20) + "}");
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->cid, 3);
    EXPECT_EQ(shallow->data.dump(), nested_arrays(20));

    // The login replies.
    auto answer = wxActivityResult::Read(R"({"msg":"m","data":)" + nested_arrays(50000) + "}");
    ASSERT_TRUE(answer.is_error());
    EXPECT_NE(answer.error().message.find("wxActivityResult: JSON: nested deeper"), std::string::npos);
    auto login = DBData::Read(R"({"cid":"1","uid":"u","user":)" + nested_objects(30000) + "}", "u");
    ASSERT_TRUE(login.is_error());
    EXPECT_NE(login.error().message.find("nested deeper"), std::string::npos);

    // A history reply with a deep member is logged and changes nothing.
    engine::Log::clear();
    std::string deep = R"({"mbid":77,"history":"[1]","extra":)" + nested_arrays(30000) + "}";
    DB::inst->ReadOneHisOK(1, "ok", "", json(CFunc::EncodeBase64(deep)), json(77));
    EXPECT_FALSE(DB::inst->historyTmp.count(77));
    EXPECT_TRUE(engine::Log::has_error_containing("nested deeper"));
}

} // namespace
