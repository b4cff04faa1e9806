#pragma once
// The app on the sample content's first comic, headless on the simulated clock against the
// content server on loopback, as the comic end-to-end tests drive it: start-up, the comic tab
// and a comic's cell, an episode's levels opened through the zoom, painted to the end, and the
// story dialogue on the way read with taps. The comic's pictures are found in the drafted
// content (its catalogue and episodes), not by the names of their drawings.
// Screenshots go to <build>/e2e-screens, named with the window size.

#include "tests/e2e/AppFixture.h"

#include "comics/ComicDetailUI.h"
#include "comics/FourFrameComicCon.h"
#include "comics/FourFrameOneItemCon.h"
#include "comics/LevelOne.h"
#include "comics/UIFourFrameTransition.h"
#include "comics/UIPlot.h"
#include "screens/UIFinish.h"
#include "screens/UIMenu.h"

#include "data/ABData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace cbn_test {

// One episode of a sample comic as the drafted content has it.
struct SampleEpisode {
    int storyId = 0;
    std::vector<int> ids;             // its pictures, in level order
    std::vector<std::string> samples; // their drawings
    std::string layout;               // the layout's path on the server, "/<lan_sys>/<filename>"
    std::vector<int> homePictures;    // two catalogue pictures in no comic
    std::vector<std::string> homeSamples;
};

inline SampleEpisode sample_episode(size_t comic, size_t episode)
{
    using json = nlohmann::json;
    tools::samplecontent::ContentOptions options;
    options.files = false;
    auto draft = tools::samplecontent::draft_content(options);
    json explore, art;
    for (auto const& e : draft.entries) {
        if (e.name == "explore3")
            explore = json::parse(e.text);
        else if (e.name == "art")
            art = json::parse(e.text);
    }
    SampleEpisode out;
    json const& item = explore.at("MainItem").at(comic);
    json const& ep = item.at("Comic").at("content").at(episode);
    out.storyId = item.at("TopicStoryId").get<int>();
    out.layout = "/" + options.lan_sys + "/" + ep.at("filename").get<std::string>();
    auto sample_of = [&](json const& row) {
        std::string path = "art/" + row.at("id").get<std::string>();
        for (auto const& p : draft.pictures)
            if (p.path == path)
                return p.sample;
        return std::string();
    };
    json const& comics = draft.game.at("manga_list");
    for (int id : ep.at("cidList"))
        for (auto const& row : art.at("data"))
            if (row.at("cid").get<int>() == id) {
                out.ids.push_back(id);
                out.samples.push_back(sample_of(row));
            }
    // Two home pictures, drawn like pictures of the episode where there are such.
    std::vector<std::pair<int, std::string>> shared, other;
    for (auto const& row : art.at("data")) {
        int id = row.at("cid").get<int>();
        if (std::find(comics.begin(), comics.end(), id) != comics.end())
            continue;
        std::string sample = sample_of(row);
        bool same = std::find(out.samples.begin(), out.samples.end(), sample) != out.samples.end();
        (same ? shared : other).emplace_back(id, sample);
    }
    shared.insert(shared.end(), other.begin(), other.end());
    for (size_t i = 0; i < shared.size() && i < 2; ++i) {
        out.homePictures.push_back(shared[i].first);
        out.homeSamples.push_back(shared[i].second);
    }
    return out;
}

class ComicApp : public AppE2E {
protected:
    void SetUp() override
    {
        episodeOne = sample_episode(0, 0);
        content_options.samples = episodeOne.samples;
        content_options.samples.insert(content_options.samples.end(), episodeOne.homeSamples.begin(),
                                       episodeOne.homeSamples.end());
        // Large enough that the list pictures show their lines in the screenshots.
        content_options.image_width = 192;
        AppE2E::SetUp();
        ASSERT_GE(episodeOne.ids.size(), 2u);
        ASSERT_EQ(episodeOne.homePictures.size(), 2u);
    }

    ComicDetailUI& episode() const { return *ComicDetailUI::Instance; }

