// A comic episode played through as a user does it, headless on the simulated clock against the
// sample content on loopback: the comic tab, a comic's cell, its episode screen built from the
// episode's layout, the first level's picture opened through the zoom, painted to the end, back on
// the episode screen with the next level opening, the last level finished and the rating pop-up
// shown once; after a restart the episode opens from its kept layout with no request.
// Screenshots go to <build>/e2e-screens.

#include "comics/ComicDetailUI.h"
#include "comics/FourFrameComicCon.h"
#include "comics/FourFrameOneItemCon.h"
#include "comics/LevelOne.h"
#include "comics/UICommentPanel.h"
#include "comics/UIFourFrameTransition.h"
#include "comics/UIPlot.h"
#include "painting/CGameMain.h"
#include "painting/SvgOne.h"
#include "screens/UIFinish.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuOne.h"

#include "app/globalData.h"
#include "content/XMLRoot.h"
#include "data/ABData.h"
#include "data/DB.h"
#include "data/RecordFileWriter.h"
#include "data/UserData.h"
#include "shell/MainScene.h"
#include "shell/gameRoot.h"
#include "tests/support/AppPackage.h"
#include "tests/support/FakeContentServer.h"
#include "tests/support/FakeSeams.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/Paths.h"
#include "tools/samplecontent/SampleContent.h"

#include "engine/core/Settings.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cbn_test;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The first sample comic's first episode: two levels, the seedling and the watering can.
constexpr int kFirstLevel = 3001;
constexpr int kLastLevel = 3002;
constexpr char const* kLayout = "/zh_android/Manga/garden/ep1/layout.json";

