// The achievement page: the medal grid and the award view following the counters, claims that
// are checked when they are made, a picture claim announced by the reward notice and granted
// once across a restart, the target strip, the ways out, and the page on screen (screenshots go
// to <build>/screenshots/rewards).

#include "tests/rewards/RewardsFixture.h"

#include "data/DB.h"
#include "data/UserData.h"
#include "data/tbl_db.h"
#include "rewards/AchieveManager.h"
#include "rewards/AchieveUI.h"
#include "rewards/AchieveViews.h"
#include "screens/UIMenu.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

class AchieveScreen : public RewardsLookFixture {
protected:
    void SetUp() override
    {
        RewardsLookFixture::SetUp();
        AchieveManager::Destroy();
        AchieveManager::inst();
        page = AchieveUI::Create(ui->game_object());
        ui->uiAchieve = page;
        // The notice and the gift-code window lie over the page, as the interface builds them.
        tip->transform().set_as_last_sibling();
        cdkey->transform().set_as_last_sibling();
        ASSERT_TRUE(load());
        frames(1);
    }
    void TearDown() override
    {
        AchieveManager::Destroy();
        RewardsLookFixture::TearDown();
    }

    // Kind 14 (items received) with targets at 5 and 9, the second awarding picture 12; kind 2
    // (finished pictures) with one target at 1 awarding picture 11.
    bool load()
    {
        auto target = [](int id, int need, int medal, std::string type, int award, std::string go = "") {
            return json{{"id", id},         {"neednum", need}, {"medalid", medal}, {"awardtype", type},
                        {"awardid", award}, {"awardnum", 1},   {"urlinfo", ""},    {"urlidx", 0},
                        {"gotoinfo", go},   {"gotoidx", 10001}};
        };
        json achieve = json::array({
            {{"id", 14},
             {"type", 1},
             {"name", 2515},
             {"desc", 2525},
             {"getdesc", 2530},
             {"data", json::array({target(1, 5, 1401, "medal", 0, "uimain"), target(2, 9, 1402, "svg", 12)})}},
            {{"id", 2},
             {"type", 1},
             {"name", 2512},
             {"desc", 2522},
             {"getdesc", 2530},
             {"data", json::array({target(1, 1, 201, "svg", 11, "uimain")})}},
        });
        json medals = json::array();
        for (int id : {1401, 1402, 201})
            medals.push_back(
                {{"id", id}, {"achieveid", id / 100}, {"name", 0}, {"icon", "medal/" + std::to_string(id) + ".png"}});
        return rewardsAnswers.forContent.ReadAchieveJson(json{{"achieve", achieve}, {"medal", medals}}.dump());
    }
    AchieveManager& am() { return AchieveManager::inst(); }
    AchieveTarg const& target(int kind, size_t i) { return am().achieveDict.at(kind).data.at(i); }
    template<typename T>
    bool on(engine::Handle<T> const& h) const
    {
        return h && h->game_object()->active_in_hierarchy();
    }
    void open(int kind)
    {
        page->OpenFromMyWorks();
        seconds(0.4f);
        page->ShowAchieveAward(kind, 0, "init");
        seconds(0.2f);
    }
    achieve_views::MedalCell* cell_of(int kind)
    {
        for (auto* v : page->gridList->visible_views())
            if (auto* c = dynamic_cast<achieve_views::MedalCell*>(v); c && c->achieveId == kind)
                return c;
        return nullptr;
    }
    // A new run on the same device: what the last save wrote is all that is left.
    void restart()
    {
        tbl_db::FlushWrites();
        UserData::inst.reset();
        DB::inst.reset();
        DB::Create();
        DB::inst->initDB();
        AchieveManager::Destroy();
        AchieveManager::inst();
        ASSERT_TRUE(load());
        ItemManager::inst().OnLoginAward();
    }
    void save()
    {
        DB::inst->saveUser("update", false);
        UserData::saveuserData("update");
    }

    AchieveUI* page = nullptr;
};

