// The tutorial clips panel: streamed clips appear page by page as they become ready.

#include "app/LoadImage.h"
#include "app/PageScroll.h"
#include "app/UISoftboot.h"
#include "app/globalData.h"
#include "engine/core/Log.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/media/TestClip.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using engine::media::VideoPlayer;

// Builds the panel over a temporary content folder. Each test decides which clips exist there
// before it shows the panel, and then runs frames until enough of them are ready.
class TutorialVideos : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(540, 960);
        saved_res = globalData::_nowResUrl;
        // The resource address is global state. It must point at the temporary folder before
        // ShowMain, because the first showing builds the clip addresses from it.
        globalData::_nowResUrl = "file://" + content.path().string();
        panel = UISoftboot::Create(canvas->game_object());
    }
    void TearDown() override
    {
        // The players go first, and a frame passes to complete their destruction, before the old
        // address is put back and the engine fixture closes.
        engine->destroy_all();
        frames(1);
        globalData::_nowResUrl = saved_res;
        UiFixture::TearDown();
    }
    void write_clips(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(write_test_clip(content.path() / UISoftboot::kClips[size_t(i)], 4));
    }
    std::vector<VideoPlayer*> players()
    {
        // Index i is page i, in step with images() and the clip files.
        return {panel->clip1.get(), panel->clip2.get(), panel->clip3.get(), panel->clip4.get()};
    }
    std::vector<engine::ui::RawImage*> images()
    {
        return {panel->rimg1.get(), panel->rimg2.get(), panel->rimg3.get(), panel->rimg4.get()};
    }
    int shown_images()
    {
        int n = 0;
        for (auto* i : images())
            n += i->game_object()->active_self();
        return n;
    }
    bool spinner() { return panel->loadImg->game_object()->active_self(); }

    TempDir content;
    std::string saved_res;
    UISoftboot* panel = nullptr;
};

TEST_F(TutorialVideos, PagesShowTheirClipsAsTheyGetReadyAndTheSpinnerGoesWithTheFourth)
{
    write_clips(4);
    EXPECT_FALSE(panel->game_object()->active_self());
    panel->ShowMain();
    EXPECT_TRUE(panel->inited);
    EXPECT_EQ(shown_images(), 0);
    EXPECT_TRUE(spinner());
    // File names count from 1, so player 0 streams clip1.mp4.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(players()[i]->url(), globalData::_nowResUrl + "/softboot/clip" + std::to_string(i + 1) + ".mp4");
    // Clips become ready in their own time, so frames run until the count is reached and not for a
    // fixed number.
    ASSERT_TRUE(wait_for([&] { frames(1); }, [&] { return panel->ncount >= 4; }));
    EXPECT_EQ(shown_images(), 4);
    EXPECT_FALSE(spinner());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(images()[i]->texture(), players()[i]->texture());

    // Reopened: no second set-up, back at page 0; the clips play again.
    auto* scroll = panel->renderList->rect.get();
    // Leaves the list on the last page, so the check for 0 below proves that reopening scrolls
    // back.
    scroll->set_horizontal_normalized_position(1);
    panel->Close();
    EXPECT_FALSE(players()[0]->is_playing());
    // The address now leads nowhere. Since set-up ran once, the players must keep their old
    // addresses and still play.
    globalData::_nowResUrl = "file:///elsewhere";
    panel->ShowMain();
    EXPECT_FLOAT_EQ(scroll->horizontal_normalized_position(), 0);
    EXPECT_EQ(players()[0]->url(), "file://" + content.path().string() + "/softboot/clip1.mp4");
    // The count isn't reset on reopening: four more ready reports on top of the first four make 8.
    ASSERT_TRUE(wait_for([&] { frames(1); }, [&] { return panel->ncount >= 8; }));
}

TEST_F(TutorialVideos, AClipThatCannotBeStreamedKeepsItsPageEmptyAndTheSpinnerTurning)
{
    write_clips(3);
    // The missing fourth clip is expected to log errors, which would otherwise clutter or upset
    // the run.
    engine::Log::set_quiet_errors(true);
    panel->ShowMain();
    ASSERT_TRUE(wait_for([&] { frames(1); }, [&] { return panel->ncount >= 3; }));
    // Thirty more frames give a wrong fourth report time to arrive before the count is checked.
    frames(30);
    engine::Log::set_quiet_errors(false);
    EXPECT_EQ(panel->ncount, 3);
    EXPECT_EQ(shown_images(), 3);
    EXPECT_FALSE(images()[3]->game_object()->active_self());
    EXPECT_TRUE(spinner());

    // The close button hides the panel.
    tap(rect_of(panel->closeBtn1.get())->world_rect().center());
    EXPECT_FALSE(panel->game_object()->active_self());
}

TEST_F(TutorialVideos, ThePaintingScreenOpensAndClosesItThroughItsInstance)
{
    engine::Log::set_quiet_errors(true); // no clips here
    ASSERT_EQ(UISoftboot::inst.get(), panel);
    UISoftboot::inst->ShowMain();
    EXPECT_TRUE(panel->game_object()->active_self());
    UISoftboot::inst->Close();
    EXPECT_FALSE(panel->game_object()->active_self());
    engine::Log::set_quiet_errors(false);
    // The static instance must not outlive its panel: after the destroy and one frame it tests as
    // empty.
    panel->game_object()->destroy();
    frames(1);
    EXPECT_FALSE(UISoftboot::inst);
}

TEST_F(TutorialVideos, AnyOtherPlayerCountsAsTheFourth)
{
    engine::Log::set_quiet_errors(true); // no clips here
    panel->ShowMain();
    // Null matches none of the first three players and so falls through to the fourth page. With
    // no clips on disk, the count of 2 comes from these two direct calls.
    panel->OnClipPrepare(nullptr);
    EXPECT_TRUE(panel->rimg4->game_object()->active_self());
    panel->OnClipPrepare(panel->clip2.get());
    EXPECT_TRUE(panel->rimg2->game_object()->active_self());
    EXPECT_EQ(panel->ncount, 2);
    engine::Log::set_quiet_errors(false);
}

} // namespace
} // namespace cbn_test
