/*
 * Feeds small JSON documents to the readers of XMLRoot and checks the tables they leave: pictures,
 * categories, themes, reward lists and welfare days. Pictures from the plain list and from themes
 * share levelXMLDict, where the first entry for an id stays, so the order of reading matters and
 * tests clear the table before reading an id afresh. A reader that returns false may still have
 * filled part of its table, and several tests check what remains. Later tests take the same data
 * further, through the package, the roll-back offers and the completion reports, with the
 * fixture's fakes recording what leaves the catalogue.
 */
#include "tests/content/CatalogueFixture.h"

#include "app/Fun.h"
#include "app/globalData.h"
#include "data/NetLiving.h"
#include "tools/package/PackageWriter.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

// Fixes the server date at 2 May 2021, 10:00. The show times and picture ages in these tests are
// chosen against that moment.
class Catalogue : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        set_server_date(DateTime(2021, 5, 2, 10, 0, 0));
    }
};

// Keeps the table's own iteration order, so comparing the result checks order as well as content.
std::vector<int> ids_of(OrderedMap<int, levelXML> const& table)
{
    std::vector<int> out;
    for (auto const& [id, level] : table)
        out.push_back(id);
    return out;
}

} // namespace

TEST_F(Catalogue, PictureRecordsTakeTheirPartsZoomAndPathsFromTheEntry)
{
    globalData::setResUrl("http://cdn.example/res", "zh_android");
    // The rows differ in one thing each: a "t" before the last part, a doubled slash, and sizes 0,
    // 1 and 2.
    ASSERT_TRUE(root->readJsonConfig(art({
        {1, "2105/anime/t1205", "2021-05-01 00:00:00", 0, 0},
        {2, "2105//anime/1205", "", 0, 1},
        {3, "2105/anime/1206", "", 0, 2},
    })));
    auto const& a = *root->levelXMLDict.find(1);
    EXPECT_EQ(a.mbver, "2105");
    EXPECT_EQ(a.mbkinds, "anime");
    EXPECT_EQ(a.mbid, "t1205");
    EXPECT_TRUE(a.isPic);
    EXPECT_EQ(a.maxsize, 18);
    // The leading "art" comes from the package descriptor that the fixture registers, not from the
    // entry.
    EXPECT_EQ(a.fullpath, "art/2105/anime/t1205");
    auto const& b = *root->levelXMLDict.find(2);
    // The empty part between the two slashes is passed over when the id is split, yet fullpath
    // below keeps both slashes.
    EXPECT_EQ(b.mbid, "1205");
    EXPECT_FALSE(b.isPic);
    EXPECT_EQ(b.fullpath, "art/2105//anime/1205");
    // Sizes 0 and 1 both end up as 18, while the third row's 2 is kept.
    EXPECT_EQ(b.maxsize, 18);
    EXPECT_EQ(root->levelXMLDict.find(3)->maxsize, 2);
    EXPECT_EQ(root->levelXMLDict.find(3)->wwwOkPath(), "http://cdn.example/res/zh_android/art/2105/anime/1206_ok.png");
}

TEST_F(Catalogue, PictureRecordsKeepTheEntrysTextsAndAPictureListedTwiceKeepsItsFirst)
{
    // The third entry repeats cid 1 with other values. It is dropped without failing the reading,
    // and none of its texts may replace the first ones.
    ASSERT_TRUE(root->readJsonConfig(
        R"({"data":[{"cid":1,"id":"2105/anime/t1205","showtime":"2021-05-01 00:00:00","aspectRatio":"1080:1920 tall",)"
        R"("customTag":"a tag long enough to be kept apart"},{"cid":2,"id":"2105/anime/2"},)"
        R"({"cid":1,"id":"2106/other/3","showtime":"2022-01-01 00:00:00","aspectRatio":"1:1","customTag":"x"}]})"));
    auto const& a = *root->levelXMLDict.find(1);
    EXPECT_EQ(a.fullpath, "art/2105/anime/t1205");
    EXPECT_EQ(a.showtime, "2021-05-01 00:00:00");
    EXPECT_EQ(a.aspectRatio, "1080:1920 tall");
    EXPECT_EQ(a.customTag, "a tag long enough to be kept apart");
    // The second entry has no customTag, so the record keeps the default of a fresh levelXML.
    EXPECT_EQ(root->levelXMLDict.find(2)->customTag, levelXML().customTag);
    EXPECT_EQ(ids_of(root->levelXMLDict), (std::vector<int>{1, 2}));
}