class ComicEpisode : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        input.screen_width = kWidth;
        input.screen_height = kHeight;
        make_app_package(package.path());
        engine::Storage::set_package_dir(package.path());
        tools::samplecontent::ContentOptions options;
        options.samples = {"seedling", "watering_can"};
        options.image_width = 64;
        ASSERT_TRUE(tools::samplecontent::build_content_root(content.path(), options));
        server = std::make_unique<FakeContentServer>(content.path());
        engine::Settings::instance().set("content", server->base_url());
        globalData::LoadFromSettings();
        host = std::make_unique<engine::HeadlessHost>(*engine, kWidth, kHeight);
    }
    void TearDown() override
    {
        host.reset();
        server.reset();
        engine::Settings::instance().clear();
        RecordsFixture::TearDown();
    }

    void start()
    {
        BuildMainScene();
        ASSERT_TRUE(pump_until([this] { host->frame(); },
                               [] { return CGameMain::inst && UIMain::inst && UIMain::inst->inited; }, 60.0));
        host->run_for(0.5);
    }
    void restart()
    {
        RecordFileWriter::instance().Flush();
        host.reset();
        engine->destroy_all();
        engine.reset(); // one Engine at a time
        engine = std::make_unique<engine::Engine>();
        host = std::make_unique<engine::HeadlessHost>(*engine, kWidth, kHeight);
        UserData::inst.reset();
        DB::Create();
    }
    // The autosave of the root object, as its timer runs it.
    void autosave()
    {
        DB::inst->saveUser("update", false);
        DB::inst->saveHlist();
        UserData::saveuserData("update");
    }

    CGameMain& main() const { return *CGameMain::inst; }
    UIMain& ui() const { return *UIMain::inst; }
    ComicDetailUI& episode() const { return *ComicDetailUI::Instance; }

    void tap_at(engine::Vec2 at)
    {
        host->tap({at.x, float(kHeight) - at.y});
        host->frame();
        host->frame();
    }
    void tap(engine::Component const* c)
    {
        ASSERT_TRUE(c);
        tap_at(engine::ui::rect_of(c)->world_rect().center());
    }
    void tap_block(paintData const& block)
    {
        engine::Camera* camera = engine::Camera::main();
        engine::Vec3 world = block.hinfo->objShow->transform().transform_point(block.txtPostion);
        engine::Vec2 screen = camera->world_to_screen_point(world).xy();
        host->tap({screen.x, float(kHeight) - screen.y});
        host->frame();
        host->frame();
    }
    void paint_all()
    {
        for (size_t g = 0; g < main().paintGroup.size(); ++g) {
            main().showGroup(int(g));
            auto const& group = *main().paintGroup[g];
            for (int attempt = 0; attempt < 3 && group.drawnum < group.num; ++attempt)
                for (auto const& b : main().paintDict.at(group.colorKey))
                    if (!b->beShow)
                        tap_block(*b);
        }
    }
    // A story player is up: the guide player or a comic's scene player.
    bool story_up() const
    {
        if (ui().uiPlot && ui().uiPlot->game_object()->active_self())
            return true;
        if (engine::GameObject* scenes = ui().plotUIRoot.get())
            for (auto const& child : scenes->children())
                if (child->active_self() && child->get_component<UIPlot>())
                    return true;
        return false;
    }
    // Story dialogue (an episode's scenes, the lines while painting), read to the end with taps
    // on its box.
    void read_story()
    {
        for (int i = 0; i < 80 && story_up(); ++i) {
            host->tap({float(kWidth) / 2, float(kHeight) - 120});
            host->run_for(0.5);
        }
        ASSERT_FALSE(story_up());
    }
    void shot(std::string const& name)
    {
        auto dir = cbn_test::binary_dir() / "e2e-screens";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(host->save_screenshot(dir / (name + "_540x960.png")).is_ok());
    }

    // The cell of comic `index` on the comic tab's shown page.
    FourFrameOneItemCon* cell(int index) const
    {
        std::vector<FourFrameOneItemCon*> cells;
        FourFrameComicCon::inst->game_object()->get_components_in_children<FourFrameOneItemCon>(cells);
        for (auto* c : cells)
            if (c->nItmeId == index && c->game_object()->active_in_hierarchy()) {
                engine::Rect r = engine::ui::rect_of(c->oBody.get())->world_rect();
                if (r.x >= 0 && r.x_max() <= float(kWidth))
                    return c;
            }
        return nullptr;
    }
    LevelOne* level(int id) const
    {
        for (auto const& l : episode().levelList)
            if (l && l->imageId == id)
                return l.get();
        return nullptr;
    }
    // The level's picture, scrolled into view and tapped, then the zoom into painting until the
    // picture is up and the overlay gone.
    void open_level(int id)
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
        ASSERT_TRUE(pump_until([this] { host->frame(); },
                               [&] { return zoom->BackgroundShown() || story_up(); },
                               10.0));
        read_story();
        ASSERT_TRUE(pump_until([this] { host->frame(); },
                               [&] { return main().neonRoot && main().loadPiece.empty() && !zoom->BackgroundShown(); },
                               30.0));
        EXPECT_TRUE(zoom->aniCompleted);
        EXPECT_EQ(main().oneHistory ? main().oneHistory->mbid.get() : 0, id);
        host->run_for(0.2);
    }
    // Painted to the end; a new-style comic picture goes straight back to its episode screen.
    void finish_level()
    {
        paint_all();
        ASSERT_TRUE(main().missionFinished);
        for (int i = 0; i < 60 && !episode().Shown(); ++i) {
            host->run_for(0.5);
            read_story();
        }
        ASSERT_TRUE(episode().Shown());
        EXPECT_FALSE(ui().uiFinish->game_object()->active_self());
    }

    TempDir package;
    TempDir content;
    std::unique_ptr<FakeContentServer> server;
    std::unique_ptr<engine::HeadlessHost> host;
};

} // namespace

