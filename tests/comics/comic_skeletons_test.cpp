// The comics' skeletons on the simulated clock: the comic tab title's eye rolls once each time the
// title becomes fully shown, and a level's lock waits ("idle") and opens ("unlock") from the
// comic's story number, with nothing drawn for a story that has no unlock art.

#include "comics/ComicDetailUI.h"
#include "comics/FourFrameComicCon.h"
#include "comics/LevelOne.h"
#include "comics/LoadLevelJson.h"

#include "content/levelXML.h"
#include "screens/seams/ComicStory.h"
#include "tests/content/CatalogueFixture.h"
#include "tests/support/SampleAnims.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cbn_test;
using engine::anim::SkeletonAnimation;

namespace {

// Records the story blocks the levels start.
struct StoryCalls final : ComicStory {
    std::vector<std::string> played;
    std::string GetComicsPicInfo(levelXML const&) override { return ""; }
    std::string GetPlotTheme() override { return ""; }
    std::string GetPlotAnimationName(levelXML const&, bool) override { return ""; }
    void PlayComicPlot(std::string const& objName, std::string const& storyName) override
    {
        played.push_back(objName + " " + storyName);
    }
    bool PlayGal(std::string const&, float, bool) override { return false; }
    void CloseAllPlot() override {}
    void CreateStoryPlayers(UIMain&, engine::GameObject*) override {}
};

class ComicSkeletons : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        use_sample_anims();
        canvas = engine::GameObject::create<engine::ui::RectTransform>("Canvas");
        canvas->add_component<engine::ui::CanvasScaler>()->set_reference_resolution({1080, 1920});
        canvas->add_component<engine::ui::Canvas>()->update_root();
    }
    void TearDown() override
    {
        engine->destroy_all();
        frames(1);
        FourFrameComicCon::inst.reset();
        CatalogueFixture::TearDown();
    }

    // One comic with story number `story`: one episode of pictures 11 and 12, both known.
    void one_comic(int story)
    {
        root->listFourFrameXMLDict = nlohmann::ordered_json::parse(
            R"([{"TopicName": "c", "TopicStoryId": )" + std::to_string(story)
            + R"(, "Comic": {"content": [{"idx": 0, "chapter": 1, "cidList": [11, 12]}]}}])");
        for (int id : {11, 12}) {
            levelXML entry;
            entry.id = id;
            entry.fullpath = "art/" + std::to_string(id);
            root->levelXMLDict.insert(id, entry);
        }
    }
    // The second level of the episode screen's comic 0, made from an image list with its lock.
    LevelOne* second_level()
    {
        LoadLevelJson::levelWidth = 1080;
        LoadLevelJson::levelHeight = 2200;
        LevelOne* level = LevelOne::Build(canvas);
        level->chapterIndex = 0;
        level->imageId = 12;
        level->index = 2;
        LevelInfo info{
            "pic2", {{"image", "ep1/image.png", 540, 600, 720, 720}, {"unlock", "ep1/unlock.png", 540, 600, 220, 220}}};
        level->Init(info);
        return level;
    }
    static SkeletonAnimation* player(LevelOne const* level)
    {
        engine::GameObject* o = level->unlockAni.get();
        return o ? o->get_component<SkeletonAnimation>() : nullptr;
    }
    static std::string playing(SkeletonAnimation const* p)
    {
        auto* entry = p && p->has_skeleton() ? p->state()->current(0) : nullptr;
        return entry ? entry->animation().name : "";
    }
    static size_t errors_naming(std::string const& text)
    {
        auto all = engine::Log::errors();
        return size_t(std::count_if(all.begin(), all.end(), [&](auto const& e) { return e.find(text) != e.npos; }));
    }

    engine::GameObject* canvas = nullptr;
    StoryCalls story;
    engine::ScopedSeam<ComicStory> storySeam{&story};
};

