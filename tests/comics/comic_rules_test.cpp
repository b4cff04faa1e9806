// The comic rules over progress tables: the episode's unlock rule and current level, the comic
// cell's counter and main episode, the first-visit buckets, the layout download's byte-order
// mark and the zoom's end width.

#include "comics/ComicDetailUI.h"
#include "comics/FourFrameComicCon.h"
#include "comics/FourFrameOneItemCon.h"
#include "comics/UIFourFrameTransition.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Progress = std::map<int, float>;
// Progress reported for a picture that has no entry in the table, kept apart from -1, which the
// cases use for an erased picture.
constexpr float kNone = -3;

// Wraps a table as the lookup the rules ask for. The table is copied into the function, so the
// result stays valid after the argument is gone.
std::function<float(int)> source(Progress const& p)
{
    return [p](int id) {
        auto it = p.find(id);
        return it == p.end() ? kNone : it->second;
    };
}

constexpr auto U = LevelStatus::UnLocked;
constexpr auto L = LevelStatus::Locked;

// The first level is open from the start, and a later one opens when the level before it has
// reached 100. In "erased first" level 0 is at -1, so level 1 is locked though finished, while
// level 2 is open because level 1 is at 100. The current level is then 2, not the erased but open
// level 0.
TEST(ComicRules, UnlockRuleAndCurrentLevel)
{
    struct Case {
        char const* name;
        std::vector<int> ids;
        Progress progress;
        std::vector<LevelStatus> statuses;
        // A position in ids, not a picture id; -1 when no level is current.
        int current;
    };
    std::vector<Case> const cases{
        {"nothing painted", {1, 2, 3}, {}, {U, L, L}, 0},
        {"first half done", {1, 2, 3}, {{1, 50}}, {U, L, L}, 0},
        {"first finished", {1, 2, 3}, {{1, 100}}, {U, U, L}, 1},
        {"erased first", {1, 2, 3}, {{1, -1}, {2, 100}}, {U, L, U}, 2},
        {"all finished", {1, 2, 3}, {{1, 100}, {2, 100}, {3, 120}}, {U, U, U}, -1},
        // A level without a picture blocks the one after it and is never current.
        {"missing picture", {1, 0, 3}, {{1, 100}}, {U, U, L}, -1},
        {"empty", {}, {}, {}, -1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto statuses = ComicDetailUI::UnlockStatuses(c.ids, source(c.progress));
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(ComicDetailUI::CurrentLevel(c.ids, statuses, source(c.progress)), c.current);
    }
}

// Builds a comic from lists of picture ids, one list per episode. Each idx equals the episode's
// position, so a target of 1 means the second list.
FourFrameItem comic(std::vector<std::vector<int>> episodes)
{
    FourFrameItem item;
    for (size_t e = 0; e < episodes.size(); ++e) {
        FourFramecontent c;
        c.idx = int(e);
        c.cidList = episodes[e];
        item.Comic.content.push_back(c);
    }
    return item;
}

// Finished and total count pictures over all episodes, while target is the position of one
// episode. In "later started wins" the pictures stand at 100, 40 and 10: one of three is finished,
// and the target is the last started episode, 2, although episode 1 is unfinished too. With
// nothing started beyond a finished episode, the next one is taken.
TEST(ComicRules, CellCounterAndMainEpisode)
{
    struct Case {
        char const* name;
        std::vector<std::vector<int>> episodes;
        Progress progress;
        int finished, total;
        // Empty only for a comic without episodes; episodes with empty picture lists still give a
        // target.
        std::optional<int> target;
    };
    std::vector<Case> const cases{
        {"no history", {{1, 2}, {3}}, {}, 0, 3, 0},
        {"second half painted", {{1, 2}, {3, 4}}, {{1, 100}, {2, 100}, {3, 40}}, 2, 4, 1},
        {"later started wins", {{1}, {2}, {3}}, {{1, 100}, {2, 40}, {3, 10}}, 1, 3, 2},
        {"erased counts as started", {{1}, {2}}, {{1, 100}, {2, -1}}, 1, 2, 1},
        {"all finished", {{1}, {2}}, {{1, 100}, {2, 100}}, 2, 2, 1},
        {"first unfinished", {{1}, {2}}, {{1, 100}}, 1, 2, 1},
        {"no episodes", {}, {}, 0, 0, std::nullopt},
        {"empty picture lists", {{}, {}}, {}, 0, 0, 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto counts = FourFrameOneItemCon::Count(comic(c.episodes), source(c.progress), source(c.progress));
        EXPECT_EQ(counts.finished, c.finished);
        EXPECT_EQ(counts.total, c.total);
        EXPECT_EQ(counts.target, c.target);
    }
}

// A bucket opens the comic at its own position only if the catalogue has one there: bucket 1 opens
// comic 1 of two, but gives -1 when there is a single comic.
TEST(ComicRules, FirstVisitBucketsNeverPassTheCatalogue)
{
    struct Case {
        int bucket, comics, open;
    };
    std::vector<Case> const cases{
        {0, 2, 0},
        {1, 2, 1},
        {2, 2, -1},
        {-1, 2, -1},
        {5, 2, -1},
        // Too few comics for the bucket: the list is built.
        {1, 1, -1},
        {0, 0, -1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.bucket);
        EXPECT_EQ(FourFrameComicCon::FirstVisitComic(c.bucket, c.comics), c.open);
    }
}

// The mark is dropped only when all three bytes are there; two of them are kept as text. In these
// literals the brace after \xBF also ends the hex escape, which a letter from a to f would extend.
TEST(ComicRules, ByteOrderMarkIsDroppedOnlyWhenThere)
{
    EXPECT_EQ(ComicDetailUI::LayoutText("\xEF\xBB\xBF{\"skins\":{}}"), "{\"skins\":{}}");
    EXPECT_EQ(ComicDetailUI::LayoutText("{\"skins\":{}}"), "{\"skins\":{}}");
    EXPECT_EQ(ComicDetailUI::LayoutText("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(ComicDetailUI::LayoutText(""), "");
}

TEST(ComicRules, ZoomEndWidthIsInCanvasUnits)
{
    // The same camera view gives the same width whatever the window's pixel size.
    EXPECT_FLOAT_EQ(UIFourFrameTransition::EndWidth(810, 1080, 1080), 540);
    // Half the window with half the view keeps the ratio: 405/540 is 0.75, as are 810/1080 and
    // 1620/2160, so each gives 540.
    EXPECT_FLOAT_EQ(UIFourFrameTransition::EndWidth(405, 540, 1080), 540);
    EXPECT_FLOAT_EQ(UIFourFrameTransition::EndWidth(1620, 2160, 1080), 540);
}

} // namespace
