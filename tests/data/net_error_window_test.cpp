// The network-error window's modes, retry and analytics, and the day countdown, on the
// simulated clock.

#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "data/CountDownTimer.h"
#include "data/UINetErr.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FakeSeams.h"

#include <gtest/gtest.h>

namespace {

class NetErrorWindow : public cbn_test::RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The language table is a static shared with other tests, so it is saved here and put back
        // in TearDown. The replacement holds just the texts this window is checked for.
        saved = Language::langXML;
        Language::langXML = {
            {1002, "网络错误"}, {1003, "重新加载"}, {1043, "请检查网络"}, {1044, "返回"}, {1220, "加载中"}};
        // The canvas object is created with a RectTransform and gets its UI components before the
        // window is built under it.
        auto* canvas_object = engine::GameObject::create<engine::ui::RectTransform>("Canvas");
        canvas_object->add_component<engine::ui::CanvasScaler>();
        canvas_object->add_component<engine::ui::Canvas>();
        window = UINetErr::Create(canvas_object);
        frames(1);
    }
    void TearDown() override
    {
        Language::langXML = saved;
        RecordsFixture::TearDown();
    }

    bool shown() const { return window->game_object()->active_self(); }
    // Calls the click handler registered on the button directly, so no pointer position or hit
    // test is involved.
    void tap_retry()
    {
        auto* button = window->btnRetry->game_object();
        EventTriggerListener::Get(button)->onClick(button);
    }

    std::unordered_map<int, std::string> saved;
    UINetErr* window = nullptr;
};

TEST_F(NetErrorWindow, AStartUpFailureOffersAReloadAndCountsTheRetries)
{
    // The window exists from the start but is hidden. Its fixed texts are already filled in before
    // any error is shown.
    EXPECT_FALSE(shown());
    EXPECT_EQ(window->txtNetworkError->text(), "网络错误");
    EXPECT_EQ(window->txt2->text(), "请检查网络");

    window->ShowNetworkError(1, 1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(window->txtRetry->text(), "重新加载");
    // The pair holds the number of retries so far and the second argument of ShowNetworkError: {0,
    // 1} at first, then {1, 2} after one retry.
    EXPECT_EQ(seams.networkErrors, (std::vector<std::pair<int, int>>{{0, 1}}));
    frames(30);
    EXPECT_TRUE(shown()) << "it never closes by itself";

    tap_retry();
    EXPECT_FALSE(shown());
    EXPECT_EQ(window->mode(), 0);
    EXPECT_EQ(seams.loadingTexts, std::vector<std::string>{"加载中"});
    EXPECT_EQ(seams.loadCdnVer, 1);
    EXPECT_EQ(seams.errornum, 1);

    // The package fails this time: the retry still starts from the configuration.
    window->ShowNetworkError(1, 2);
    EXPECT_EQ(seams.networkErrors.back(), std::make_pair(1, 2));
    tap_retry();
    EXPECT_EQ(seams.loadCdnVer, 2);
    EXPECT_EQ(seams.errornum, 2);
    EXPECT_TRUE(seams.leftPictures.empty());
}

TEST_F(NetErrorWindow, APictureFailureLeavesThePicture)
{
    window->ShowNetworkError(2, 0);
    // Mode 2 labels the button "back" instead of "reload", and this failure is not reported to
    // analytics as the start-up ones are.
    EXPECT_EQ(window->txtRetry->text(), "返回");
    EXPECT_TRUE(seams.networkErrors.empty());
    tap_retry();
    EXPECT_EQ(seams.leftPictures, std::vector<std::string>{"neterr"});
    EXPECT_EQ(seams.loadCdnVer, 0);
    EXPECT_FALSE(shown());

    window->ShowNetworkError(7, 0); // another mode only shows the window
    EXPECT_TRUE(shown());
    // Mode 7 sets no label of its own, so the one from the mode 2 call is still there.
    EXPECT_EQ(window->txtRetry->text(), "返回");
}

TEST(CountDown, ShowsTheTimeLeftToMidnight)
{
    // The text is 24 hours minus the time of day: 16:54:51 plus 07:05:09 makes exactly 24:00:00.
    // At midnight itself the result wraps to "00:00:00" rather than showing 24 hours.
    struct Case {
        DateTime now;
        char const* shown;
    } cases[] = {{DateTime(2024, 5, 22, 23, 59, 30), "00:00:30"},
                 {DateTime(2024, 5, 22, 8, 0, 0), "16:00:00"},
                 {DateTime(2024, 5, 22, 0, 0, 0), "00:00:00"},
                 {DateTime(2024, 5, 22, 16, 54, 51), "07:05:09"}};
    for (auto const& c : cases)
        EXPECT_EQ(CountDownTimer::TimeLeftText(c.now), c.shown) << c.now.ToString();
}

TEST_F(NetErrorWindow, TheCountdownFollowsTheServerClock)
{
    auto* object = engine::ui::create_ui_object("timer", window->game_object()->parent());
    auto* text = object->add_component<engine::ui::Text>();
    auto* timer = object->add_component<CountDownTimer>();
    timer->timeText = text;
    // Two seconds before midnight, but the frame that follows takes a little time too. Slightly
    // under two seconds are left, and the fraction is dropped, so the text reads "00:00:01".
    set_server_date(DateTime(2024, 5, 22, 23, 59, 58));
    frames(1);
    EXPECT_EQ(text->text(), "00:00:01");
    seconds(1);
    EXPECT_EQ(text->text(), "00:00:00");
    seconds(1);
    // Two seconds and one frame after the start the clock has just passed midnight, and the
    // countdown begins again for the new day.
    EXPECT_EQ(text->text(), "23:59:59");
}

} // namespace
