// The fill dissolve of a piece and the replay of a painted picture.

#include "tests/painting/mission_fixture.h"

#include "data/tbl_history.h"

#include "engine/core/Time.h"
#include "engine/render/Mesh.h"

#include <numeric>

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

// Opens pictures whose stored history already counts as complete, so a replay can be timed and
// looked at between frames. Times come from engine::Time while frames() steps the engine.
class ReplayTest : public MissionFixture {
protected:
    // A finished picture of `count` blocks whose history holds `history`.
    void open_finished(int count, std::vector<int> history)
    {
        add_picture(40, fixtures::grid_of_squares(count, 1));
        auto his = DB::inst->getOneHistory(40, "1", false);
        his->history = std::move(history);
        his->progress = 100.0f;
        // Completion is stored twice, in the record's progress and in the history list. Both are
        // in place before open(), after which isfinish is expected to hold.
        DB::inst->hislist.hlist[40] = 100;
        open(40);
        ASSERT_TRUE(main->neonRoot);
        ASSERT_TRUE(main->isfinish);
    }
    bool shown(int no) const
    {
        // A hidden block has zeros in its index range. The first index of a visible block can be 0
        // too, as in 0, 1, 2 for block 0, so the second index is checked as well.
        auto const& b = *main->paintDictByNo.at(no);
        return b.hinfo->meshShow->triangles()[size_t(b.indiceBegin)] != 0
               || b.hinfo->meshShow->triangles()[size_t(b.indiceBegin + 1)] != 0;
    }
    // Seconds from the replay's start to its end.
    float replay_seconds()
    {
        // The counter is read before the replay starts, so its change marks the end. A replay that
        // never ends stops the loop after 60 seconds and returns a value far above the callers'
        // limits.
        int ended = replaysEnded;
        float start = engine::Time::time();
        main->replayReady();
        while (replaysEnded == ended && engine::Time::time() - start < 60)
            frames(1);
        return engine::Time::time() - start;
    }
    static std::vector<int> first(int n)
    {
        std::vector<int> v(static_cast<size_t>(n), 0);
        std::iota(v.begin(), v.end(), 0);
        return v;
    }
};

} // namespace

TEST_F(ReplayTest, TheIntervalFollowsTheNumberOfBlocks)
{
    // A block waits its interval, rounded up to whole frames; never less than one frame.
    struct Case {
        int blocks;
        float least;
        float most;
    };
    // The least times give 2.5 / 25 = 0.1 s a block, 2.25 / 45 = 0.05 s, and one frame of 1/60 s
    // for 61 blocks. The first two upper limits add one frame a block for the rounding.
    for (Case c : {Case{25, 2.5f, 2.5f + 25 / 60.0f}, Case{45, 2.25f, 2.25f + 45 / 60.0f},
                   Case{61, 61 / 60.0f, 61 / 60.0f + 0.05f}}) {
        SCOPED_TRACE(c.blocks);
        // Each round uses picture id 40 again, so the previous picture is closed and the catalogue
        // emptied before it is added anew.
        main->ShowEnd();
        root_catalogue().levelXMLDict.clear();
        open_finished(c.blocks, first(c.blocks));
        float took = replay_seconds();
        EXPECT_GE(took, c.least - 0.02f);
        EXPECT_LE(took, c.most);
        EXPECT_FALSE(main->replaying);
    }
}

TEST_F(ReplayTest, AFinishedPictureWithoutHistoryReplaysInBlockOrder)
{
    open_finished(70, {});
    main->replayReady();
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    // At about one block a frame, ten frames reach past block 8 but not to block 12; the gap
    // leaves room for a frame either way.
    frames(10);
    EXPECT_TRUE(shown(8));
    EXPECT_FALSE(shown(12));
    // This calls replayReady() again while the first replay is still under way. The limit allows
    // one frame for each of the 70 blocks plus 0.1 s.
    EXPECT_LT(replay_seconds(), 70 / 60.0f + 0.1f);
    for (int i = 0; i < 70; ++i)
        ASSERT_TRUE(shown(i));
}

TEST_F(ReplayTest, NumbersWithoutABlockCostNoTime)
{
    open_finished(3, {0, 900, 1, 901, 2});
    // Five entries give the 0.1 s interval; only the three real blocks wait.
    EXPECT_NEAR(replay_seconds(), 0.3f, 0.05f);
}

TEST_F(ReplayTest, APreviewReplaysInALoop)
{
    add_picture(41, fixtures::grid_of_squares(4, 2));
    store_on_device(41, files.less, "_less");
    auto his = DB::inst->getOneHistory(41, "1", false);
    his->history = std::vector<int>{0, 1};
    his->progress = 50.0f;
    DB::inst->hislist.hlist[41] = 50;
    int loops = 0;
    // Both hooks are set before testshow(), so no call is missed: showJvg starts the replay, and
    // setShouldShowReplay is only counted.
    above.showJvg = [this] { main->replayReady(); };
    above.setShouldShowReplay = [&] { ++loops; };
    main->testshow(41, false);
    ASSERT_TRUE(main->neonRoot);
    seconds(3.5f);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(main->replaying);
    main->ShowEnd();
    EXPECT_FALSE(main->neonRoot);
}

TEST_F(ReplayTest, EndingTheMissionDuringADissolveTakesNoSnapshot)
{
    make_capture();
    add_picture(42, fixtures::three_squares());
    open(42);
    build_pieces();
    main->showGroup(0);
    auto block = blocks_of(0).at(0);
    tap(screen_of(*block));
    ASSERT_TRUE(block->beShow);
    // Captured after the tap has set beShow and before leaving. An equal image half a second after
    // leaving shows that the stored one was not replaced.
    engine::Image taken = small_capture();
    main->OnBackWithoutScreen("btnback");
    seconds(0.5f);
    EXPECT_EQ(small_capture(), taken);
}
