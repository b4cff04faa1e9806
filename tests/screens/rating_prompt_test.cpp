// The store-rating prompt: how it opens, the stars and the submit button's two faces, the tip
// asking for a star first, what each answer does to the player's answer and when the prompt may
// ask again, and the back key.

#include "tests/screens/SettingsFixture.h"
#include "tests/support/Paths.h"

#include "app/ServerTimeAnchor.h"
#include "screens/UIPingJia.h"

#include "engine/core/Time.h"
#include "engine/ui/TextLayout.h"

#include <nlohmann/json.hpp>

using namespace cbn_test;

namespace {

// Exercises the rating prompt by tapping its controls and stepping time, with the server clock set
// by hand and the app's outgoing calls recorded. Each test opens the prompt, directly or through
// CheckOpenPingJia, taps stars or buttons, and then reads the stored answer, the recorded calls
// and the level-4 register entry. Opening and closing are animated, so the helpers step time past
// the animation before anything is tapped or judged.
class RatingPrompt : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        for (int id : {3202, 3203, 3208, 3209, 3210})
            Language::langXML[id] = "text " + std::to_string(id);
        build();
        ui->uipingjia = UIPingJia::Create(ui->game_object());
        // 10 March, 18:00 on the server.
        ServerTimeAnchor::serverTime = DateTime(2025, 3, 10, 18, 0, 0);
        // The server moment and the engine time at which it held form a pair; the test that jumps
        // ahead to 17 March sets both again for the same reason.
        ServerTimeAnchor::startTime = engine::Time::time();
    }

    UIPingJia& prompt() { return *ui->uipingjia; }
    void open()
    {
        prompt().OnShowUI(0);
        // Long enough for the opening to finish: the first test finds full alpha and scale 1 after
        // this wait.
        seconds(0.45f);
    }
    // The stars are children of oStarList named "1" to "5", so the number doubles as the lookup
    // key.
    void tap_star(int n) { tap_on(prompt().oStarList->find(std::to_string(n))->get_component<engine::ui::Button>()); }
    std::string star_glyph(int n) const
    {
        auto* icon = ui->uipingjia->oStarList->find(std::to_string(n) + "/Icon");
        return icon->get_component<engine::ui::Text>()->text();
    }
    static std::string glyph(char32_t c) { return engine::ui::encode_utf8(std::u32string(1, c)); }
    // Keeps only the "StoreScoring" events and parses their second argument. A payload that isn't
    // valid JSON becomes a discarded value instead of throwing here, and still counts towards the
    // size.
    std::vector<nlohmann::json> scorings() const
    {
        std::vector<nlohmann::json> out;
        for (auto const& call : fake->calls_to("logThinkingDataEvent"))
            if (call.arg_text(0) == "StoreScoring")
                out.push_back(nlohmann::json::parse(call.arg_text(1), nullptr, false));
        return out;
    }
    // Steps time itself, so calling it moves the clock on by 0.35 seconds; the prompt must be
    // hidden and its register entry gone.
    bool closed_after_fade()
    {
        seconds(0.35f);
        return !shown(&prompt()) && ui->nowWindowType4.empty();
    }
};

TEST_F(RatingPrompt, OpensWithNoStarChosenAndTheSubmitFaceOff)
{
    // Opened without the helper, because the helper would wait past the enlarged first frame that
    // is checked below.
    prompt().OnShowUI(0);
    EXPECT_EQ(ui->nowWindowType4, "UIPingJia");
    frames(1);
    EXPECT_GT(prompt().ani_BG_pingjiawin->local_scale().x, 1.1f);
    seconds(0.45f);
    EXPECT_FLOAT_EQ(alpha(prompt().pjbody_CanvasGroup), 1);
    EXPECT_FLOAT_EQ(prompt().ani_BG_pingjiawin->local_scale().x, 1);
    EXPECT_FALSE(prompt().oTherBody->active_self());
    // Being disabled gives only the off face here: a tap without a star is still answered, with
    // the tip.
    EXPECT_FALSE(prompt().btnYes->enabled());
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(star_glyph(n), glyph(0xf006)) << n;
    // A short tip sits in the one-line layout.
    EXPECT_TRUE(prompt().layout2->active_self());
    EXPECT_EQ(prompt().txttip->text(), "text 3202");
    EXPECT_EQ(prompt().txttip2->text(), "");

    tap_star(3);
    EXPECT_EQ(prompt().nSelectStar, 3);
    // Choosing a star fills all those before it too: after a tap on 3, stars 1 to 3 show 0xf005
    // while 4 and 5 keep 0xf006.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(star_glyph(n), glyph(n <= 3 ? 0xf005 : 0xf006)) << n;
    EXPECT_TRUE(prompt().btnYes->enabled());
}