TEST_F(ComicEpisode, AnEpisodeIsPlayedThroughFromItsCellAndReopensFromItsKeptLayout)
{
    start();
    // Not a bucket of the first-visit rule: the tab shows its list.
    ABData::setAB(ABKeys::FourFrameFristEnter, int(ABNums::c));
    tap(ui().uiMenu->menu1.get());
    host->run_for(1.0);
    ASSERT_TRUE(FourFrameComicCon::inst && FourFrameComicCon::inst->game_object()->active_in_hierarchy());
    FourFrameOneItemCon* garden = cell(0);
    ASSERT_TRUE(garden);
    ASSERT_TRUE(garden->loadok);
    EXPECT_EQ(garden->tFill->text(), "0/2");
    ASSERT_EQ(garden->target, 0);
    // Only the shown page's cells are on the screen, each whole, its main button inside.
    std::vector<FourFrameOneItemCon*> cells;
    FourFrameComicCon::inst->game_object()->get_components_in_children<FourFrameOneItemCon>(cells);
    for (auto* c : cells) {
        engine::Rect body = engine::ui::rect_of(c->oBody.get())->world_rect();
        if (!c->game_object()->active_in_hierarchy() || body.x_max() <= 0 || body.x >= float(kWidth))
            continue;
        EXPECT_GE(body.x, 0) << c->nItmeId;
        EXPECT_LE(body.x_max(), float(kWidth)) << c->nItmeId;
        engine::Rect button = engine::ui::rect_of(c->bNowBut.get())->world_rect();
        EXPECT_LE(button.x_max(), body.x_max()) << c->nItmeId;
    }
    shot("comic_tab");

    // The cell's main button slides to the episode screen, which fetches the layout once.
    tap(garden->bNowBut.get());
    ASSERT_TRUE(pump_until([this] { host->frame(); }, [this] { return episode().inited; }, 20.0));
    host->run_for(1.0);
    EXPECT_EQ(server->count(kLayout), 1u);
    EXPECT_EQ(ui().nowWindowType2, "ComicDetailUI");
    ASSERT_EQ(episode().levelList.size(), 2u);
    EXPECT_EQ(level(kFirstLevel)->status, LevelStatus::UnLocked);
    EXPECT_EQ(level(kLastLevel)->status, LevelStatus::Locked);
    shot("comic_episode_locked");

    // The first level: zoomed into, painted, and back with the next level opening.
    open_level(kFirstLevel);
    finish_level();
    EXPECT_EQ(level(kLastLevel)->status, LevelStatus::UnLocked);
    ASSERT_TRUE(level(kLastLevel)->unlockAni);
    EXPECT_TRUE(level(kLastLevel)->unlockAni->active_self()); // its unlock plays
    ASSERT_TRUE(pump_until([this] { host->frame(); }, [this] { return !level(kLastLevel)->unlockAni->active_self(); },
                           20.0));
    read_story(); // the scene of the level that opened
    UICommentPanel* rating = ui().uiCommentPanel.get();
    EXPECT_FALSE(rating->game_object()->active_self());
    shot("comic_episode_open");

    // The last level: the episode is finished and the rating pop-up comes once.
    open_level(kLastLevel);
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
    autosave();
    engine::Preferences::instance().save();

    // After a restart the episode opens from the kept layout, and stays finished and rated.
    restart();
    server->clear_scripts();
    start();
    size_t asked = server->count(kLayout);
    EXPECT_EQ(asked, 1u);
    tap(ui().uiMenu->menu1.get());
    host->run_for(1.0);
    garden = cell(0);
    ASSERT_TRUE(garden && garden->loadok);
    EXPECT_EQ(garden->tFill->text(), "2/2");
    tap(garden->bNowBut.get());
    ASSERT_TRUE(pump_until([this] { host->frame(); }, [this] { return episode().inited; }, 20.0));
    host->run_for(1.0);
    EXPECT_EQ(server->count(kLayout), asked);
    ASSERT_EQ(episode().levelList.size(), 2u);
    EXPECT_EQ(level(kLastLevel)->status, LevelStatus::UnLocked);
    EXPECT_FALSE(ui().uiCommentPanel->game_object()->active_self());
}
