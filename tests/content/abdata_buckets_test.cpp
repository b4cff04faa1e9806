// A/B test buckets: the value from the user id's last digit, the weights, the open test, and the
// pass over the configuration's tests.

#include "app/ServerTimeAnchor.h"
#include "data/ABData.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a new user record and new user data, so stored buckets do not carry over from
// one test to the next.
class ABBuckets : public cbn_test::RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        DB::inst->user = std::make_shared<tbl_user>();
        UserData::inst = std::make_unique<UserData>();
    }
    // Runs one open test through init and reads the bucket back from the stored data. The uid must
    // be in place first, since init takes the bucket value from it. A result of -1 means no bucket
    // is assigned.
    int bucket_for(std::string uid, ABKeys key, std::string weights)
    {
        DB::inst->user->uid = std::move(uid);
        ABData test;
        test.open = 1;
        test.arg = std::move(weights);
        test.init(key);
        return ABData::getAB(key);
    }
};

// The sum is taken modulo 10. The code units of "idfa" are 105 + 100 + 102 + 97 = 404, so digit 0
// gives 4. Those of "newmobanab" add up to 1050, which leaves the digit unchanged and makes that
// key handy for the tests below.
TEST_F(ABBuckets, TheValueIsTheLastDigitPlusTheNamesCodeUnits)
{
    EXPECT_EQ(ABData::getNewEnd(ABKeys::idfa, 0), 4);
    EXPECT_EQ(ABData::getNewEnd(ABKeys::GuideEffect, 1), 4);
    EXPECT_EQ(ABData::getNewEnd(ABKeys::FourFrameFristEnter, 0), 3);
    EXPECT_EQ(ABData::getNewEnd(ABKeys::newmobanab, 7), 7);
    EXPECT_EQ(ABData::getNewEnd(ABKeys::ab_bh_test, 0), 5);
}

TEST_F(ABBuckets, WeightsCutTheValuesIntoBuckets)
{
    struct Case {
        char const* uid;
        ABKeys key;
        char const* weights;
        int bucket;
    } cases[] = {
        {"x-4c1d", ABKeys::GuideEffect, "5,5", 0}, {"x-4c1d", ABKeys::GuideEffect, "3,7", 1},
        {"u0", ABKeys::newmobanab, "5,5", 0},      {"u4", ABKeys::newmobanab, "5,5", 0},
        {"u5", ABKeys::newmobanab, "5,5", 1},      {"u9", ABKeys::newmobanab, "5,5", 1},
        {"u0", ABKeys::newmobanab, "0,10", 1},     {"nodigit", ABKeys::newmobanab, "x,10", 1},
        {"u5", ABKeys::newmobanab, "2,2,2", 2},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.uid) + " " + c.weights);
        // A value outside the weights keeps the stored bucket, so a leftover from the row before
        // could pass for a result.
        UserData::inst->ABTestData = {};
        EXPECT_EQ(bucket_for(c.uid, c.key, c.weights), c.bucket);
    }

    // Weights that sum short leave the values beyond them where they were.
    UserData::inst->ABTestData = {};
    // "3,3" covers only 0 to 5, so 7 gets no bucket: -1 with nothing stored, and the stored 1
    // below.
    EXPECT_EQ(bucket_for("u7", ABKeys::newmobanab, "3,3"), -1);
    UserData::inst->ABTestData = {{"newmobanab", 1}};
    EXPECT_EQ(bucket_for("u7", ABKeys::newmobanab, "3,3"), 1);
    EXPECT_EQ(bucket_for("u7", ABKeys::newmobanab, ""), 1);
}

TEST_F(ABBuckets, AChangedBucketIsStoredAndReportedOnce)
{
    UserData::inst->needsave = false;
    EXPECT_EQ(bucket_for("u5", ABKeys::newmobanab, "5,5"), 1);
    EXPECT_TRUE(UserData::inst->needsave);
    EXPECT_EQ(seams.attrib("ab_newmobanab"), "b");
    // Drops the first report, so anything recorded after this comes from the second, unchanged
    // assignment.
    seams.attribs.clear();
    bucket_for("u5", ABKeys::newmobanab, "5,5");
    EXPECT_TRUE(seams.attribs.empty());
    EXPECT_EQ(ABData::BucketName(7), "7");
}

TEST_F(ABBuckets, ATestIsOpenForTheRightVersionChannelAndTime)
{
    // The clock stands exactly on the time bounds tested below, which is what makes them show
    // whether a bound is inclusive.
    ServerTimeAnchor::serverTime = DateTime(2024, 5, 22, 10, 0, 0);
    auto open = [](ABData t) { return t.isOpen(); };
    ABData t;
    t.open = 1;
    EXPECT_TRUE(open(t));
    t.open = 0;
    EXPECT_FALSE(open(t));
    t.open = 1;

    t.ver = "1.0.5,1.0.6";
    EXPECT_FALSE(open(t));
    seams.verName = "";
    EXPECT_TRUE(open(t)) << "no version name: no version limit";
    seams.verName = "1.0.6";
    EXPECT_TRUE(open(t));
    // Each limit is emptied before the next is set, so one condition at a time decides the result.
    t.ver = "";

    DB::inst->user->channel = "oppo";
    t.channel = "huawei,vivo";
    EXPECT_FALSE(open(t));
    t.channel = "huawei,oppo";
    EXPECT_TRUE(open(t));
    t.channel = "";

    t.stime = "2024-05-22 10:00:00";
    EXPECT_TRUE(open(t)) << "the start bound is inclusive";
    t.stime = "";
    t.etime = "2024-05-22 10:00:00";
    EXPECT_TRUE(open(t)) << "the end bound is inclusive";
    t.etime = "2024-05-22 09:59:59";
    EXPECT_FALSE(open(t));
}

TEST_F(ABBuckets, ThePassStoresEveryTestOfTheConfiguration)
{
    DB::inst->user->uid = "u5";
    ABData on;
    on.open = 1;
    on.arg = "5,5";
    ABData off;
    // "GuideEffects" matches no key, the real one having no final s. It is logged and passed over,
    // and "idfa" after it is still handled.
    std::vector<std::pair<std::string, ABData>> tests = {{"newmobanab", on}, {"GuideEffects", on}, {"idfa", off}};
    UserData::inst->ABTestData = {{"ab_bh_test", 2}};
    engine::Log::clear();
    ABData::AssignAll(tests);
    EXPECT_TRUE(engine::Log::has_error_containing("AB_ not find:GuideEffects"));
    EXPECT_EQ(ABData::getAB(ABKeys::newmobanab), 1);
    EXPECT_EQ(ABData::getAB(ABKeys::idfa), -1) << "a test switched off stores noset";
    // getAB gives -1 for a missing entry as well as a stored one; only the count tells them apart.
    EXPECT_EQ(UserData::inst->ABTestData->count("idfa"), 1u);
    EXPECT_EQ(ABData::getAB(ABKeys::ab_bh_test), 2) << "a test the configuration lacks keeps its bucket";
    EXPECT_EQ(ABData::getAB(ABKeys::GuideEffect), -1);
}

} // namespace
