// The timed sign-in window: slot states by time of day, claims and make-up claims, the day
// record, the once-a-second refresh and the configurations it refuses or reads loosely.

#include "tests/rewards/RewardsFixture.h"

#include "app/UITextHint.h"
#include "rewards/UISignIn.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace cbn_test;
using json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

namespace {

// Drives the sign-in window through a fixed server day, setting the clock, opening the window and
// then tapping its buttons or letting simulated time pass. The fixture configures two daily slots,
// and the tests read back the slot state, texts and button face, the award queue and the day
// record. The record is the date followed by one claim flag per slot, so this constant must name
// the same day that the opening helper sets. Closings are followed by half a second of simulated
// time before the window is opened again.
constexpr char const* kToday = "2024-05-22";

class SignIn : public RewardsFixture {
protected:
    // The base set-up has to run first, because the window is created under the interface object.
    // Tests that need other slots replace the configuration before opening.
    void SetUp() override
    {
        RewardsFixture::SetUp();
        window = UISignIn::Create(ui->game_object());
        ui->uiSignIn = window;
        configure(
            json::array({slot("12:00:00", "13:00:00", 5, "tstimes"), slot("18:00:00", "19:00:00", 2, "magicnum")}));
    }

    static json slot(std::string start, std::string end, json num, std::string type)
    {
        return {{"starttime", start}, {"endtime", end}, {"num", num}, {"awardtype", type}};
    }
    void configure(json slots) { root->config->signin = std::move(slots); }

    // Opens the window at hh:mm:ss of the test day and lets it scale in.
    void open_at(int h, int m, int s = 0)
    {
        // The clock is set before opening because the window measures its slot offsets from the
        // moment it opens. The wait below means checks run about 0.4 seconds after the given time.
        set_server_date(DateTime(2024, 5, 22, h, m, s));
        window->Open();
        seconds(0.4f);
    }
    bool window_open() const { return shown(window) && ui->nowWindowType3 == "SignIn"; }
    std::string record() const { return DB::inst->user->signindata.get(); }
    std::string toast() const { return ui->uiTextHint->centerTxt->text(); }
    // Gives an empty name when the button has no image or no sprite, so a wrong face fails a
    // comparison instead of dereferencing null.
    static std::string sprite_of(engine::ui::Button* b)
    {
        auto* face = dynamic_cast<engine::ui::Image*>(b->target_graphic());
        return face && face->sprite() ? face->sprite()->name : "";
    }

    struct SlotView {
        int state;
        std::string label, timer, sprite;
        bool mark;
    };
    // Slots are counted from 1 here, as in the widget names, while State counts from 0, hence the
    // k - 1.
    SlotView view(int k) const
    {
        bool first = k == 1;
        return {window->State(k - 1), (first ? window->btnTxt1 : window->btnTxt2)->text(),
                (first ? window->timerTxt1 : window->timerTxt2)->text(),
                sprite_of(first ? window->getBtn1.get() : window->getBtn2.get()),
                shown(first ? window->btnIcon1 : window->btnIcon2)};
    }
    // Checks that label, timer, mark and button face all agree with the state. An empty timer
    // means the text itself must be empty, not text 2011 with nothing filled in.
    void expect_slot(int k, int state, std::string const& timer = "")
    {
        SCOPED_TRACE("slot " + std::to_string(k));
        // Indexed directly by the state value, so the order must match the window's state
        // constants, which have to stay within 0 to 3.
        static int const labels[] = {2010, 2004, 2008, 2009};
        SlotView v = view(k);
        EXPECT_EQ(v.state, state);
        EXPECT_EQ(v.label, Language::GetLang(labels[state]));
        EXPECT_EQ(v.timer, timer.empty() ? "" : Language::GetLang(2011, timer));
        EXPECT_EQ(v.mark, state == UISignIn::kMakeUp);
        bool lit = state == UISignIn::kClaimable || state == UISignIn::kMakeUp;
        EXPECT_EQ(v.sprite, lit ? "signin_btn1" : "signin_btn");
    }

