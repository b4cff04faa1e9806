// The episode layout reader over small documents: level order, image items and their files, the
// strip size (with the story-3 sizing variants) and text that does not read.

#include "comics/LoadLevelJson.h"

#include <gtest/gtest.h>

namespace {

// Feeds small layout documents to LoadGroupLevel and checks the level list, the image items and
// the strip size it leaves behind. The list belongs to the reader, while the strip's width and
// height are static and hold the result of the latest read. The return value tells a document that
// was read, 0, from text that was not, -1; this helper reduces the list to its names so that order
// can be compared.
std::vector<std::string> names(LoadLevelJson const& r)
{
    std::vector<std::string> out;
    for (auto const& l : r.levelList)
        out.push_back(l.name);
    return out;
}

// The order is that of the keys in the text, not of their names: default, pic3, pic2, pic1 becomes
// default, pic1, pic2, pic3. A document without skins still reads, with 0 and no levels.
TEST(EpisodeLayout, LevelOrderKeepsTheFirstAndReversesTheRest)
{
    struct Case {
        char const* doc;
        std::vector<std::string> order;
    };
    std::vector<Case> const cases{
        {R"({"skins":{"default":{},"pic3":{},"pic2":{},"pic1":{}}})", {"default", "pic1", "pic2", "pic3"}},
        {R"({"skins":{"pic1":{}}})", {"pic1"}},
        {R"({"skins":{"default":{},"pic1":{}}})", {"default", "pic1"}},
        {R"({"skins":{}})", {}},
        {R"({"other":1})", {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.doc);
        LoadLevelJson reader;
        EXPECT_EQ(reader.LoadGroupLevel(c.doc, "Manga/a"), 0);
        EXPECT_EQ(names(reader), c.order);
    }
}

TEST(EpisodeLayout, ImagesVariantsAndTheirFiles)
{
    LoadLevelJson reader;
    ASSERT_EQ(reader.LoadGroupLevel(R"({"skins":{"pic1":{
        "background":{"background_1":{"x":540,"y":500,"width":1080,"height":1000}},
        "frame":{"f_a":{"x":"10.5","y":"20","width":30,"height":40},"f_b":{"x":1,"y":2,"width":3,"height":4,"name":"n"}},
        "dialog":{"bubble":{"x":1,"y":2,"width":3,"height":4,"name":"dialog_1"}},
        "guide_on":{"guide_on":{"x":1,"y":2,"width":3,"height":4}}
    }}})",
                                    "Manga/a/ep1"),
              0);
    ASSERT_EQ(reader.levelList.size(), 1u);
    auto const& images = reader.levelList[0].imageList;
    // One item per variant, not per name: one background, two frames, one dialog and one guide
    // make five.
    ASSERT_EQ(images.size(), 5u);
    EXPECT_EQ(images[0].path, "Manga/a/ep1/background_1.png");
    // Two variants under one name: two items, the variant keys as files even with a "name".
    EXPECT_EQ(images[1].name, "frame");
    EXPECT_EQ(images[1].path, "Manga/a/ep1/f_a.png");
    // The document gives this x as a string, and it must still read as a number.
    EXPECT_FLOAT_EQ(images[1].x, 10.5f);
    EXPECT_EQ(images[2].name, "frame");
    EXPECT_EQ(images[2].path, "Manga/a/ep1/f_b.png");
    // A speech bubble loads the file its "name" gives.
    EXPECT_EQ(images[3].path, "Manga/a/ep1/dialog_1.png");
    EXPECT_EQ(images[4].path, "Manga/a/ep1/guide_on.png");
}

// Heights add up over the background rectangles: 1000 + 1200 + 800 = 3000. Widths do not: 900 is
// that of pic1, though the other two are wider.
TEST(EpisodeLayout, StripSizeFromTheSizingRectangles)
{
    char const* doc = R"({"skins":{
        "default":{"background":{"background_end":{"x":0,"y":0,"width":1000,"height":1000}}},
        "pic2":{"background":{"background_2":{"x":0,"y":0,"width":1080,"height":1200}},
                "image":{"imaget":{"x":0,"y":0,"width":700,"height":500}}},
        "pic1":{"background":{"background_1":{"x":0,"y":0,"width":900,"height":800}}}}})";
    LoadLevelJson reader;
    ASSERT_EQ(reader.LoadGroupLevel(doc, "f"), 0);
    EXPECT_FLOAT_EQ(LoadLevelJson::levelHeight, 3000);
    EXPECT_FLOAT_EQ(LoadLevelJson::levelWidth, 900);
    // A story-3 comic's "imaget" variants size the strip too.
    ASSERT_EQ(reader.LoadGroupLevel(doc, "f", true), 0);
    EXPECT_FLOAT_EQ(LoadLevelJson::levelHeight, 3500);
    EXPECT_FLOAT_EQ(LoadLevelJson::levelWidth, 900);
}

TEST(EpisodeLayout, TextThatDoesNotReadGivesNoLevels)
{
    for (char const* text : {"", "[1,2]", "{\"skins\":", "\"skins\"", "null"}) {
        SCOPED_TRACE(text);
        LoadLevelJson reader;
        // A level left from before shows that a failed read also empties the list, so old levels
        // cannot pass for new ones.
        reader.levelList.push_back({"old", {}});
        EXPECT_EQ(reader.LoadGroupLevel(text, "f"), -1);
        EXPECT_TRUE(reader.levelList.empty());
    }
    // Bad rectangles read as zeros; the level stays.
    LoadLevelJson reader;
    // Only "a" holds a variant that is an object, so it alone gives an item, with zeros for its
    // unreadable numbers; the list under "b" and the plain number under "c" are passed over.
    EXPECT_EQ(reader.LoadGroupLevel(R"({"skins":{"pic1":{"a":{"v":{"x":"wide","y":null}},"b":[1],"c":{"w":3}}}})", "f"),
              0);
    ASSERT_EQ(reader.levelList.size(), 1u);
    ASSERT_EQ(reader.levelList[0].imageList.size(), 1u);
    EXPECT_FLOAT_EQ(reader.levelList[0].imageList[0].x, 0);
}

TEST(EpisodeLayout, SpecialImageNames)
{
    EXPECT_TRUE(LoadLevelJson::IsLevelSpecialImage("dialog_2"));
    EXPECT_TRUE(LoadLevelJson::IsLevelSpecialImage("guide"));
    EXPECT_FALSE(LoadLevelJson::IsLevelSpecialImage("background"));
}

} // namespace