TEST_F(Catalogue, AShortIdEndsTheReadingAndUnsafePathsAreSkipped)
{
    // Entries 2 to 5 are logged and skipped, and reading goes on. Entry 6 has two parts instead of
    // three, which stops the reading, so 7 is never reached. What was read before the stop stays
    // in the table.
    EXPECT_FALSE(root->readJsonConfig(art({
        {1, "2105/anime/1", ""},
        {2, "../../gamedb/x", ""},
        {3, "/etc/passwd/x", ""},
        {4, "gamedb/a/b", ""},
        {5, "a\\b/c/d", ""},
        {6, "2105/anime", ""},
        {7, "2105/anime/7", ""},
    })));
    EXPECT_EQ(ids_of(root->levelXMLDict), (std::vector<int>{1}));
    EXPECT_TRUE(engine::Log::has_error_containing("unsafe path"));
}

TEST_F(Catalogue, TheNewestShowTimeUpToTodaysStartIsTheCommonNewTime)
{
    // Picture 3 is already out at 10:00, but its 09:00 lies after the start of the day, so it does
    // not count.
    ASSERT_TRUE(root->readJsonConfig(art({
        {1, "a/b/1", "2021-04-30 00:00:00"},
        {2, "a/b/2", "2021-05-02 00:00:00"},
        {3, "a/b/3", "2021-05-02 09:00:00"},
        {4, "a/b/4", "2021-05-02 00:00:00"},
    })));
    EXPECT_EQ(root->commonNewTime, "2021-05-02 00:00:00");
    EXPECT_EQ(root->commonNewCount, 0);
}

TEST_F(Catalogue, TheRollBackOffersOldRarePicturesToRegularUsersOncePerDay)
{
    // The login days needed depend on ab_jxmb: with 1, one day is too few and two are enough; with
    // 2, eight are too few and nine are enough.
    struct Case {
        int logindays, ab_jxmb;
        bool runs;
    } cases[] = {{2, 1, true}, {1, 1, false}, {8, 2, false}, {9, 2, true}};
    for (auto c : cases) {
        // The picture table and both roll-back records must be emptied for each row, since an
        // offer stored for the day would stop the next row from making one.
        root->levelXMLDict.clear();
        ud().SaveAllRollDic.ref().clear();
        ud().RollBackedList.ref().clear();
        ud().logindaycount = c.logindays;
        ud().ab_jxmb = c.ab_jxmb;
        rolledBack.clear();
        ASSERT_TRUE(root->readJsonConfig(art({{1, "a/b/1", "2021-03-18 00:00:00", 1}})));
        EXPECT_EQ(rolledBack.size(), c.runs ? 1u : 0u) << c.logindays << "/" << c.ab_jxmb;
    }
    // Stored for the day: the same start of day offers nothing more.
    ASSERT_EQ(ud().SaveAllRollDic->at(DateTime(2021, 5, 2)), (std::vector<int>{1}));
    // The last row did run, so the day's offer is stored when the same document is read again.
    rolledBack.clear();
    ASSERT_TRUE(root->readJsonConfig(art({{1, "a/b/1", "2021-03-18 00:00:00", 1}})));
    EXPECT_TRUE(rolledBack.empty());
    // The roll-back time is the day under which the picture was stored, not its show time.
    EXPECT_EQ(root->GetRollBackTime(1), DateTime(2021, 5, 2));
}