TEST_F(RatingPrompt, AWideTipStaysInTheMeasuringText)
{
    Language::langXML[3202] = std::string(40, 'W');
    open();
    // Confirms the premise first: forty letters really exceed the one-line limit, so the layout
    // checks below test the wide case.
    EXPECT_GT(prompt().txttip2->preferred_width(), UIPingJia::kOneLineTipWidth);
    EXPECT_FALSE(prompt().layout2->active_self());
    EXPECT_EQ(prompt().txttip2->text(), std::string(40, 'W'));
}

TEST_F(RatingPrompt, SubmitWithoutAStarShowsTheTipForThreeSecondsFromTheLastTap)
{
    open();
    tap_on(prompt().btnYes.get());
    EXPECT_TRUE(prompt().oTip->active_self());
    seconds(2);
    tap_on(prompt().btnYes.get());
    // Now four seconds after the first tap but two after the second, so the tip would be gone if
    // the first countdown still ran. The 1.2 seconds further on make 3.2 from the second tap.
    seconds(2);
    EXPECT_TRUE(prompt().oTip->active_self()) << "the second tap restarts the three seconds";
    seconds(1.2f);
    EXPECT_FALSE(prompt().oTip->active_self());
    EXPECT_TRUE(shown(&prompt()));
    EXPECT_TRUE(scorings().empty());
}

TEST_F(RatingPrompt, EachAnswerIsSentAndDecidesWhenToAskAgain)
{
    // The expected outcome of one answer: asked is the stored nIsPingJia, reason and sent_stars
    // are fields of the event, and store and feedback are how many times each page is opened.
    struct Case {
        int stars; // 0: declined
        int asked;
        int reason;
        int sent_stars;
        int store;
        int feedback;
    };
    // Five stars lead to the store, three to the web feedback page, and declining to neither, with
    // -1 sent as its star count.
    for (auto const c : {Case{5, 1, 2, 5, 1, 0}, Case{3, -1, 3, 3, 0, 1}, Case{0, -1, 1, -1, 0, 0}}) {
        SCOPED_TRACE(c.stars);
        // Each case leaves an answer and a closing time behind, and either could make
        // CheckOpenPingJia refuse the next one.
        ud().nIsPingJia = 0;
        ud().PingJiaCloseTime = DateTime();
        fake->clear_calls();
        browsed.clear();
        ASSERT_TRUE(ui->CheckOpenPingJia(0));
        seconds(0.45f);
        if (c.stars > 0) {
            tap_star(c.stars);
            tap_on(prompt().btnYes.get());
        } else {
            tap_on(prompt().btnNo.get());
        }
        EXPECT_TRUE(closed_after_fade());
        EXPECT_EQ(ud().nIsPingJia.get(), c.asked);
        EXPECT_EQ(fake->count("startStoreReview"), c.store);
        EXPECT_EQ(int(fake->count("startWeb")), c.feedback);
        auto sent = scorings();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["reason"], c.reason);
        EXPECT_EQ(sent[0]["stars"], c.sent_stars);
        EXPECT_EQ(sent[0]["entertype"], 0);
        // The wait counts whole days from the start of the day: 18:00 on 10 March gives 00:00 on
        // 17 March, not 18:00. One second past that is enough to be asked again.
        if (c.asked == -1) {
            // Asked again only after 17 March, 00:00.
            EXPECT_EQ(ud().PingJiaCloseTime.get(), DateTime(2025, 3, 17, 0, 0, 0));
            EXPECT_FALSE(ui->CheckOpenPingJia(0));
            ServerTimeAnchor::serverTime = DateTime(2025, 3, 17, 0, 0, 1);
            ServerTimeAnchor::startTime = engine::Time::time();
            EXPECT_TRUE(ui->CheckOpenPingJia(0));
            back();
            EXPECT_TRUE(closed_after_fade());
            // Back to the starting day, so that the next case also arrives at 17 March.
            ServerTimeAnchor::serverTime = DateTime(2025, 3, 10, 18, 0, 0);
        } else {
            EXPECT_FALSE(ui->CheckOpenPingJia(0)) << "five stars never ask again";
        }
        // The next opening starts from no star.
        EXPECT_EQ(prompt().nSelectStar, 0);
    }
}

TEST_F(RatingPrompt, OnScreen)
{
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        input.screen_width = w;
        input.screen_height = h;
        open();
        // Submit comes before the star on purpose: with no star it only raises the tip, while
        // after a star it would send the answer and close the prompt.
        tap_on(prompt().btnYes.get());
        tap_star(4);
        auto file = "rating_prompt_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        auto image = screenshot(binary_dir() / "screenshots" / "screens" / file);
        EXPECT_EQ(image.width(), w);
        prompt().Close();
        seconds(0.35f);
    }
}

} // namespace
