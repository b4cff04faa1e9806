// The remote configuration record: built-in defaults, the mapping of a document onto it, what
// does not read, and the stored copy's text form.

#include "content/configJson.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::ordered_json;

// A document that fails is reported without stopping the test, and a default record is returned so
// that the caller never dereferences null.
std::unique_ptr<configJson> read(std::string const& text)
{
    auto r = configJson::FromText(text);
    EXPECT_TRUE(r.is_ok()) << text;
    return r.is_ok() ? r.release_value() : std::make_unique<configJson>();
}

TEST(ConfigDocument, AnEmptyDocumentKeepsEveryDefault)
{
    auto c = read("{}");
    EXPECT_EQ(c->state, "suc");
    EXPECT_EQ(c->ver, 1);
    EXPECT_EQ(c->NetStatus, 0);
    EXPECT_EQ(c->saveTime, 60);
    EXPECT_EQ(c->new_liststart, "2020/5/22 00:00:00");
    EXPECT_EQ(c->new_listtestnum, 10);
    EXPECT_EQ(c->new_listdelay, 24);
    EXPECT_EQ(c->boutique_group.size(), 7u);
    EXPECT_EQ(c->boutique_group[6], json::parse("[4290, 5355, 1538, 6295]"));
    EXPECT_EQ(c->boutique_group2, json::parse("[[6218, 1758, 6216, 5597],[5325, 6311, 1776, 6212]]"));
    EXPECT_FLOAT_EQ(c->nMagicPaintDelay, 0.3f);
    EXPECT_EQ(c->qqPoralAward, json::parse(R"({"awardtype":"tstimes","awardnum":10})"));
    // Fatal, unlike the checks around it, because the next check indexes into the list.
    ASSERT_EQ(c->tips.size(), 5u);
    EXPECT_EQ(c->tips[0], "游戏中弹出的大部分广告几秒后是可以跳过的喔");
    EXPECT_EQ(c->manga_list.size(), 14u);
    EXPECT_EQ(c->new_manga, json::parse("[8730, 8729, 8728, 8727, 8726]"));
    EXPECT_EQ(c->baohuo, "1440,22,90|1240,22,10|1240,22,10|0,0,0");
    EXPECT_TRUE(c->ABTest.empty());
    EXPECT_EQ(c->pkg.pkgver, 0);
    EXPECT_TRUE(c->pkg.pkgdatas.empty());
    // No channel has a row of its own here, so 0 and 20 come from the built-in "moren" rows, which
    // the stored copy further down shows written out.
    EXPECT_EQ(c->FcmFor("huawei"), 0);
    EXPECT_EQ(c->FcmVerFor("huawei"), 20);
}

// One document sets numbers, texts, nested records and lists together. nMagicPaintTime is given as
// the text "12.5" and still reads as a number.
TEST(ConfigDocument, KeysSetTheirFieldsAndUnknownKeysAreIgnored)
{
    auto c = read(R"({"NetStatus":1,"saveTime":5,"webUrl":"https://game.example","nVLOpen":2,"unknown":[1],
        "pkg":{"pkgver":37,"pkgdatas":[{"n":"art","dir":"svg","v":"3","file":"a.json"}]},
        "bannerlist2":[{"id":"7","url":"b.png","type":"UIFeatured"}],
        "ABTest":{"newmobanab":{"open":1,"arg":"5,5"},"GuideEffect":{"open":0}},
        "fcm":{"huawei":1},"fcmver":{"moren":30},"tips":["only"],"nMagicPaintTime":"12.5"})");
    EXPECT_EQ(c->NetStatus, 1);
    EXPECT_EQ(c->saveTime, 5);
    EXPECT_EQ(c->webUrl, "https://game.example");
    EXPECT_EQ(c->pkg.pkgver, 37);
    // The size is checked fatally before the first element is used; the two lists below do the
    // same.
    ASSERT_EQ(c->pkg.pkgdatas.size(), 1u);
    EXPECT_EQ(c->pkg.pkgdatas[0].dir, "svg");
    ASSERT_EQ(c->bannerlist2.size(), 1u);
    EXPECT_EQ(c->bannerlist2[0].type, "UIFeatured");
    ASSERT_EQ(c->ABTest.size(), 2u);
    // In sorted order "GuideEffect" would come first, as capitals sort before small letters, so
    // this check fails if the tests are ever kept in a sorted map.
    EXPECT_EQ(c->ABTest[0].first, "newmobanab") << "tests keep the document's order";
    EXPECT_EQ(c->ABTest[0].second.arg, "5,5");
    EXPECT_EQ(c->FcmFor("huawei"), 1);
    EXPECT_EQ(c->FcmFor("oppo"), 0) << "a channel without a row takes \"moren\"";
    // The document's own "moren" row replaces the built-in 20. Its fcm has no such row, and there
    // the same channel still gives 0.
    EXPECT_EQ(c->FcmVerFor("oppo"), 30);
    EXPECT_EQ(c->tips, json::parse(R"(["only"])"));
    EXPECT_FLOAT_EQ(c->nMagicPaintTime, 12.5f);
}

// One member of the wrong kind is enough to refuse the document, even deep inside ABTest; no
// partly filled record comes back. The last three texts fail as a whole: an array at the root, a
// text cut short and an empty one.
TEST(ConfigDocument, ADocumentThatDoesNotFitFailsWhole)
{
    for (char const* text : {R"({"NetStatus":"on"})", R"({"pkg":[]})", R"({"qqgroup":5})", R"({"tips":{}})",
                             R"({"ABTest":{"idfa":{"open":"x"}}})", "[]", "{\"state\":", ""})
        EXPECT_TRUE(configJson::FromText(text).is_error()) << text;
}

// Members are written in a fixed order, and those the document did not name are written with their
// defaults, so the stored text does not depend on later changes to the defaults.
TEST(ConfigDocument, TheStoredCopyReadsBackTheSame)
{
    auto c = read(
        R"({"NetStatus":1,"nSoftbootsec":7,"ABTest":{"idfa":{"open":1,"arg":"10"}},"new_list":{"2024-05-22":"1,2"}})");
    std::string text = c->ToString();
    EXPECT_TRUE(text.starts_with(
        R"({"state":"suc","ver":1,"NetStatus":1,"saveTime":60,"cdnUrl":"","webUrl":"","qqgroup":{},"pkg":{"pkgver":0,"pkgdatas":[]},)"))
        << text;
    // nSoftbootsec was given as 7 and comes back as 7.0 because it is held as a floating-point
    // number. The 0.3 must stay short, without the extra digits a float widened to double would
    // show.
    EXPECT_NE(text.find(R"("nSoftbootsec":7.0,"nMagicPaintTime":10.0,"nMagicPaintDelay":0.3,)"), std::string::npos);
    // Parts of a test that the document left out are written as empty texts.
    EXPECT_NE(text.find(R"("ABTest":{"idfa":{"open":1,"ver":"","channel":"","arg":"10","stime":"","etime":""}},)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("fcm":{"moren":0},"fcmver":{"moren":20})"), std::string::npos);
    // Compares text with text, so a value that shifts a little with each save and load would show
    // up here.
    EXPECT_EQ(read(text)->ToString(), text);
}

} // namespace