TEST_F(Catalogue, RollBackCandidatesAreRareOldAndUntouched)
{
    ud().logindaycount = 5;
    ud().ab_jxmb = 1;
    // Having a history entry is enough to rule a picture out, even with progress 0.
    add_history(4, 0);
    // Counting back from 2 May, 18 March is 45 days away and qualifies, while 19 March is one day
    // short.
    ASSERT_TRUE(root->readJsonConfig(art({
        {1, "a/b/1", "2021-03-18 00:00:00", 1}, // 45 days before today
        {2, "a/b/2", "2021-03-19 00:00:00", 1}, // 44 days
        {3, "a/b/3", "2021-01-01 00:00:00", 0}, // not rare
        {4, "a/b/4", "2021-01-01 00:00:00", 1}, // in the history list
    })));
    EXPECT_EQ(rolledBack, (std::vector<int>{1})); // reuseNum 2, one candidate
    EXPECT_EQ(ud().RollBackedList.get(), (std::vector<int>{1}));

    // Nothing left to offer on the next day: nothing stored, the empty-list event each start.
    set_server_date(DateTime(2021, 5, 3, 8, 0, 0));
    // Picture 1 is already in RollBackedList, so the new day has no candidate. Since an empty day
    // is not stored, the second start looks again and raises the event again, making two.
    for (int start = 0; start < 2; ++start) {
        root->levelXMLDict.clear();
        ASSERT_TRUE(root->readJsonConfig(art({{1, "a/b/1", "2021-03-18 00:00:00", 1}})));
    }
    EXPECT_EQ(rollBackEmpty, 2);
    EXPECT_EQ(ud().SaveAllRollDic->count(DateTime(2021, 5, 3)), 0u);
}