TEST_F(ComicSkeletons, TitleEyeRollsOnceEachTimeTheTitleIsFullyShown)
{
    FourFrameComicCon* tab = FourFrameComicCon::Create(canvas);
    tab->game_object()->set_active(true);
    tab->InitScrollMain();
    SkeletonAnimation* eye = tab->titleEyeEffect.get();
    ASSERT_TRUE(eye && eye->has_skeleton());
    EXPECT_FALSE(eye->game_object()->active_self());

    tab->SetTitleCvs(0.6f);
    EXPECT_FALSE(eye->game_object()->active_self());
    tab->SetTitleCvs(1);
    ASSERT_TRUE(eye->game_object()->active_self());
    ASSERT_EQ(playing(eye), "rotate");
    EXPECT_FALSE(eye->state()->current(0)->loop);

    // Staying fully shown does not start it again; it plays to its end once.
    seconds(0.5f);
    tab->SetTitleCvs(1);
    EXPECT_GT(eye->state()->current(0)->track_time(), 0.4f);
    seconds(1.5f);
    EXPECT_TRUE(eye->state()->current(0)->is_complete());

    // Fading out hides it in its set-up pose; fully shown again, it rolls from the start.
    tab->SetTitleCvs(0.99f);
    EXPECT_FALSE(eye->game_object()->active_self());
    EXPECT_FALSE(eye->state()->has_tracks());
    tab->SetTitleCvs(1);
    ASSERT_EQ(playing(eye), "rotate");
    EXPECT_EQ(eye->state()->current(0)->track_time(), 0);
}

TEST_F(ComicSkeletons, ALockWaitsAndOpensWithTheSkeletonOfItsStory)
{
    struct Case {
        int story;
        bool art; // the package has "comic_unlock_<story>"
    };
    for (Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, true}, Case{6, false}}) {
        SCOPED_TRACE("story " + std::to_string(c.story));
        canvas->destroy();
        frames(1);
        engine::Log::clear();
        canvas = engine::GameObject::create<engine::ui::RectTransform>("Canvas");
        canvas->add_component<engine::ui::Canvas>()->update_root();
        one_comic(c.story);
        ComicDetailUI* screen = ComicDetailUI::Create(canvas);
        screen->game_object()->set_active(true);
        screen->chapterIndex = 0;
        screen->storyIndex = 0;

        LevelOne* level = second_level();
        if (!c.art) {
            // Nothing is drawn where the lock would be; a missing file is logged once, however
            // many levels ask for it. Story 3 has no unlock by design and logs nothing.
            EXPECT_FALSE(level->unlockAni);
            second_level();
            std::string name = "comic_unlock_" + std::to_string(c.story);
            EXPECT_EQ(errors_naming(name), c.story == 3 ? 0u : 1u) << ::testing::PrintToString(engine::Log::errors());
            level->SetStatus(LevelStatus::Locked, false);
            level->SetStatus(LevelStatus::UnLocked, true);
            seconds(2);
            EXPECT_EQ(level->status, LevelStatus::UnLocked);
            continue;
        }

        SkeletonAnimation* lock = player(level);
        ASSERT_TRUE(lock && lock->has_skeleton());
        EXPECT_EQ(level->unlockAni->name(), "unlock_anim");
        EXPECT_EQ(playing(lock), "idle");
        EXPECT_TRUE(lock->state()->current(0)->loop);

        // Locked, it keeps waiting.
        level->SetStatus(LevelStatus::Locked, false);
        seconds(2);
        EXPECT_TRUE(level->unlockAni->active_self());
        EXPECT_EQ(playing(lock), "idle");

        // Opening with the animation: the lock opens once; the level's redraw 1.5 s later takes
        // it away and starts the level's scene.
        story.played.clear();
        level->SetStatus(LevelStatus::UnLocked, true);
        frames(2);
        ASSERT_EQ(playing(lock), "unlock");
        EXPECT_FALSE(lock->state()->current(0)->loop);
        seconds(1.0f);
        EXPECT_TRUE(lock->state()->current(0)->is_complete());
        EXPECT_TRUE(level->unlockAni->active_self());
        EXPECT_TRUE(story.played.empty());
        seconds(0.6f);
        EXPECT_FALSE(level->unlockAni->active_self());
        EXPECT_EQ(story.played, std::vector<std::string>{std::to_string(c.story) + "-1 1-2-Scene"});

        // A level found open without the animation never shows its lock opening.
        LevelOne* open = second_level();
        open->SetStatus(LevelStatus::UnLocked, false);
        frames(2);
        EXPECT_FALSE(open->unlockAni->active_self());
        EXPECT_EQ(playing(player(open)), "idle");
        EXPECT_TRUE(engine::Log::errors().empty()) << ::testing::PrintToString(engine::Log::errors());
    }
}

} // namespace
