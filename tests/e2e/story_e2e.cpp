// The story around the sample comic, played as a user meets it, headless on the simulated clock:
// the first comic picture plays its episode's opening scene before painting, a story line shows
// in its bubble while painting once its colours are complete, the closing scene plays at the
// finish and its end returns to the episode screen; on home pictures the completion guide plays
// once, and not while the configuration switches it off. Screenshots of a scene's dialog box and
// of a story bubble at 540x960 and 1080x1920 go to <build>/e2e-screens.

#include "tests/e2e/ComicAppFixture.h"

#include "comics/PlotManager.h"
#include "comics/UIMainStory.h"
#include "content/XMLRoot.h"
#include "painting/UIGame.h"
#include "screens/HomeUICon.h"
#include "tools/samplecontent/SampleStory.h"

#include "engine/anim/DialogBox.h"
#include "engine/ui/Text.h"

#include <fstream>

using namespace cbn_test;

namespace {

class ComicStoryE2E : public ComicApp {
protected:
    void walk(int w, int h, bool guides);

    // The first line the story object `object` says in `block`, from its document.
    static std::string first_line(std::string const& object, std::string const& block)
    {
        std::ifstream in(UIMainStory::PlotFolder() / (object + ".json"));
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded())
            return "";
        for (auto const& cmd : doc["blocks"][block])
            if (cmd.value("cmd", "") == "say")
                return cmd.value("text", "");
        return "";
    }
    // The player's line, fully shown.
    void wait_line(UIPlot* player, std::string const& text)
    {
        ASSERT_TRUE(player);
        ASSERT_TRUE(wait_for(
            [&] {
                auto* box = player->dialogBox();
                return player->playing() && box && box->body() && box->body()->text() == text && !box->is_revealing();
            },
            20.0))
            << player->sPlot;
    }
    // A home picture's cell on the home page, tapped, until its painting is up.
    void open_from_home(int id)
    {
        SvgOne* cell = nullptr;
        ASSERT_TRUE(wait_for(
            [&] {
                std::vector<SvgOne*> cells;
                HomeUICon::inst->game_object()->get_components_in_children<SvgOne>(cells);
                cell = nullptr;
                for (auto* c : cells) {
                    engine::Rect r = engine::ui::rect_of(c)->world_rect();
                    if (c->idx == id && c->loadok && c->game_object()->active_in_hierarchy() && r.y >= 0
                        && r.y_max() <= float(height))
                        cell = c;
                }
                return cell != nullptr;
            },
            60.0));
        tap(cell);
        ASSERT_TRUE(wait_for([&] { return main().neonRoot && main().loadPiece.empty() && main().levelXml; }, 60.0));
        host->run_for(1.0);
        ASSERT_EQ(main().levelXml->id, id);
    }
};

} // namespace

void ComicStoryE2E::walk(int w, int h, bool guides)
{
    open_window(w, h);
    start();

    if (guides) {
        // The completion guide, switched off by the configuration: nothing plays and the
        // completion screen keeps its way on.
        UIFinish* finish = ui().uiFinish.get();
        XMLRoot::inst->config->nGuideComplete = 0;
        open_from_home(episodeOne.homePictures[0]);
        paint_all();
        ASSERT_TRUE(wait_for([&] { return finish->game_object()->active_in_hierarchy(); }, 20.0));
        host->run_for(3.0);
        EXPECT_FALSE(story_up());
        ASSERT_TRUE(finish->btnNext->game_object()->active_self());
        tap(finish->btnNext.get());
        ASSERT_TRUE(wait_for([&] { return !finish->game_object()->active_self() && !main().isPlaying; }, 20.0));
        host->run_for(1.0);

        // Switched on, as the sample configuration has it: it plays on the guide player 1.5 s
        // after the completion screen opens, its buttons away until the dialogue ends, once.
        XMLRoot::inst->config->nGuideComplete = 1;
        open_from_home(episodeOne.homePictures[1]);
        paint_all();
        ASSERT_TRUE(wait_for([&] { return finish->game_object()->active_in_hierarchy(); }, 20.0));
        ASSERT_TRUE(wait_for([&] { return story_up(); }, 10.0));
        UIPlot* guide = story_player();
        EXPECT_EQ(guide, ui().uiPlot.get());
        EXPECT_EQ(guide->sPlot, "Guidecomplete");
        EXPECT_FALSE(finish->btnNext->game_object()->active_self());
        wait_line(guide, first_line("guide", "Guidecomplete"));
        read_story();
        EXPECT_TRUE(finish->btnNext->game_object()->active_self());
        auto const& played = UserData::inst->szPlot.get();
        EXPECT_EQ(std::count(played.begin(), played.end(), "Guidecomplete"), 1);
        tap(finish->btnNext.get());
        ASSERT_TRUE(wait_for([&] { return !finish->game_object()->active_self() && !main().isPlaying; }, 20.0));
        host->run_for(1.0);
    }

    // The first picture of the first episode: its opening scene plays before it opens.
    int const first = episodeOne.ids.front();
    std::string const object = std::to_string(episodeOne.storyId) + "-1";
    open_comic_tab();
    open_episode_from(cell(0));
    bool opening = false;
    open_level(first, [&] {
        opening = true;
        UIPlot* scene = story_player();
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->game_object()->name(), object);
        EXPECT_EQ(scene->sPlot, "1-1-Scene");
        wait_line(scene, first_line(object, "1-1-Scene"));
        shot("story_scene");
    });
    EXPECT_TRUE(opening);
    auto const& keys = UserData::inst->mangaFirstPalyPlot.get();
    EXPECT_NE(std::find(keys.begin(), keys.end(), object + "-1"), keys.end());

    // Its story lines are read as painting begins; the first is released by colour 1.
    auto lines = tools::samplecontent::sample_story_lines(first)["conversation"];
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines[0]["complete"], "1");
    std::string const line = lines[0]["dialog"].get<std::string>();
    ASSERT_TRUE(wait_for([] { return PlotManager::Instance && !PlotManager::Instance->conversations.empty(); }, 20.0));
    UIGame* game = ui().uiGame.get();
    EXPECT_FALSE(game->plot_obj->active_self());
    paint_groups(0, 1);
    ASSERT_TRUE(wait_for([&] { return game->plot_obj->active_self(); }, 10.0));
    EXPECT_EQ(game->plotText->text(), line);
    // The bubble rolls in, then its text opens out.
    ASSERT_TRUE(wait_for([&] { return game->plotTextBg->game_object()->active_self(); }, 10.0));
    host->run_for(1.2);
    shot("story_bubble");
    ASSERT_TRUE(wait_for([&] { return !game->plot_obj->active_self(); }, 20.0));

    // Painted to the end: the closing scene plays while the mission is still open, and its end
    // returns to the episode screen.
    bool closing = false;
    finish_level([&] {
        closing = true;
        UIPlot* scene = story_player();
        EXPECT_EQ(scene->game_object()->name(), object);
        EXPECT_EQ(scene->sPlot, "1-1-Finish");
        EXPECT_TRUE(main().isPlaying);
        wait_line(scene, first_line(object, "1-1-Finish"));
    });
    EXPECT_TRUE(closing);
    EXPECT_FALSE(main().isPlaying);
    EXPECT_TRUE(episode().Shown());
}

TEST_F(ComicStoryE2E, ScenesLinesAndGuidesPlayWhereTheUserMeetsThem) { walk(540, 960, true); }

TEST_F(ComicStoryE2E, TheSceneAndTheBubbleAtTheReferenceSize) { walk(1080, 1920, false); }