    UISignIn* window = nullptr;
};

TEST_F(SignIn, OpensWithItsTextsAndTheSlotsOfTheConfiguration)
{
    open_at(10, 0);
    EXPECT_TRUE(window_open());
    EXPECT_EQ(window->titleTxt->text(), Language::GetLang(2001));
    EXPECT_EQ(window->text1->text(), Language::GetLang(2002));
    EXPECT_EQ(window->text2->text(), Language::GetLang(2005));
    EXPECT_EQ(window->timeTxt1->text(), Language::GetLang(2003, "12:00:00", "13:00:00"));
    EXPECT_EQ(window->timeTxt2->text(), Language::GetLang(2003, "18:00:00", "19:00:00"));
    EXPECT_EQ(window->numTxt1->text(), "+5");
    EXPECT_EQ(window->numTxt2->text(), "+2");
    EXPECT_NE(window->iconImg1->text(), window->iconImg2->text()) << "bulb and pen have their own icons";
    EXPECT_EQ(record(), std::string(kToday) + ",0,0");
    EXPECT_FLOAT_EQ(window->contentRect->local_scale().x, 1.0f);
}

// A missed slot can be made up until the next slot starts, or until midnight for the last one. At
// 14:00 the first slot has four hours left before 18:00; at 18:30 that chance is gone.
TEST_F(SignIn, SlotStatesFollowTheTimeOfDay)
{
    struct Case {
        int h, m;
        int first, second;
        // Remaining time at the moment of opening. The loop only tests whether it is empty; the
        // text compared is one second lower.
        std::string timer1, timer2;
    } const cases[] = {
        {10, 0, UISignIn::kOutside, UISignIn::kOutside, "", ""},
        {12, 30, UISignIn::kClaimable, UISignIn::kOutside, "", ""},
        {14, 0, UISignIn::kMakeUp, UISignIn::kOutside, "04:00:00", ""},
        {18, 30, UISignIn::kOutside, UISignIn::kClaimable, "", ""},
        {20, 0, UISignIn::kOutside, UISignIn::kMakeUp, "", "04:00:00"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
        open_at(c.h, c.m);
        // The countdown has moved by the time since opening, less than a second.
        expect_slot(1, c.first, c.timer1.empty() ? "" : "03:59:59");
        expect_slot(2, c.second, c.timer2.empty() ? "" : "03:59:59");
        window->OnClose();
        seconds(0.5f);
    }
}

TEST_F(SignIn, ClaimingInsideTheWindowQueuesASignInGrantOnce)
{
    open_at(12, 30);
    tap(centre_of(window->getBtn1.get()));
    EXPECT_EQ(queue(), (Strings{"tstimes", "5", "signin", "0"}));
    EXPECT_EQ(record(), std::string(kToday) + ",1,0");
    EXPECT_TRUE(notice_open());
    // Longer than the one-second refresh period, so the slot is checked after at least one refresh
    // has followed the claim.
    seconds(1.2f);
    expect_slot(1, UISignIn::kClaimed);

    tip->OnTxtBtn();
    seconds(0.5f);
    tap(centre_of(window->getBtn1.get()));
    EXPECT_EQ(toast(), Language::GetLang(2007));
    EXPECT_TRUE(queue().empty()) << "a claimed slot grants nothing more";
    EXPECT_EQ(window->awardIdx, 0);
    EXPECT_EQ(get_items(), (std::vector<std::vector<int>>{{6, 1, 5}}));

    // Opening again the same day keeps the claim.
    window->OnClose();
    seconds(0.5f);
    open_at(12, 40);
    expect_slot(1, UISignIn::kClaimed);
}

TEST_F(SignIn, AMakeUpClaimIsGrantedAtOnceWithItsOwnReason)
{
    open_at(20, 0);
    tap(centre_of(window->getBtn2.get()));
    EXPECT_EQ(queue(), (Strings{"magicnum", "2", "buqian", "0"}));
    EXPECT_EQ(record(), std::string(kToday) + ",0,1");
    EXPECT_TRUE(notice_open());
    // Read after the tap but before the notice is confirmed, so the rise of 2 shows that
    // confirming credits the pens, although the record was already written at the tap.
    int pens = user().magicnum;
    tip->OnTxtBtn();
    EXPECT_EQ(user().magicnum.get(), pens + 2);
    EXPECT_EQ(get_items(), (std::vector<std::vector<int>>{{8, 2, 2}}));
}

TEST_F(SignIn, ATapOutsideTheWindowShowsItsHours)
{
    open_at(10, 0);
    tap(centre_of(window->getBtn2.get()));
    EXPECT_EQ(toast(), Language::GetLang(2006, "18:00:00", "19:00:00"));
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(window->awardIdx, 0);
    EXPECT_EQ(record(), std::string(kToday) + ",0,0");
}

// At 10:00 neither slot has begun, so a claimed state can only come from the stored record. A
// record of another date is replaced by zeros, and a missing flag is filled in as 0.
TEST_F(SignIn, TheDayRecordIsReadForTodayOnly)
{
    struct Case {
        char const* what;
        std::string stored;
        std::string written;
        int first, second;
    } const cases[] = {
        {"new user", "", ",0,0", UISignIn::kOutside, UISignIn::kOutside},
        {"yesterday's claims", "2024-05-21,1,1", ",0,0", UISignIn::kOutside, UISignIn::kOutside},
        {"today with one flag", "2024-05-22,1", ",1,0", UISignIn::kClaimed, UISignIn::kOutside},
        {"today, second claimed", "2024-05-22,0,1", ",0,1", UISignIn::kOutside, UISignIn::kClaimed},
        {"empty pieces dropped", ",2024-05-22,,1,", ",1,0", UISignIn::kClaimed, UISignIn::kOutside},
        {"not a record", "garbage", ",0,0", UISignIn::kOutside, UISignIn::kOutside},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        DB::inst->user->signindata = c.stored;
        open_at(10, 0);
        EXPECT_EQ(record(), kToday + c.written);
        EXPECT_EQ(window->State(0), c.first);
        EXPECT_EQ(window->State(1), c.second);
        window->OnClose();
        seconds(0.5f);
    }
}

TEST_F(SignIn, TheRefreshRunsEverySecondWhileOpenAndStopsOnClose)
{
    // A window that ends while the window is open turns into a make-up claim.
    open_at(12, 59, 58);
    expect_slot(1, UISignIn::kClaimable);
    // About 3.5 seconds after 12:59:58 the first slot is over, and just under five hours remain
    // until 18:00.
    seconds(3.1f);
    expect_slot(1, UISignIn::kMakeUp, "04:59:59");

    back();
    EXPECT_EQ(ui->nowWindowType3, "");
    EXPECT_FALSE(window->is_invoking("CheckGetBtn"));
    seconds(0.5f);
    EXPECT_FALSE(shown(window));

    // Reopening runs Init again: the offsets are from the new moment.
    std::vector<int> before = window->szCount;
    open_at(14, 0);
    EXPECT_NE(window->szCount, before);
    // Start offsets in seconds sit at index 3 * slot + 1: 12:00 minus 14:00 is -7200, and 18:00
    // minus 14:00 is 14400 at index 4.
    EXPECT_EQ(window->szCount[1], -2 * 3600);
    EXPECT_EQ(window->szCount[4], 4 * 3600);
    EXPECT_TRUE(window->is_invoking("CheckGetBtn"));

    // Closing again once another window holds level 3 leaves that window's name.
    window->OnClose();
    seconds(0.5f);
    // Closing may clear the level 3 name only while it is still this window's own.
    ui->nowWindowType3 = "UISetting";
    window->OnClose();
    EXPECT_EQ(ui->nowWindowType3, "UISetting");
}

TEST_F(SignIn, ATapRightAfterTheWindowEndsIsAMakeUpClaim)
{
    open_at(12, 59, 59);
    // The state is taken at the tap, not at the last refresh.
    window->cancel_invoke("CheckGetBtn");
    // The clock reaches about 13:00:00.9, past the end, but with the refresh cancelled the stored
    // state still says claimable. The tap must work it out again and use the make-up reason.
    seconds(1.5f);
    ASSERT_EQ(window->State(0), UISignIn::kClaimable);
    window->OnGetBtn(window->getBtn1->game_object());
    EXPECT_EQ(queue(), (Strings{"tstimes", "5", "buqian", "0"}));
}

TEST_F(SignIn, LooseOrShortConfigurations)
{
    // Fewer than two slots: the window does not open.
    configure(json::array({slot("12:00:00", "13:00:00", 5, "tstimes")}));
    open_at(12, 30);
    EXPECT_FALSE(shown(window));
    EXPECT_EQ(ui->nowWindowType3, "");

    // A count that is not a number and a picture slot grant nothing, but the claim is kept; a
    // time that does not read is the moment of opening.
    configure(json::array({slot("noon", "13:00:00", "lots", "tstimes"),
                           slot("12:00:00", "23:00:00", 1, "svg"),
                           {{"endtime", "09:00:00"}, {"num", 3}, {"awardtype", "tstimes"}}}));
    // The unreadable start becomes 12:30, so the first slot runs from 12:30 to 13:00 and is
    // claimable.
    open_at(12, 30);
    ASSERT_TRUE(window_open());
    EXPECT_EQ(window->szCount[1], 0);
    EXPECT_EQ(window->szCount[7], 0) << "a missing time is the moment of opening, not midnight";
    EXPECT_EQ(record(), std::string(kToday) + ",0,0,0") << "every configured slot has a flag";
    expect_slot(1, UISignIn::kClaimable);
    tap(centre_of(window->getBtn1.get()));
    tap(centre_of(window->getBtn2.get()));
    // Both taps set their flags, yet neither queues an award.
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(record(), std::string(kToday) + ",1,1,0");
    EXPECT_EQ(window->State(0), UISignIn::kClaimed);
}

} // namespace
