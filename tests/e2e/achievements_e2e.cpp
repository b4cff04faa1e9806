// An achievement earned and claimed as a user does it, headless on the simulated clock against
// the sample content on loopback: a picture painted to the end (its story lines read through),
// the my-works tab, its achievement bar, the medal of finished pictures that became claimable,
// the claim and the reward notice of its picture; after a restart the medal is held and offered
// no more.
// Screenshots go to <build>/e2e-screens.

#include "tests/e2e/AppFixture.h"

#include "rewards/AchieveManager.h"
#include "rewards/AchieveUI.h"
#include "rewards/AchieveViews.h"
#include "rewards/AwardTip.h"
#include "screens/MyListScrollView.h"
#include "screens/MyUserInfo.h"
#include "screens/UIFinish.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuOne.h"

#include "content/XMLRoot.h"
#include "shell/gameRoot.h"

using namespace cbn_test;

namespace {

constexpr int kTulip = 1001;
constexpr int kFinishKind = 2;

class Achievements : public AppE2E {
protected:
    Achievements()
    {
        content_options.samples = {"tulip", "sunflower"};
        content_options.image_width = 64;
    }

    // The story lines the first finished picture brings.
    void read_story() { ASSERT_TRUE(read_guide()); }
    AchieveUI* page() const { return engine::handle_cast<AchieveUI>(ui().uiAchieve).get(); }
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
