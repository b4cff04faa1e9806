// Pieces, colour selection, taps that fill blocks and the progress they record.

#include "tests/painting/mission_fixture.h"
#include "tests/painting/uigame_fixture.h"

#include "data/tbl_history.h"

#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

// The engine alone (FillTest), or under the painting screen with its palette bar
// (FillOnScreenTest) where a test reads what the screen shows.
template<typename Base>
class FillFixture : public Base {
protected:
    using Base::blocks_of;
    using Base::main;
    // three_squares: blocks 0 and 1 have colour 1 (group 0), block 2 (the one with a hole)
    // colour 2 (group 1).
    void open_three_squares()
    {
        this->add_picture(7, fixtures::three_squares());
        this->open(7);
        ASSERT_TRUE(main->neonRoot);
        ASSERT_TRUE(NetLiving::inst->gameing);
        this->build_pieces();
        ASSERT_EQ(main->paintGroup.size(), 2u);
    }
    int built_pieces() const
    {
        int n = 0;
        for (auto const& [no, block] : main->paintDictByNo)
            n += block->showone ? 1 : 0;
        return n;
    }
};

using FillTest = FillFixture<MissionFixture>;
using FillOnScreenTest = FillFixture<UIGameFixture>;

} // namespace

TEST_F(FillOnScreenTest, TapOnSelectedColourFillsAndRecordsProgress)
{
    make_capture();
    open_three_squares();
    // The bar selects the first colour as the picture opens.
    ASSERT_EQ(SelectOne::lastOneId, 0);
    main->showGroup(0);
    auto first = blocks_of(0).at(0);
    tap(screen_of(*first));

    EXPECT_TRUE(first->beShow);
    EXPECT_EQ(main->oneHistory->history.get(), std::vector<int>{first->no});
    EXPECT_FLOAT_EQ(progress(7), 100.0f / 3.0f);
    EXPECT_FLOAT_EQ(main->oneHistory->progress.get(), 100.0f / 3.0f);
    EXPECT_EQ(main->paintGroup[0]->drawnum, 1);
    // The selected swatch's fill ring.
    EXPECT_FLOAT_EQ(SelectOne::lastOne->imgProg->fill_amount(), 0.5f);
    // Its triangles are in the layer's fill mesh and its label's are gone.
    auto const& tris = first->hinfo->meshShow->triangles();
    auto const& source = first->hinfo->indicesInt;
    for (int i = first->indiceBegin; i < first->indiceBegin + first->indiceCount; ++i)
        ASSERT_EQ(tris[size_t(i)], uint32_t(source[size_t(i)]));
    auto const& labels = first->hinfo->meshTxt.at(size_t(first->txtWhich))->triangles();
    for (int i = first->indiceBeginTxt; i < first->indiceBeginTxt + first->indiceCountTxt; ++i)
        ASSERT_EQ(labels[size_t(i)], 0u);
    // The piece dissolves and is gone a quarter of a second later, with a snapshot.
    engine::Image before = small_capture();
    seconds(0.3f);
    EXPECT_FALSE(first->showone);
    EXPECT_NE(small_capture(), before);
}

TEST_F(FillOnScreenTest, TapNearSelectedBlockFillsWithinTheRadiusOnly)
{
    open_three_squares();
    main->showGroup(0);
    auto block = blocks_of(0).at(0);
    // Its square runs from 100 to 300 of 1000 picture units; the next block starts at 400.
    float right_edge = main->neonRoot->transform().transform_point(main->v3LT).x + 0.3f * 5;
    auto tap_beyond = [&](float beyond) {
        engine::Vec3 at = world_of(*block);
        at.x = right_edge + beyond;
        tap(camera->world_to_screen_point(at).xy());
    };
    tap_beyond(0.2f);
    EXPECT_FALSE(block->beShow);
    EXPECT_EQ(screen->moveCount, 1);
    tap_beyond(0.06f);
    EXPECT_TRUE(block->beShow);
    EXPECT_EQ(screen->moveCount, 0);
}

TEST_F(FillOnScreenTest, TapOnAnotherColourOrWithoutColourFillsNothing)
{
    ud().setupPaintTool = 2; // the bar selects nothing as the picture opens
    open_three_squares();
    ASSERT_EQ(SelectOne::lastOneId, -1);
    auto other = blocks_of(1).at(0);
    tap(screen_of(*other));
    EXPECT_TRUE(active(screen->tipBlock)); // choose a colour first
    bar->SelectToggle(0);
    tap(screen_of(*other));
    EXPECT_FALSE(other->beShow);
    EXPECT_TRUE(main->oneHistory->history.get().empty());
    EXPECT_EQ(screen->moveCount, 1);
}