    // [Story] A story player is up: the guide player or a comic's scene player.
    UIPlot* story_player() const
    {
        if (ui().uiPlot && ui().uiPlot->game_object()->active_self())
            return ui().uiPlot.get();
        if (engine::GameObject* scenes = ui().plotUIRoot.get())
            for (auto const& child : scenes->children())
                if (child->active_self())
                    if (auto* p = child->get_component<UIPlot>())
                        return p;
        return nullptr;
    }
    bool story_up() const { return story_player() != nullptr; }
    // Story dialogue read to the end with taps on its box.
    void read_story()
    {
        for (int i = 0; i < 80 && story_up(); ++i) {
            host->tap({float(width) / 2, float(height) - 120.0f * float(height) / 960});
            host->run_for(0.5);
        }
        ASSERT_FALSE(story_up());
    }

    // [Comics]
    // The comic tab from the tab bar, its list shown (not a bucket of the first-visit rule).
    void open_comic_tab()
    {
        ABData::setAB(ABKeys::FourFrameFristEnter, int(ABNums::c));
        tap(ui().uiMenu->menu1.get());
        host->run_for(1.0);
        ASSERT_TRUE(FourFrameComicCon::inst && FourFrameComicCon::inst->game_object()->active_in_hierarchy());
    }
    // The cell of comic `index` on the comic tab's shown page.
    FourFrameOneItemCon* cell(int index) const
    {
        std::vector<FourFrameOneItemCon*> cells;
        FourFrameComicCon::inst->game_object()->get_components_in_children<FourFrameOneItemCon>(cells);
        for (auto* c : cells)
            if (c->nItmeId == index && c->game_object()->active_in_hierarchy()) {
                engine::Rect r = engine::ui::rect_of(c->oBody.get())->world_rect();
                if (r.x >= 0 && r.x_max() <= float(width))
                    return c;
            }
        return nullptr;
    }
    // The cell's main button, until the episode screen is built.
    void open_episode_from(FourFrameOneItemCon* c)
    {
        ASSERT_TRUE(c && c->loadok);
        tap(c->bNowBut.get());
        ASSERT_TRUE(wait_for([this] { return episode().inited; }, 20.0));
        host->run_for(1.0);
    }
    LevelOne* level(int id) const
    {
        for (auto const& l : episode().levelList)
            if (l && l->imageId == id)
                return l.get();
        return nullptr;
    }
    // The level's picture scrolled into view and tapped; the zoom into painting runs until the
    // picture is up and the overlay gone. `scene` runs while the opening scene (if one plays)
    // is up, before it is read.
    void open_level(int id, std::function<void()> const& scene = {})
    {
        LevelOne* l = level(id);
        ASSERT_TRUE(l && l->listOne);
        episode().SmoothScrollToLevel(l, 0, 0);
        host->run_for(0.2);
        SvgOne* picture = l->listOne.get();
        ASSERT_TRUE(picture->loadok);
        tap(picture);
        // The episode's opening scene plays once, before its first picture opens.
        UIFourFrameTransition* zoom = ui().fourTransition.get();
        ASSERT_TRUE(wait_for([&] { return zoom->BackgroundShown() || story_up(); }, 10.0));
        if (scene && story_up())
            scene();
        read_story();
        ASSERT_TRUE(
            wait_for([&] { return main().neonRoot && main().loadPiece.empty() && !zoom->BackgroundShown(); }, 30.0));
        EXPECT_TRUE(zoom->aniCompleted);
        EXPECT_EQ(main().oneHistory ? main().oneHistory->mbid.get() : 0, id);
        host->run_for(0.2);
    }
    // Painted to the end; a new-style comic picture goes straight back to its episode screen
    // once its closing scene is read. `scene` runs while that scene is up.
    void finish_level(std::function<void()> const& scene = {})
    {
        paint_all();
        ASSERT_TRUE(main().missionFinished);
        auto pending = scene;
        for (int i = 0; i < 60 && !episode().Shown(); ++i) {
            host->run_for(0.5);
            if (pending && story_up()) {
                pending();
                pending = {};
            }
            read_story();
        }
        ASSERT_TRUE(episode().Shown());
        EXPECT_FALSE(ui().uiFinish->game_object()->active_self());
    }

    SampleEpisode episodeOne;
};

} // namespace cbn_test
