// An achievement earned and claimed as a user does it, headless on the simulated clock against
// the sample content on loopback: a picture painted to the end (its story lines read through),
// the my-works tab, its achievement bar, the medal of finished pictures that became claimable,
// the claim and the reward notice of its picture; after a restart the medal is held and offered
// no more.
// Screenshots go to <build>/e2e-screens.

#include "comics/UIPlot.h"
#include "painting/CGameMain.h"
#include "rewards/AchieveManager.h"
#include "rewards/AchieveUI.h"
#include "rewards/AchieveViews.h"
#include "rewards/AwardTip.h"
#include "screens/MyListScrollView.h"
#include "screens/MyUserInfo.h"
#include "screens/UIFinish.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuOne.h"

#include "app/globalData.h"
#include "content/XMLRoot.h"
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
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

using namespace cbn_test;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kTulip = 1001;
constexpr int kFinishKind = 2;

class Achievements : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        input.screen_width = kWidth;
        input.screen_height = kHeight;
        make_app_package(package.path());
        engine::Storage::set_package_dir(package.path());
        tools::samplecontent::ContentOptions options;
        options.samples = {"tulip", "sunflower"};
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
    void tap(engine::Component const* c)
    {
        ASSERT_TRUE(c);
        engine::Vec2 at = engine::ui::rect_of(c)->world_rect().center();
        host->tap({at.x, float(kHeight) - at.y});
        host->frame();
        host->frame();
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
    // The story lines the first finished picture brings, read to the end with taps on the box.
    void read_story()
    {
        for (int i = 0; i < 40 && ui().uiPlot && ui().uiPlot->playing(); ++i) {
            host->tap({float(kWidth) / 2, float(kHeight) - 120});
            host->run_for(0.5);
        }
        ASSERT_FALSE(ui().uiPlot && ui().uiPlot->playing());
    }
    void shot(std::string const& name)
    {
        auto dir = cbn_test::binary_dir() / "e2e-screens";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(host->save_screenshot(dir / (name + "_540x960.png")).is_ok());
    }
    AchieveUI* page() const { return engine::handle_cast<AchieveUI>(ui().uiAchieve).get(); }

    TempDir package;
    TempDir content;
    std::unique_ptr<FakeContentServer> server;
    std::unique_ptr<engine::HeadlessHost> host;
};

} // namespace

TEST_F(Achievements, AFinishedPictureEarnsAMedalThatIsClaimedOnceAcrossARestart)
{
    start();
    AchieveManager& am = AchieveManager::inst();
    ASSERT_TRUE(am.achieveDict.count(kFinishKind));
    AchieveTarg const& first = am.achieveDict.at(kFinishKind).data.at(0);
    EXPECT_EQ(first.awardState, 0);

    // A picture painted to the end, and back to the pages through the completion screen.
    main().MissionReadyBegin(kTulip, "home", false, "home");
    ASSERT_TRUE(
        pump_until([this] { host->frame(); }, [this] { return main().neonRoot && main().loadPiece.empty(); }, 20.0));
    host->run_for(0.1);
    paint_all();
    ASSERT_TRUE(main().missionFinished);
    UIFinish* finish = ui().uiFinish.get();
    ASSERT_TRUE(
        pump_until([this] { host->frame(); }, [&] { return finish->game_object()->active_in_hierarchy(); }, 10.0));
    finish->onbtnNext(nullptr);
    host->run_for(1.0);
    read_story();
    EXPECT_EQ(am.achieveDict.at(kFinishKind).data.at(0).awardState, 1);

    // The my-works tab, then its achievement bar.
    tap(ui().uiMenu->menu4.get());
    host->run_for(1.0);
    read_story();
    ASSERT_TRUE(MyListScrollView::inst && MyListScrollView::inst->userInfo);
    MyUserInfo* card = MyListScrollView::inst->userInfo.get();
    EXPECT_TRUE(card->numTipBg->active_self()); // awards waiting
    tap(card->achieveBtn.get());
    host->run_for(0.5);
    ASSERT_TRUE(page() && page()->game_object()->active_in_hierarchy());
    EXPECT_EQ(ui().nowWindowType2, "AchieveUI");
    shot("achievements");

    // The medal of finished pictures, claimable, then its claim.
    achieve_views::MedalCell* cell = nullptr;
    for (auto* v : page()->gridList->visible_views())
        if (auto* c = dynamic_cast<achieve_views::MedalCell*>(v); c && c->achieveId == kFinishKind)
            cell = c;
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->statebtn->active_self());
    tap(engine::ui::rect_of(cell->root.get()));
    host->run_for(0.5);
    ASSERT_TRUE(page()->awardBtn->game_object()->active_in_hierarchy());
    shot("achievement_claimable");
    tap(page()->awardBtn.get());
    host->run_for(0.5);

    // The notice of the award picture.
    auto* tip = engine::handle_cast<AwardTip>(ui().uiAwardTip).get();
    ASSERT_TRUE(tip && tip->game_object()->active_in_hierarchy());
    EXPECT_EQ(ui().nowWindowType4, "AwardTip");
    EXPECT_EQ(am.GetMedalNum(), 1);
    shot("achievement_notice");
    tap(tip->okBtn.get());
    host->run_for(2.5);
    EXPECT_FALSE(page()->awardBtn->game_object()->active_in_hierarchy());
    autosave();

    restart();
    start();
    AchieveManager& again = AchieveManager::inst();
    EXPECT_EQ(again.GetMedalNum(), 1);
    EXPECT_EQ(again.achieveDict.at(kFinishKind).data.at(0).awardState, 2);
    EXPECT_FALSE(again.ClaimTarget(kFinishKind, 1));
}