TEST_F(Catalogue, CategoriesKeepPackageOrderAndCategoryZeroTakesTheConfiguredBanners)
{
    BannerXML slide;
    slide.id = "theme1";
    slide.type = "UIFeatured";
    // Category 0 carries its own banner "own" in the document; the configured "theme1" must
    // replace it.
    root->config->bannerlist2 = {slide};
    json doc = {{"defaultTable", 1},
                {"pt", json::array({
                           {{"cid", 0},
                            {"name", {{"zh", "最新"}, {"en", "New"}}},
                            {"list", {1, 2}},
                            {"banner", json::array({{{"id", "own"}}})}},
                           {{"cid", 10000}, {"name", {{"zh", "奖励"}}}, {"list", {10, 11, 12}}},
                           {{"cid", 7}, {"name", {{"zh", "动物"}}}, {"list", {3}}, {"type", 2}},
                       })}};
    ASSERT_TRUE(root->readListJsonConfig(doc.dump()));
    std::vector<int> order;
    for (auto const& [id, c] : root->listXMLDict)
        order.push_back(id);
    // This is the order in the document; sorting by id would put 7 before 10000.
    EXPECT_EQ(order, (std::vector<int>{0, 10000, 7}));
    ASSERT_EQ(root->listXMLDict.find(0)->banner.size(), 1u);
    EXPECT_EQ(root->listXMLDict.find(0)->banner[0].id, "theme1");
    EXPECT_TRUE(root->listXMLDict.find(7)->banner.empty());
    EXPECT_EQ(root->listXMLDict.find(7)->type, 2);
    // The list of category 10000 is also kept apart as rewardList, which RefreshRewardList is
    // tested with further down.
    EXPECT_EQ(root->rewardList, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(listXML::defaultTable, 1);
    EXPECT_EQ(root->listXMLDict.find(0)->listname(), "最新");

    // A repeated cid makes the reading fail, but the three categories read before it remain.
    doc["pt"].push_back({{"cid", 7}});
    root->listXMLDict.clear();
    EXPECT_FALSE(root->readListJsonConfig(doc.dump()));
    EXPECT_EQ(root->listXMLDict.size(), 3u);
}

TEST_F(Catalogue, ThemesShapeTheirCellsAndShareThePictureTable)
{
    // Picture 100 enters from the plain list first, so the theme "wide" below meets an id that is
    // already taken.
    ASSERT_TRUE(root->readJsonConfig(art({{100, "a/b/100", ""}})));
    json data = json::array();
    for (int cid : {100, 201, 202, 301})
        data.push_back({{"st", 4}, {"id", "t/k/" + std::to_string(cid)}, {"cid", cid}, {"value", 30}, {"sz", 3}});
    json doc = {
        {"jx", json::array({
                   {{"id", "tall"}, {"cid", {201, 999, 202, 201}}, {"aspectRatio", "3:4"}, {"kuangcolor", "FF0000"}},
                   {{"id", "wide"}, {"cid", {301, 100}}, {"aspectRatio", "4:3"}},
                   {{"id", "flat"}, {"cid", {301}}, {"aspectRatio", "1:0"}},
               })},
        {"data", data}};
    ASSERT_TRUE(root->readJsonJx(doc.dump()));
    auto const& tall = *root->listJXXMLDict.find("tall");
    // 999 has no entry in data and is left out, while the second 201 stays, so the theme counts
    // three cells.
    EXPECT_EQ(tall.svglist, (std::vector<std::vector<int>>{{201, 202, 201}}));
    EXPECT_EQ(tall.totalNum, 3);
    EXPECT_EQ(tall.themeSharePath, "/images/tall_share.jpg");
    EXPECT_EQ(tall.kuangcolor, engine::Color(1, 0, 0, 1));
    auto const& p201 = *root->levelXMLDict.find(201);
    // The width is 507 and the height follows the shape: 3:4 gives 507 * 3 / 4 = 380.25, kept as
    // 380, and 4:3 gives 676 for picture 301.
    EXPECT_EQ(p201.showW, 507);
    EXPECT_EQ(p201.showH, 380);
    // The entries say sz 3, but theme pictures here still get 18, unlike the plain list, which
    // keeps a 2.
    EXPECT_EQ(p201.maxsize, 18);
    EXPECT_EQ(p201.moneycost, 30);
    EXPECT_EQ(p201.kuangCol, "FF0000");
    EXPECT_EQ(p201.fullpath, "team/t/k/201");
    EXPECT_TRUE(p201.isJx);
    // "flat" lists 301 as well, with the shape 1:0, but the size set through "wide" stays.
    EXPECT_EQ(root->levelXMLDict.find(301)->showH, 676); // the first theme to list it wins
    EXPECT_FALSE(root->levelXMLDict.find(100)->isJx);    // "art" came first
    EXPECT_TRUE(engine::Log::has_error_containing("模板已经存在这个ID了:wide,100"));
    // The clash over 100 is only logged; the theme still counts that picture.
    EXPECT_EQ(root->listJXXMLDict.find("wide")->totalNum, 2);

    // Before the player object exists no theme is finished; a theme without pictures is complete.
    EXPECT_EQ(tall.GetFinishNum(), 0);
    // With no pictures to shape, the empty aspectRatio does not fail the reading.
    json empty = {{"jx", json::array({{{"id", "none"}, {"cid", json::array()}, {"aspectRatio", ""}}})}};
    ASSERT_TRUE(root->readJsonJx(empty.dump()));
    EXPECT_TRUE(root->listJXXMLDict.find("none")->IsComplete());
}

TEST_F(Catalogue, BrokenThemesEndTheReading)
{
    json data = json::array({{{"id", "t/k/1"}, {"cid", 1}}});
    struct Case {
        char const* what;
        json jx;
    } cases[] = {
        {"shape without colon", json::array({{{"id", "a"}, {"cid", {1}}, {"aspectRatio", "34"}}})},
        {"shape not a number", json::array({{{"id", "a"}, {"cid", {1}}, {"aspectRatio", "x:4"}}})},
        {"repeated theme", json::array({{{"id", "a"}, {"cid", json::array()}}, {{"id", "a"}, {"cid", json::array()}}})},
    };
    for (auto const& c : cases) {
        // Otherwise picture 1 would still be in the table from the previous row.
        root->levelXMLDict.clear();
        EXPECT_FALSE(root->readJsonJx(json{{"jx", c.jx}, {"data", data}}.dump())) << c.what;
    }
    EXPECT_FALSE(root->readJsonJx("[1,2]"));
}

TEST_F(Catalogue, WelfareDaysComeFromMonthKeysAndPositions)
{
    std::vector<std::tuple<std::string, int, int>> added;
    // Stands in for the rewards layer and records each day it is handed; returning true reports
    // the day as accepted.
    catalogueRewards.addWelfareDay = [&](std::string const& ym, int id, int day) {
        added.emplace_back(ym, id, day);
        return true;
    };
    json feb = json::array({0, 5011, 0});
    // Fills positions 4 to 30. February 2021 has 28 days, so the 7777 at position 30 belongs to no
    // day and must not be added; zeros are days without a picture.
    for (int i = 4; i <= 30; ++i)
        feb.push_back(i == 30 ? 7777 : 0);
    ASSERT_TRUE(root->readWelfareJson(json{{"202102", feb}}.dump()));
    EXPECT_EQ(added, (std::vector<std::tuple<std::string, int, int>>{{"202102", 5011, 2}}));

    // The rows are a five-digit month, a value that is not a list, a seven-digit month after a
    // good one, and a document that is not an object.
    for (char const* bad : {R"({"20212": [1]})", R"({"202102": 5})", R"({"202102":[1],"2021020":[1]})", "[]"})
        EXPECT_FALSE(root->readWelfareJson(bad)) << bad;
}

TEST_F(Catalogue, PackageEntriesAreReadInFileOrderAndVersionMustMatch)
{
    root->config->pkg.pkgver = 6;
    std::string shield = R"({"data":"坏,,蛋"})";
    // "mystery" has no reader and "welfare" is not JSON. "art" stands between them, so finding its
    // picture shows that one bad entry does not stop the rest, even though the whole package then
    // counts as failed.
    auto bytes = tools::package::layout_package(
        6, {{"shield", shield}, {"mystery", "{}"}, {"art", art({{1, "a/b/1", ""}})}, {"welfare", "not json"}});
    auto info = Pelmar::JsonPackage::GetJsonFromPkg(bytes);
    ASSERT_TRUE(info);
    EXPECT_FALSE(root->ProcessPKG(*info));
    EXPECT_EQ(Fun::szBadChar, (std::vector<std::string>{"坏", "蛋"}));
    EXPECT_TRUE(root->levelXMLDict.contains(1));
    EXPECT_TRUE(engine::Log::has_error_containing("出现了错误的打包Json没有处理函数:mystery"));
    EXPECT_TRUE(engine::Log::has_error_containing("解析出错:welfare"));
    EXPECT_FALSE(root->catalogueWhole);

    // With the table emptied first, finding it still empty shows that a version mismatch is caught
    // before any entry is read.
    root->levelXMLDict.clear();
    root->config->pkg.pkgver = 7;
    EXPECT_FALSE(root->ProcessPKG(*info));
    EXPECT_TRUE(root->levelXMLDict.empty());
    EXPECT_TRUE(engine::Log::has_error_containing("Pkg版本出现问题,包里的版本和game.json版本不符,pkg:6,game.json:7"));
}

TEST_F(Catalogue, RewardListShowsTheGrantedPicturesInOrder)
{
    ASSERT_TRUE(root->readListJsonConfig(R"({"pt":[{"cid":10000,"list":[10,11,12]}]})"));
    // The history is filled with 12 before 10, yet the result follows the reward list. 11 has no
    // entry and is left out, while progress 0 is enough to count as granted.
    add_history(12, 0);
    add_history(10, 50);
    root->RefreshRewardList();
    EXPECT_EQ(root->listXMLDict.find(10000)->svglist, (std::vector<std::vector<int>>{{10, 12}}));
}

TEST_F(Catalogue, APictureNeedsSavingWhenItHasNoEntryOrWasErased)
{
    // A progress of -1 marks an erased picture, while 0 is an ordinary entry. Picture 3 has no
    // entry.
    add_history(1, -1);
    add_history(2, 0);
    EXPECT_TRUE(root->IsMbNeedSave(1));
    EXPECT_FALSE(root->IsMbNeedSave(2));
    EXPECT_TRUE(root->IsMbNeedSave(3));
}

TEST_F(Catalogue, AFinishedRolledBackPictureReportsItsRollBackDay)
{
    ASSERT_TRUE(root->readJsonConfig(art({{1, "a/b/1", "2021-01-01 00:00:00"}, {2, "a/b/2", "2021-04-01 10:00:00"}})));
    ud().RollBackedList = {1};
    ud().SaveAllRollDic = {{DateTime(2021, 4, 20), {1}}};
    // Saving with "end" reports nothing; only "finish" produces a completion record.
    root->SaveSvg(1, "end", "home", 5, "home");
    EXPECT_TRUE(completes.empty());
    root->SaveSvg(1, "finish", "home", 5, "home");
    root->SaveSvg(2, "finish", "home", 5, "home");
    ASSERT_EQ(completes.size(), 2u);
    // Picture 1 is reported as "old" with the day it was rolled back, and picture 2 as "new" with
    // the date part of its show time.
    EXPECT_EQ(completes[0][10], "old");
    EXPECT_EQ(completes[0][11], "2021-04-20");
    EXPECT_EQ(completes[1][10], "new");
    EXPECT_EQ(completes[1][11], "2021-04-01");
    EXPECT_EQ(firstOver, 1); // only the install's first finished picture
}
