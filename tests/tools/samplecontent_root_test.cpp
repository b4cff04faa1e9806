/*
 * Generates sample content and opens it the way the app does. One part writes a content folder to
 * disk, then reads its configuration, package and picture files; another inspects the draft in
 * memory, where ids must not repeat or go missing between lists. The last part draws a small icon
 * atlas and opens it as a resource bundle. The tests that load a catalogue share the root object
 * of their fixture.
 */
#include "tools/samplecontent/IconAtlas.h"
#include "tools/samplecontent/SampleContent.h"

#include "app/LZMA4.h"
#include "content/ResourceBundle.h"
#include "content/XMLRoot.h"
#include "tests/content/CatalogueFixture.h"

#include "engine/storage/Storage.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <set>

using namespace cbn_test;

namespace {

class SampleRoot : public CatalogueFixture {};

} // namespace

// Follows the app's loading order: game.json becomes the configuration, the configuration
// describes the package entries, and the package then fills the dictionaries that the remaining
// checks read.
TEST_F(SampleRoot, TheDocumentsReadIntoAConfigurationAndAWholeCatalogue)
{
    TempDir out;
    tools::samplecontent::ContentOptions options;
    // With files off, game.json and the package are still written, and this test needs nothing
    // else.
    options.files = false;
    options.pkgver = 3;
    auto built = tools::samplecontent::build_content_root(out.path(), options);
    ASSERT_TRUE(built) << built.error().message;
    auto root_dir = out.path() / "zh_android";

    auto game = engine::read_text_file(root_dir / "game.json");
    ASSERT_TRUE(game);
    auto config = configJson::FromText(*game);
    ASSERT_TRUE(config) << config.error().message;
    EXPECT_EQ((*config)->state, "suc");
    EXPECT_EQ((*config)->pkg.pkgver, 3);
    EXPECT_EQ((*config)->pkg.pkgdatas.size(), 7u);
    EXPECT_FALSE((*config)->new_list.empty());
    EXPECT_FALSE((*config)->bannerlist2.empty());

    // The folder is named after the package version, so it follows the pkgver of 3 set above.
    auto pkg = engine::read_file(root_dir / "pkg/3/pkg.data");
    ASSERT_TRUE(pkg);
    // The configuration moves into root here, so the loop below has to read it from there and no
    // longer from the local variable. The dictionary is filled by entry name before ProcessPKG
    // runs.
    root->config = std::move(*config);
    for (auto const& d : root->config->pkg.pkgdatas)
        root->pkgDict[d.n] = d;
    ASSERT_TRUE(root->ProcessPKG(std::span<uint8_t const>(*pkg)));
    EXPECT_TRUE(root->catalogueWhole);
    EXPECT_EQ(root->levelXMLDict.size(), 20u); // 9 pictures, 4 theme pictures and 7 comic pictures
    int home = 0;
    // Counts lists with an id from 1 to 99 that are not of type 2 and whose first svglist item is
    // filled. That item is looked at last, only for lists that passed the other conditions.
    for (auto const& [id, c] : root->listXMLDict)
        home += id > 0 && id < 100 && c.type != 2 && !c.svglist.at(0).empty();
    EXPECT_GE(home, 3);
    ASSERT_EQ(root->listJXXMLDict.size(), 1u);
    EXPECT_EQ(root->listJXXMLDict.begin()->second.totalNum, 4);
    EXPECT_TRUE(root->levelXMLDict.find(1013)->isPic);
    EXPECT_EQ(root->levelXMLDict.find(1001)->fullpath, "art/2401/flower/p1001");
}

TEST_F(SampleRoot, PicturesComeWithTheirPreviewsListPicturesAndFinishedImages)
{
    TempDir out;
    tools::samplecontent::ContentOptions options;
    // Two samples and narrow images keep the drawing work small. One appears under art and the
    // other under team, so both folder layouts are covered.
    options.samples = {"tulip", "butterfly"};
    options.image_width = 64;
    ASSERT_TRUE(tools::samplecontent::build_content_root(out.path(), options));
    auto root_dir = out.path() / "zh_android";
    for (char const* f : {"art/2401/flower/p1001.pmv", "art/2401/flower/p1001_less.pmv", "art/2401/flower/p1001.png",
                          "art/2401/flower/p1001_ok.png", "team/2402/garden/p2001_ok.png",
                          "team/covers/garden_cover.png", "images/banner_garden.png", "images/garden_share.jpg"})
        EXPECT_TRUE(std::filesystem::exists(root_dir / f)) << f;
    auto pmv = engine::read_file(root_dir / "art/2401/flower/p1001.pmv");
    ASSERT_TRUE(pmv);
    // The picture file must be a valid compressed container; its contents are not parsed here.
    EXPECT_TRUE(LZMA4::Decompress(*pmv));
}

