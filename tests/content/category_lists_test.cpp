/*
 * Checks which picture ids a category shows, and in what order, on a fixed server date. The
 * fixture fills the configuration, the picture catalogue and the stored user data; each test
 * adjusts some of that shared state and then asks a listXML for its lists. State has to be set
 * before the first GetSvgList call on a category, because a list once built is kept. Some calls
 * also write back to the user data, such as login days and the stored test order, and the tests
 * check those traces too.
 */
#include "tests/content/CatalogueFixture.h"

#include "data/ABData.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

class CategoryLists : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The server date is the day after registration, so both days of new_list below have
        // already come.
        set_server_date(DateTime(2021, 5, 2, 10, 0, 0));
        DB::inst->user->regtime = DateTime(2021, 5, 1, 9, 0, 0);
        // Two groups, [1, 2] and [3]. The tests below tell from these ids which group was placed,
        // and above which day.
        root->config->boutique_group = json::parse("[[1, 2], [3]]");
        root->config->new_list = json::parse(R"({"2021-05-01": "11,12", "2021-05-02": "13"})");
        std::vector<Art> rows;
        // Covers the ids used by the groups, the new list and the roll back. Their release date is
        // a month before the server date, so a picture is held back by date only where a test
        // changes it. 999 is left out on purpose as an unknown id.
        for (int id : {1, 2, 3, 7, 11, 12, 13, 14, 15, 16, 17})
            rows.push_back({id, "a/b/" + std::to_string(id), "2021-04-01 00:00:00"});
        ASSERT_TRUE(root->readJsonConfig(art(rows)));
        ud().ab_jxmb = 1;
        // Starts with no login days, so those found after a call were put there by the test or by
        // the call.
        ud().szLoginTime.ref().clear();
        ud().sTestDate = "";
    }

    // Category id 0 selects the new list. A new listXML is made on each call, and at(0) throws
    // instead of reading past the end if no list comes back.
    std::vector<int> new_list()
    {
        listXML category;
        category.id = 0;
        return category.GetSvgList().at(0);
    }
};

} // namespace

// Day 05-02 gives 13 and day 05-01 gives 11 and 12. Group [1, 2] lands above the older day, and 3
// from the second group does not appear yet. The call itself records 2021-05-01 as a login day.
TEST_F(CategoryLists, NewListPutsNewestDaysFirstWithGroupsAboveTheirDueDay)
{
    EXPECT_EQ(new_list(), (std::vector<int>{13, 1, 2, 11, 12}));
    EXPECT_EQ(ud().szLoginTime.get(), (std::vector<std::string>{"2021-05-01"}));
    EXPECT_FALSE(root->isJxMB(1));
}

// One login day is stored beforehand and the call adds the second, so both groups show: 3 above 13
// and [1, 2] above 11 and 12. Picture 7, rolled back on 05-02, follows that day's own 13.
TEST_F(CategoryLists, AGroupPerLoginDayInTheGroupBucketAndRollBacksAfterTheirDay)
{
    ud().ab_jxmb = 2;
    ud().szLoginTime = {"2021-05-01"};
    ud().SaveAllRollDic = {{DateTime(2021, 5, 2), {7}}};
    EXPECT_EQ(new_list(), (std::vector<int>{3, 13, 7, 1, 2, 11, 12}));
    EXPECT_EQ(ud().szLoginTime.get(), (std::vector<std::string>{"2021-05-01", "2021-05-02"}));
    EXPECT_TRUE(root->isJxMB(3));
    EXPECT_FALSE(root->isJxMB(1));
}

