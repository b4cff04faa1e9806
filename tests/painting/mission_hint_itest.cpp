// The hint, which zooms onto the last unpainted block of the selected colour, and the magic pen,
// which fills the colour's blocks by itself for a while; neither acts on a piece not yet built.
// A hint granted from outside counts on the open picture's record.

#include "tests/painting/mission_fixture.h"

#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/tbl_history.h"
#include "painting/PaintingForData.h"

#include "engine/core/Seam.h"
#include "engine/core/Time.h"

#include <algorithm>

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

class HintTest : public MissionFixture {
protected:
    void open_grid(int count, int colours)
    {
        add_picture(80, fixtures::grid_of_squares(count, colours));
        open(80);
        ASSERT_TRUE(main->neonRoot);
    }
    int painted() const
    {
        int n = 0;
        for (auto const& [no, b] : main->paintDictByNo)
            n += b->beShow ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(HintTest, TheHintZoomsOntoTheLastUnpaintedBlockWithinTheFrame)
{
    open_grid(9, 1);
    build_pieces();
    main->showGroup(0);
    auto const& blocks = blocks_of(0);
    main->drawNeon(std::to_string(blocks.back()->no + 1));
    auto target = blocks[blocks.size() - 2];

    ASSERT_TRUE(main->hint(1));
    ASSERT_TRUE(main->hinted);
    seconds(0.4f);
    EXPECT_EQ(main->Zoom(), 18.0f);
    seconds(0.7f);
    EXPECT_FALSE(main->hinted);
    // The target's label is in the view and the picture still covers its frame.
    engine::Vec2 at = screen_of(*target);
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, input.screen_width);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, input.screen_height);
    auto& t = main->neonRoot->transform();
    EXPECT_LE(t.transform_point(main->v3LT).x, main->rectLeftTop.x + 1e-3f);
    EXPECT_GE(t.transform_point(main->v3RB).x, main->rectRightBottom.x - 1e-3f);
    EXPECT_GE(t.transform_point(main->v3LT).y, main->rectLeftTop.y - 1e-3f);
    EXPECT_LE(t.transform_point(main->v3RB).y, main->rectRightBottom.y + 1e-3f);

    // A colour with nothing left to paint: no use.
    for (auto const& b : blocks)
        main->drawNeon(std::to_string(b->no + 1));
    EXPECT_FALSE(main->hint(1));
}

TEST_F(HintTest, TheMagicPenFillsAtItsIntervalMovesOnAndStopsAfterItsTime)
{
    open_grid(60, 2);
    build_pieces();
    main->showGroup(0);
    main->StartMagicPaint();
    ASSERT_TRUE(main->autoPaint);
    seconds(1.0f);
    // At the start and then every 0.3 s.
    EXPECT_EQ(painted(), 4);
    seconds(9.1f);
    EXPECT_FALSE(main->autoPaint);
    // Ten seconds at 0.3 s: at most 34, one fewer when the interval rounds up to whole frames.
    EXPECT_GE(painted(), 33);
    EXPECT_LE(painted(), 34);
    // Colour 1 (30 blocks) was finished on the way and the pen went on with colour 2.
    EXPECT_EQ(main->paintGroup[0]->drawnum, 30);
    EXPECT_EQ(main->paintGroup[1]->drawnum, painted() - 30);

    // Taps are refused while it runs.
    main->StartMagicPaint();
    std::shared_ptr<paintData> unpainted;
    for (auto const& b : blocks_of(main->neonNow))
        if (!b->beShow)
            unpainted = b;
    ASSERT_TRUE(unpainted);
    main->clickCheck(engine::Vec3(screen_of(*unpainted), 0));
    EXPECT_FALSE(unpainted->beShow);
}

TEST_F(HintTest, NeitherToolActsOnAPieceThatIsNotBuiltYet)
{
    add_picture(81, fixtures::grid_of_squares(300, 1));
    main->MissionReadyBegin(81, "home", false, "home");
    main->showGroup(0); // no piece exists yet
    EXPECT_TRUE(main->hint(1));
    EXPECT_FALSE(main->hinted);
    main->StartMagicPaint();
    main->PaintAuto();
    EXPECT_EQ(painted(), 0);
    main->CloseMagicPaint();
    build_pieces();
    EXPECT_TRUE(main->hint(1));
    EXPECT_TRUE(main->hinted);
}

TEST_F(HintTest, AHintGrantedWhileThePictureIsOpenCountsOnItsRecordAndIsSaved)
{
    // The painting side answers the player object for real.
    PaintingForData painting;
    engine::ScopedSeam<OpenPicture> installed(&painting);
    open_grid(4, 1);
    DB::inst->isOpenSaveWeb = true;
    DB::inst->saveHistory(false); // the save pass that follows the opening
    std::shared_ptr<tbl_history> record = main->oneHistory;
    ASSERT_TRUE(record);
    ASSERT_FALSE(record->needsave);
    DB::inst->removeSaveList(tbl_history::hisID(80));
    int tips = record->tipNum;

    NetLiving::inst->hintRefreshBack(0, nullptr); // a refusal changes nothing
    EXPECT_EQ(record->tipNum.get(), tips);
    EXPECT_FALSE(record->needsave);

    NetLiving::inst->hintRefreshBack(1, nullptr);
    EXPECT_EQ(record->tipNum.get(), tips + 1);
    EXPECT_TRUE(record->needsave);
    // The next save pass writes it and queues it for upload.
    DB::inst->saveHistory(false);
    tbl_history stored;
    ASSERT_TRUE(ReadRecord(stored, tbl_db::read(tbl_history::hisID(80)), "tbl_history").is_ok());
    EXPECT_EQ(stored.tipNum.get(), tips + 1);
    auto queued = DB::inst->QueueKeys();
    EXPECT_NE(std::find(queued.begin(), queued.end(), tbl_history::hisID(80)), queued.end());

    // Once the picture is left the grant belongs to no picture.
    main->MissionEnd("btnback");
    NetLiving::inst->hintRefreshBack(1, nullptr);
    EXPECT_EQ(record->tipNum.get(), tips + 1);
}
