// The age questionnaire: choosing, confirming with its reward and analytics, the flash of an
// empty confirm, and closing.

#include "tests/screens/ScreensFixture.h"

#include "data/DB.h"
#include "platform/CAnalytics.h"
#include "screens/UIAgeChoose.h"
#include "tests/support/FakeAndroid.h"

#include "engine/android/Android.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

// Each test begins with the questionnaire already open and half a second of game time behind it.
// What the screen sends out is read back from the calls that the fake Android side records, what
// it stores from DB, and what it grants from the fixture's fake item rewards.
class AgeTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        fake = FakeAndroid::install();
        // The text is in place before the questionnaire is created and shown, so it is found
        // whichever of the two steps reads it.
        Language::langXML[3103] = "congrats";
        build_ui();
        engine::GameObject::create("managers")->add_component<CAnalytics>();
        age = UIAgeChoose::Create(ui->game_object());
        age->AgeChooseShow();
        seconds(0.5f);
    }
    void TearDown() override
    {
        // The scene goes before the Android side, so whatever still calls Android during the
        // tear-down finds it installed.
        ScreensFixture::TearDown();
        engine::android::Android::uninstall();
    }

    // Gives the results of the "AgeSelect" events in the order they were sent. The first argument
    // of the call is the event name and the second its JSON; one without a whole number in
    // "result" throws and fails the test.
    std::vector<int> age_events() const
    {
        std::vector<int> out;
        for (auto const& c : fake->calls_to("logThinkingDataEvent"))
            if (c.arg_text(0) == "AgeSelect")
                out.push_back(json::parse(c.arg_text(1))["result"].get<int>());
        return out;
    }
    // One entry per choice, in index order, so a single comparison checks both the lit frame and
    // that the others are dark.
    std::vector<bool> frames_on() const
    {
        std::vector<bool> out;
        for (auto const& f : age->ageChooseBox)
            out.push_back(f->enabled());
        return out;
    }
    bool shown() const { return age->game_object()->active_self(); }

    FakeAndroid* fake = nullptr;
    UIAgeChoose* age = nullptr;
};

} // namespace

TEST_F(AgeTest, ConfirmingStoresTheChoiceAndPicksTheReward)
{
    EXPECT_TRUE(shown());
    EXPECT_EQ(age->txtGongxi->text(), "congrats");
    EXPECT_FLOAT_EQ(age->questionnaire_CanvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(age->ani_BG_Questionnaire->local_scale().x, 1.0f);

    // Choices 3 and 5 earn type 1, choices 0 and 4 type 2, so the type has to change back and
    // forth between rounds and cannot be left over from the last one.
    struct Case {
        int choice;
        int type;
        char const* label;
    } const cases[] = {{3, 1, "提示道具 *2"}, {0, 2, "自动画笔 *2"}, {5, 1, "提示道具 *2"}, {4, 2, "自动画笔 *2"}};
    std::vector<int> expected;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.choice);
        // The round before closed the questionnaire, so it has to be opened again.
        age->AgeChooseShow();
        age->OnClickAgeChoose(c.choice);
        std::vector<bool> on(age->ageChooseBox.size(), false);
        on[size_t(c.choice)] = true;
        EXPECT_EQ(frames_on(), on);
        EXPECT_EQ(age->confimButton->sprite(), age->confim_Heigth);
        age->OnClickComfim();
        expected.push_back(c.choice);
        EXPECT_EQ(DB::inst->user->ageindex.get(), c.choice);
        EXPECT_TRUE(DB::inst->user->needsave);
        EXPECT_EQ(age->rewardType, c.type);
        EXPECT_EQ(age->rewardNum, 2);
        EXPECT_EQ(age->rewardNumberAndRewardType_Text->text(), c.label);
        ASSERT_FALSE(fakes.items.grants.empty());
        // Grants pile up over the rounds, so only the newest is compared. Choice 3 gives two
        // "tstimes", choice 0 two "magicnum".
        EXPECT_EQ(fakes.items.grants.back(),
                  (FakeItemRewards::Grant{c.type == 1 ? "tstimes" : "magicnum", 2, "age_reward", {}}));
        // Closing takes a moment, so the window is checked only after 0.4 s.
        seconds(0.4f);
        EXPECT_FALSE(shown());
    }
    // One event per confirm, in order: 3, 0, 5, 4. A lost or doubled event would break the match.
    EXPECT_EQ(age_events(), expected);
    auto attribs = fake->calls_to("setThinkingDataUserProperty");
    ASSERT_FALSE(attribs.empty());
    EXPECT_EQ(json::parse(attribs.back().arg_text(0))["ageindex"], 4);
}

TEST_F(AgeTest, ConfirmingWithoutAChoiceFlashesTheFrames)
{
    age->OnClickComfim();
    EXPECT_TRUE(age->isShake);
    // The flash turns the frames on but starts them fully transparent, so being enabled and being
    // visible are checked apart.
    EXPECT_EQ(frames_on(), std::vector<bool>(age->ageChooseBox.size(), true));
    EXPECT_EQ(age->ageChooseBox[0]->color().a, 0.0f);
    seconds(0.1f);
    age->OnClickComfim(); // ignored while it runs
    // With the 0.1 s before, 0.7 s have passed since the first confirm, enough for the flash to
    // end and put the opacity back to 1.
    seconds(0.6f);
    EXPECT_FALSE(age->isShake);
    EXPECT_EQ(frames_on(), std::vector<bool>(age->ageChooseBox.size(), false));
    EXPECT_EQ(age->ageChooseBox[0]->color().a, 1.0f);
    // -1 is the stored value while nothing has been confirmed.
    EXPECT_EQ(DB::inst->user->ageindex.get(), -1);
    EXPECT_TRUE(age_events().empty());
    EXPECT_TRUE(shown());

    // A choice during the flash stops it and highlights only that choice.
    age->OnClickComfim();
    seconds(0.1f);
    age->OnClickAgeChoose(2);
    EXPECT_FALSE(age->isShake);
    std::vector<bool> on(age->ageChooseBox.size(), false);
    on[2] = true;
    EXPECT_EQ(frames_on(), on);
    EXPECT_EQ(age->ageChooseBox[0]->color().a, 1.0f);
    // Waits past the time the flash would have ended, so a leftover step of it would show by
    // changing the frames.
    seconds(0.6f);
    EXPECT_EQ(frames_on(), on);
}

TEST_F(AgeTest, ClosingReportsTheStoredChoice)
{
    // Choice 1 is highlighted but not confirmed, so closing drops it and the event carries the
    // stored -1.
    age->OnClickAgeChoose(1);
    age->OnClickClose();
    seconds(0.4f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(DB::inst->user->ageindex.get(), -1);
    EXPECT_EQ(age_events(), std::vector<int>{-1});
}
