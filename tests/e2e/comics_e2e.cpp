// A comic episode played through as a user does it, headless on the simulated clock against the
// sample content on loopback: the comic tab, a comic's cell, its episode screen built from the
// episode's layout, the first level's picture opened through the zoom, painted to the end, back on
// the episode screen with the next level opening, the last level finished and the rating pop-up
// shown once; after a restart the episode opens from its kept layout with no request. The same at
// the reference size, for its screenshots. Screenshots go to <build>/e2e-screens.

#include "tests/e2e/ComicAppFixture.h"

#include "comics/UICommentPanel.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RecyclerView.h"

using namespace cbn_test;

namespace {

class ComicEpisode : public ComicApp {
protected:
    void walk(int w, int h, bool restarting);
};

} // namespace

void ComicEpisode::walk(int w, int h, bool restarting)
{
    // The first sample comic's first episode: its first level opens the next.
    int const firstLevel = episodeOne.ids.front();
    int const lastLevel = episodeOne.ids.back();
    std::string const layout = episodeOne.layout;
    size_t const levels = episodeOne.ids.size();
    std::string const total = std::to_string(levels);
    open_window(w, h);
    start();
    open_comic_tab();
    FourFrameOneItemCon* garden = cell(0);
    ASSERT_TRUE(garden);
    ASSERT_TRUE(garden->loadok);
    EXPECT_EQ(garden->tFill->text(), "0/" + total);
    ASSERT_EQ(garden->target, 0);
    // Only the shown page's cells are on the screen, each whole, its main button inside.
    std::vector<FourFrameOneItemCon*> cells;
    FourFrameComicCon::inst->game_object()->get_components_in_children<FourFrameOneItemCon>(cells);
    for (auto* c : cells) {
        engine::Rect body = engine::ui::rect_of(c->oBody.get())->world_rect();
        if (!c->game_object()->active_in_hierarchy() || body.x_max() <= 0 || body.x >= float(width))
            continue;
        EXPECT_GE(body.x, 0) << c->nItmeId;
        EXPECT_LE(body.x_max(), float(width)) << c->nItmeId;
        engine::Rect button = engine::ui::rect_of(c->bNowBut.get())->world_rect();
        EXPECT_LE(button.x_max(), body.x_max()) << c->nItmeId;
    }
    shot("comic_tab");

    // The banner scrolled away: the title is fully shown and its eye rolls.
    engine::anim::SkeletonAnimation* eye = FourFrameComicCon::inst->titleEyeEffect.get();
    ASSERT_TRUE(eye && eye->has_skeleton());
    EXPECT_FALSE(eye->game_object()->active_self());
    FourFrameComicCon::inst->mainAdapter->smooth_scroll_to(1, 0.3f, 0);
    host->run_for(0.8);
    ASSERT_TRUE(eye->game_object()->active_in_hierarchy());
    ASSERT_TRUE(eye->state()->current(0));
    EXPECT_EQ(eye->state()->current(0)->animation().name, "rotate");
    shot("comic_tab_title");
    FourFrameComicCon::inst->mainAdapter->smooth_scroll_to(0, 0.3f, 0);
    host->run_for(0.8);
    EXPECT_FALSE(eye->game_object()->active_self());

    // The cell's main button slides to the episode screen, which fetches the layout once.
    open_episode_from(garden);
    EXPECT_EQ(server->count(layout), 1u);
    EXPECT_EQ(ui().nowWindowType2, "ComicDetailUI");
    ASSERT_EQ(episode().levelList.size(), levels);
    EXPECT_EQ(level(firstLevel)->status, LevelStatus::UnLocked);
    EXPECT_EQ(level(lastLevel)->status, LevelStatus::Locked);
    shot("comic_episode_locked");

    // Each level but the last: zoomed into, painted, and back with the next level opening.
    UICommentPanel* rating = ui().uiCommentPanel.get();
    for (size_t i = 0; i + 1 < levels; ++i) {
        int id = episodeOne.ids[i];
        LevelOne* next = level(episodeOne.ids[i + 1]);
        open_level(id);
        finish_level();
        EXPECT_EQ(next->status, LevelStatus::UnLocked);
        ASSERT_TRUE(next->unlockAni);
        EXPECT_TRUE(next->unlockAni->active_self()); // its unlock plays
        ASSERT_TRUE(wait_for([&] { return !next->unlockAni->active_self(); }, 20.0));
        read_story(); // the scene of the level that opened
        EXPECT_FALSE(rating->game_object()->active_self());
    }
    shot("comic_episode_open");

    // The last level: the episode is finished and the rating pop-up comes once.
    open_level(lastLevel);
    finish_level();
    host->run_for(1.0);
    ASSERT_TRUE(rating->game_object()->active_self());
    EXPECT_EQ(ui().nowWindowType4, "UICommentPanel");
    shot("comic_rating");
    tap(rating->btnNo.get());
    host->run_for(1.0);
    EXPECT_FALSE(rating->game_object()->active_self());
    episode().OnRefresh(false, true);
    host->run_for(0.5);
    EXPECT_FALSE(rating->game_object()->active_self());
    shot("comic_episode_finished");
    if (!restarting)
        return;
    autosave();
    engine::Preferences::instance().save();

    // After a restart the episode opens from the kept layout, and stays finished and rated.
    restart();
    server->clear_scripts();
    start();
    size_t asked = server->count(layout);
    EXPECT_EQ(asked, 1u);
    tap(ui().uiMenu->menu1.get());
    host->run_for(1.0);
    garden = cell(0);
    ASSERT_TRUE(garden && garden->loadok);
    EXPECT_EQ(garden->tFill->text(), total + "/" + total);
    open_episode_from(garden);
    EXPECT_EQ(server->count(layout), asked);
    ASSERT_EQ(episode().levelList.size(), levels);
    EXPECT_EQ(level(lastLevel)->status, LevelStatus::UnLocked);
    EXPECT_FALSE(ui().uiCommentPanel->game_object()->active_self());
}

TEST_F(ComicEpisode, AnEpisodeIsPlayedThroughFromItsCellAndReopensFromItsKeptLayout) { walk(540, 960, true); }

TEST_F(ComicEpisode, TheSameAtTheReferenceSize) { walk(1080, 1920, false); }