TEST_F(AchieveScreen, TargetsAndTheirButtonsFollowTheCounter)
{
    struct Row {
        int items;         // kind 14's counter
        int first, second; // target states: 0 open, 1 claimable
        bool badge, claim, go;
    };
    // The award view selects the first target not yet claimed.
    Row const rows[] = {
        {0, 0, 0, false, false, true}, {4, 0, 0, false, false, true}, {5, 1, 0, true, true, false},
        {8, 1, 0, true, true, false},  {9, 1, 1, true, true, false},  {40, 1, 1, true, true, false},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.items);
        am().SetAchieveNum(14, r.items);
        open(14);
        EXPECT_EQ(target(14, 0).awardState, r.first);
        EXPECT_EQ(target(14, 1).awardState, r.second);
        auto* cell = cell_of(14);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->statebtn->active_self(), r.badge);
        EXPECT_EQ(cell->lockicon->game_object()->active_self(), !r.badge);
        EXPECT_EQ(on(page->awardBtn), r.claim);
        EXPECT_EQ(on(page->urlBtn), r.go);
        EXPECT_EQ(page->partSys->game_object()->active_self(), r.claim);
        EXPECT_EQ(ui->nowWindowType2, "AchieveUI");
        EXPECT_EQ(ui->nowWindowType3, "AchieveAward");
        page->OnCloseAward();
    }
}

TEST_F(AchieveScreen, AClaimCountsOnlyWhenTheTargetIsClaimableAtThatMoment)
{
    am().SetAchieveNum(14, 6);
    open(14);
    ASSERT_TRUE(on(page->awardBtn));
    tap(centre_of(page->awardBtn.get()));
    tap(centre_of(page->awardBtn.get())); // a second tap during the effect
    EXPECT_EQ(am().GetMedalNum(), 1);
    EXPECT_TRUE(page->isAwardEff);
    // The manager refuses what is no longer claimable, whoever asks.
    EXPECT_FALSE(am().ClaimTarget(14, 1));
    seconds(2.2f);
    EXPECT_FALSE(page->isAwardEff);
    EXPECT_EQ(page->nSlcTarg, 2); // the next target, still open
    EXPECT_FALSE(on(page->awardBtn));
    EXPECT_EQ(am().GetMedalNum(), 1);
    page->OnCloseAll();

    // A view left offering a claim while another record came in with a lower counter.
    DB::inst->user->achievedata = "14,9#0";
    DB::inst->user->achievemedal = "";
    am().InitAchieveData();
    am().InitAchieveXML();
    open(14);
    ASSERT_TRUE(on(page->awardBtn));
    DB::inst->user->achievedata = "14,2#0";
    am().InitAchieveData();
    tap(centre_of(page->awardBtn.get()));
    EXPECT_EQ(am().GetMedalNum(), 0);
    EXPECT_FALSE(page->isAwardEff);
}

TEST_F(AchieveScreen, APictureClaimIsAnnouncedAndGrantedOnceAcrossARestart)
{
    // A finished picture: the count changes, and the achievements are evaluated again.
    UserData::inst->finishNum = 1;
    am().InitAchieveXML();
    save();
    open(2);
    ASSERT_TRUE(on(page->awardBtn));
    tap(centre_of(page->awardBtn.get()));
    // The picture is announced by the reward notice, and both records wait for the next save.
    EXPECT_TRUE(notice_open());
    EXPECT_EQ(queue(), (std::vector<std::string>{"svg", "1", "achieveaward", "11"}));
    EXPECT_TRUE(DB::inst->hislist.hlist.count(11));
    EXPECT_TRUE(DB::inst->user->needsave);
    EXPECT_TRUE(UserData::inst->needsave);

    // Killed before the save: the claim never happened, and it can be made again.
    restart();
    UserData::inst->finishNum = 1;
    am().InitAchieveXML();
    EXPECT_EQ(am().GetMedalNum(), 0);
    EXPECT_EQ(target(2, 0).awardState, 1);
    EXPECT_TRUE(queue().empty());
    EXPECT_TRUE(am().ClaimTarget(2, 1));
    EXPECT_EQ(queue().size(), 4u);
    save();

    // Killed after the save, with the notice still open: the pending entry is applied silently
    // and the claim is not offered again.
    restart();
    UserData::inst->finishNum = 1;
    am().InitAchieveXML();
    EXPECT_EQ(am().GetMedalNum(), 1);
    EXPECT_EQ(target(2, 0).awardState, 2);
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(DB::inst->user->achievesvg.get().substr(0, 5), "11,1#");
    EXPECT_FALSE(am().ClaimTarget(2, 1));
    EXPECT_TRUE(DB::inst->hislist.hlist.count(11));
}