// A drawing offered under two ids would be two works that look alike, with separate progress: the
// one finished on a theme page (or in a comic) would stay blank on the home grid. And the newest list, the
// featured group on top of the new days, shows each picture once; and the theme page's back key
// returns to the themes category.
TEST(SampleDraft, EveryDrawingIsOneWorkTheNewestListShowsEachPictureOnceAndThemesAreListOne)
{
    auto draft = tools::samplecontent::draft_content({});
    std::set<std::string> drawings;
    // Compares the drawing behind each picture, not its id, because two ids could share one
    // drawing.
    for (auto const& p : draft.pictures)
        EXPECT_TRUE(drawings.insert(p.sample).second) << p.sample << " is offered twice";

    // A multiset keeps repeats, so comparing its size with that of a plain set made from it
    // reveals a picture listed twice.
    std::multiset<int> newest;
    for (auto const& id : draft.game["boutique_group"].at(0))
        newest.insert(id.get<int>());
    for (auto const& [day, ids] : draft.game["new_list"].items()) {
        std::string text = ids.get<std::string>();
        for (size_t at = 0; at < text.size();) {
            // find returns npos after the last comma, and min turns that into the end of the text.
            // In "1001,,1002" the ids are taken from 0 to 4 and from 6 to 10.
            size_t comma = std::min(text.find(',', at), text.size());
            // An empty piece between two commas is skipped, as stoi would throw on it.
            if (comma > at)
                newest.insert(std::stoi(text.substr(at, comma - at)));
            at = comma + 1;
        }
    }
    std::set<int> once(newest.begin(), newest.end());
    // Leaving a theme page selects the home category of list id 1: the themes.
    for (auto const& entry : draft.entries)
        if (entry.name == "artlist") {
            auto list = nlohmann::json::parse(entry.text);
            // The comparison works both ways: list 1 must be of type 2, and no other list may be.
            for (auto const& c : list.at("pt"))
                EXPECT_EQ(c["cid"] == 1, c["type"] == 2) << c.dump();
        }
    EXPECT_EQ(once.size(), newest.size()) << "a picture repeats in the newest list";
    // The comics' pictures are reached through their comic (the manga list), the rest through
    // the newest list.
    std::set<int> comics;
    for (auto const& id : draft.game["manga_list"])
        comics.insert(id.get<int>());
    EXPECT_EQ(comics.size(), 7u);
    for (auto const& entry : draft.entries)
        if (entry.name == "art") {
            auto art = nlohmann::json::parse(entry.text);
            for (auto const& p : art.at("data")) {
                int cid = p["cid"].get<int>();
                // Together with the next check this demands exactly one list per picture: a sum of
                // 0 means it cannot be reached, and the other check rejects a picture found in
                // both.
                EXPECT_NE(once.count(cid) + comics.count(cid), 0u) << cid << " is in neither list";
                EXPECT_FALSE(once.count(cid) && comics.count(cid)) << cid << " is in both lists";
            }
        }
}

// One icon, one badge and one shape cover the three kinds of entry the list can hold in this test,
// and each must be found in the bundle by its name.
TEST(SampleAtlas, TheIconListDrawsIntoABundleTheAppOpens)
{
    auto list = tools::samplecontent::read_icon_list(R"({"atlas": "SpriteAtlasMain",
        "icons": [{"name": "icon_home", "glyph": "f015"}],
        "badges": [{"name": "label_new", "text": "新", "color": "FF6F61"}],
        "shapes": [{"name": "card", "kind": "rounded", "size": 72, "radius": 24}]})");
    ASSERT_TRUE(list);
    auto bytes = tools::samplecontent::build_icon_atlas(*list);
    ASSERT_TRUE(bytes) << bytes.error().message;
    auto bundle = ResourceBundle::Open(*bytes);
    ASSERT_TRUE(bundle) << bundle.error().message;
    auto atlas = (*bundle)->LoadAtlas("SpriteAtlasMain");
    ASSERT_TRUE(atlas);
    for (char const* name : {"icon_home", "label_new", "card"})
        EXPECT_TRUE(atlas->contains(name)) << name;
    // The border comes from the corner radius of 24, which leaves a middle of 72 - 2 * 24 = 24
    // between the corners.
    EXPECT_EQ(atlas->get("card")->border.x, 24.0f);
    // This text names neither an atlas nor its icon, and reading it must fail.
    EXPECT_FALSE(tools::samplecontent::read_icon_list(R"({"icons": [{"glyph": "f015"}]})"));
}