TEST_F(FillTest, FillingAPaintedBlockAgainCountsNothing)
{
    open_three_squares();
    main->showGroup(0);
    auto block = blocks_of(0).at(0);
    std::string name = std::to_string(block->no + 1);
    main->drawNeon(name);
    main->drawNeon(name);
    EXPECT_EQ(main->paintGroup[0]->drawnum, 1);
    EXPECT_EQ(block->hinfo->drawNum, 1);
    EXPECT_EQ(main->oneHistory->history.get().size(), 1u);
    EXPECT_TRUE(engine::Log::has_error_containing("这个块已经涂完了"));
}

TEST_F(FillTest, CompletingAColourSelectsTheNextUnfinishedOneAndWraps)
{
    add_picture(8, fixtures::grid_of_squares(6, 3)); // three colours of two blocks each
    open(8);
    build_pieces();
    main->showGroup(1);
    for (auto const& b : blocks_of(1))
        main->drawNeon(std::to_string(b->no + 1));
    EXPECT_EQ(sounds, std::vector<std::string>{"complete"});
    EXPECT_EQ(vibrations, std::vector<int>{30});
    EXPECT_EQ(main->neonNow, 2);
    for (auto const& b : blocks_of(2))
        main->drawNeon(std::to_string(b->no + 1));
    EXPECT_EQ(main->neonNow, 0);
    auto done = main->GetCompGroup();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0]->groupId, 1);
    EXPECT_EQ(done[1]->groupId, 2);
}

TEST_F(FillTest, TheLastBlockMakesExactly100AndFinishes)
{
    add_picture(9, fixtures::grid_of_squares(7, 3));
    open(9);
    build_pieces();
    for (int g = 0; g < 3; ++g) {
        main->showGroup(g);
        for (auto const& b : blocks_of(g))
            main->drawNeon(std::to_string(b->no + 1));
    }
    EXPECT_EQ(progress(9), 100.0f);
    EXPECT_TRUE(main->missionFinished);
    EXPECT_FALSE(NetLiving::inst->gameing);
    EXPECT_EQ(main->neonNow, -1);
    // Nothing more is recorded once finished.
    main->addPaintData(9, 0, 0, 7);
    EXPECT_EQ(main->oneHistory->history.get().size(), 7u);
}

TEST_F(FillTest, HistoryNumbersWithoutABlockAreSkipped)
{
    add_picture(10, fixtures::three_squares());
    auto his = DB::inst->getOneHistory(10, "1", false);
    his->history = std::vector<int>{0, 57, 57, 3};
    his->progress = 50.0f;
    DB::inst->hislist.hlist[10] = 50;
    open(10);
    build_pieces();
    EXPECT_EQ(main->PaintedBlockCount(), 1);
    EXPECT_TRUE(main->paintDictByNo.at(0)->beShow);

    main->showGroup(main->paintDictByNo.at(1)->group);
    main->drawNeon("2");
    EXPECT_FLOAT_EQ(progress(10), 200.0f / 3.0f);
    // Colour 1 (blocks 0 and 1) is complete; the stale numbers count for no colour.
    auto done = main->GetCompGroup();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->groupId, main->paintDictByNo.at(0)->group);
    main->showGroup(main->paintDictByNo.at(2)->group);
    main->drawNeon("3");
    EXPECT_EQ(progress(10), 100.0f);
    EXPECT_TRUE(main->missionFinished);
}

TEST_F(FillTest, PiecesAreBuiltInBatchesOfAHundred)
{
    add_picture(11, fixtures::grid_of_squares(250, 1));
    main->MissionReadyBegin(11, "home", false, "home");
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        counts.push_back(built_pieces());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 100, 201, 250, 250, 250}));
}

TEST_F(FillTest, SelectingAColourStillToBuildMovesItFirst)
{
    add_picture(12, fixtures::grid_of_squares(400, 2)); // 200 blocks of each colour
    main->MissionReadyBegin(12, "home", false, "home");
    frames(2); // 100 pieces of colour 1
    auto count = [this](int g) {
        int n = 0;
        for (auto const& b : blocks_of(g))
            n += b->showone ? 1 : 0;
        return n;
    };
    ASSERT_EQ(count(0), 100);
    main->showGroup(1);
    frames(3);
    EXPECT_EQ(count(1), 200);
    EXPECT_LT(count(0), 200);
    build_pieces();
    EXPECT_EQ(count(0), 200);
    // The selected colour's pieces are where taps look.
    for (auto const& b : blocks_of(1))
        ASSERT_EQ(b->showone->game_object()->layer(), 13);
    for (auto const& b : blocks_of(0))
        ASSERT_EQ(b->showone->game_object()->layer(), 14);
}