TEST_F(AchieveScreen, TheStripCentresItsTargetsAndTheWaysOut)
{
    // Three placeholders each side of the targets; the row inset by width; effect icons.
    open(14);
    EXPECT_EQ(page->awardList->item_count(), 2 + 6);
    EXPECT_EQ(page->awardCellIndex, 3);
    EXPECT_FLOAT_EQ(page->awardList->item_size(3), 180);
    EXPECT_EQ(AchieveGridVS::RowInset(1080), 95);
    EXPECT_EQ(AchieveGridVS::RowInset(1600), 45);
    EXPECT_EQ(AchieveUI::EffectIcon("medal/1507.png", 1507), "medal/1500.png");
    EXPECT_EQ(AchieveUI::EffectIcon("m/1203_x.png", 1203), "m/1200_x.png");

    // Tapping the second target selects it and grows it; the first shrinks back.
    auto* second = page->awardList->visible_view(4);
    ASSERT_TRUE(second);
    tap(centre_of(engine::ui::rect_of(second->root.get())));
    seconds(0.5f);
    EXPECT_EQ(page->nSlcTarg, 2);
    EXPECT_FLOAT_EQ(page->awardList->item_size(4), 180);
    EXPECT_FLOAT_EQ(page->awardList->item_size(3), 120);

    // The go button of an open target: the home tab, and the page closes.
    page->ChooseAward(1, 3, "click");
    ASSERT_TRUE(on(page->urlBtn));
    page->OnUrlBtn();
    EXPECT_FALSE(page->game_object()->active_self());
    EXPECT_EQ(ui->nowWindowType2, "");
    EXPECT_EQ(ui->nowWindowType3, "");
    EXPECT_TRUE(ui->uiMenu->game_object()->active_self());

    // The back key closes the award view, then leaves the page for the my-works page.
    open(14);
    back();
    EXPECT_FALSE(page->infoObj->active_self());
    EXPECT_EQ(ui->nowWindowType2, "AchieveUI");
    back();
    seconds(0.4f);
    EXPECT_FALSE(page->game_object()->active_self());
    EXPECT_EQ(ui->nowWindowType2, "");
    EXPECT_NEAR(ui->myScrollView->theRectTransform->anchored_position().x, 0, 0.5f);
}

TEST_F(AchieveScreen, OnScreen)
{
    UserData::inst->finishNum = 1;
    am().SetAchieveNum(14, 6);
    am().GetAchieveAward(2, 1, 201, "medal", 0, 0);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        resize(w, h);
        page->OpenFromMyWorks();
        seconds(0.5f);
        shot("achievements");
        page->ShowAchieveAward(14, 0, "init");
        seconds(0.5f);
        shot("achievement_claimable");
        page->ChooseAward(2, 4, "click");
        seconds(0.5f);
        page->svgIcon->set_texture(engine::Texture::create(300, 300, {240, 170, 90, 255}));
        page->svgIcon->game_object()->set_active(true);
        frames(1);
        shot("achievement_award");
        page->ShowBigSvg();
        seconds(0.5f);
        shot("achievement_preview");
        page->OnCloseAll();
        frames(1);
    }
}

} // namespace