// From 05-02 the three-day reach ends at 05-05, so 05-06 is too far off and 05-04 loses to the
// later day.
TEST_F(CategoryLists, TheTestGroupSeesAComingDayEarlyAndNotTodaysOwn)
{
    root->config->new_list = json::parse(
        R"({"2021-05-01": "11,12", "2021-05-02": "13", "2021-05-04": "14,15", "2021-05-05": "16,17", "2021-05-06": "1"})");
    ud().sTestDate = "2021-05-02";
    std::vector<int> list = new_list();
    // The pick is day 05-05 (the latest within three days), in the stored random order.
    ASSERT_GE(list.size(), 2u);
    // The first two are sorted in a copy because their order is random; the check is about which
    // pictures lead.
    std::vector<int> top(list.begin(), list.begin() + 2);
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<int>{16, 17}));
    EXPECT_EQ(std::count(list.begin(), list.end(), 13), 0);
    EXPECT_TRUE(root->isHideMB(13));
    EXPECT_TRUE(root->isTestMB(16));
    EXPECT_EQ(ud().szTestIdx->size(), 2u);

    // The default lists hide today's pictures and show the test picks before their day.
    root->levelXMLDict.find(13)->showtime = "2021-05-02 00:00:00";
    // By date alone 13 would show and 16 would not. The expected {16, 11} shows the test group's
    // marks overruling the date, with the remaining ids in their given order.
    root->levelXMLDict.find(16)->showtime = "2021-05-05 00:00:00";
    listXML category;
    category.id = 5;
    category.svglist = {{13, 16, 11}};
    EXPECT_EQ(category.GetSvgList().at(0), (std::vector<int>{16, 11}));
}

// The clock stands at 10:00 on 05-02, yet 11, due at 23:00 that day, is kept: the day decides, not
// the hour. 12 is due the next day, 13 has no date and 999 is not in the catalogue, so those three
// drop out.
TEST_F(CategoryLists, DefaultListsKeepReleasedPicturesOnly)
{
    root->levelXMLDict.find(11)->showtime = "2021-05-02 23:00:00";
    root->levelXMLDict.find(12)->showtime = "2021-05-03 00:30:00";
    root->levelXMLDict.find(13)->showtime = "";
    listXML category;
    category.id = 9;
    category.svglist = {{11, 12, 13, 999, 1}};
    EXPECT_EQ(category.GetSvgList().at(0), (std::vector<int>{11, 1}));
    // Built once per run.
    root->levelXMLDict.find(12)->showtime = "2021-04-01 00:00:00";
    // 12 would pass the date check by now, so the unchanged answer shows that the first list is
    // reused.
    EXPECT_EQ(category.GetSvgList().at(0), (std::vector<int>{11, 1}));
}

// Category 100 returns its stored list unfiltered, even the unknown 999. Category 101 returns no
// lists at all, which differs from one empty list. Category 10001 ignores its stored list and
// shows the welfare pictures.
TEST_F(CategoryLists, FixedCategoriesShowStoredEmptyOrWelfareLists)
{
    catalogueRewards.welfareSvg = {5, 6};
    struct Case {
        int id;
        std::vector<std::vector<int>> shown;
    } cases[] = {{100, {{12, 999}}}, {101, {}}, {10001, {{5, 6}}}};
    for (auto const& c : cases) {
        listXML category;
        category.id = c.id;
        category.svglist = {{12, 999}};
        EXPECT_EQ(category.GetSvgList(), c.shown) << c.id;
    }
}

// The order is stored as positions, not texts, so other texts of the same length are shuffled
// alike. Taking off the first letter gives the position: if first starts with "c" (2), again must
// start with "y" (2). A list of another length gets a new order.
TEST_F(CategoryLists, TheTestOrderIsKeptWhileTheListKeepsItsLength)
{
    listXML category;
    auto first = category.GetRandomTestIdx({"a", "b", "c", "d"});
    auto stored = ud().szTestIdx.get();
    auto again = category.GetRandomTestIdx({"w", "x", "y", "z"});
    EXPECT_EQ(ud().szTestIdx.get(), stored);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(again[i][0] - 'w', first[i][0] - 'a');
    category.GetRandomTestIdx({"a", "b"});
    EXPECT_EQ(ud().szTestIdx->size(), 2u);
}
