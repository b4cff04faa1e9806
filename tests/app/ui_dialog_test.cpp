// The confirm dialog, the toast and the settings tip.

#include "app/Language.h"
#include "app/PhoneSetTip.h"
#include "app/UITextHint.h"
#include "app/UIYesNo.h"
#include "engine/core/Seam.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/FakeAppSeams.h"

#include <any>

namespace cbn_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// Holds a canvas of 1080 by 1920, the default dialog texts and fakes for the window register, the
// painting state and the Android bridge. The tests show a dialog, let frames or seconds pass, and
// then read positions, states and register entries.
class UiDialogs : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
        // On the first showing of the confirm dialog, 1011 becomes the Yes caption and 1012 the No
        // caption.
        Language::langXML[1010] = "确定吗？";
        Language::langXML[1011] = "确定";
        Language::langXML[1012] = "取消";
    }
    void TearDown() override
    {
        Language::langXML.clear();
        UiFixture::TearDown();
    }
    static float top_y(engine::Component* c) { return rect_of(c)->anchored_position().y; }
    // The screen centre of a component's rectangle.
    static Vec2 centre_of(engine::Component* c) { return rect_of(c)->world_rect().center(); }

    // The window register's levels 1 to 4 as windows[level].
    struct Register : FakeWindowRegister {
        std::string operator[](int level) { return WindowType(level); }
    } windows;
    FakePaintingState painting;
    FakeAndroidBridge bridge;
    // Installed after the fakes are built and released before they go, because members are
    // destroyed in reverse order.
    engine::ScopedSeam<WindowRegister> m_windows{&windows};
    engine::ScopedSeam<PaintingState> m_painting{&painting};
    engine::ScopedSeam<AndroidBridge> m_bridge{&bridge};
};

TEST_F(UiDialogs, ConfirmDialogLaysOutTopDownAndSizesItsCard)
{
    UIYesNo* yn = UIYesNo::Create(canvas->game_object());
    EXPECT_FALSE(yn->game_object()->active_self());
    yn->ShowYesNo("标题", "The body text of the question", "Yes", "No");
    frames(1);
    EXPECT_EQ(windows[4], "UIYesNo");
    float title_h = yn->txtTitle->preferred_height();
    float body_h = yn->txtDesc->preferred_height();
    // Each element starts where the one above ends plus a gap: 72 above the title, 26 under it, 72
    // under the body. With a title of 50 and a body of 100, the body sits at -148, No at -320 and
    // Yes at -476, and the card is 584 high.
    EXPECT_FLOAT_EQ(top_y(yn->txtTitle.get()), -72);
    EXPECT_FLOAT_EQ(top_y(yn->txtDesc.get()), -72 - (title_h + 26));
    float no_y = -72 - (title_h + 26) - (body_h + 72);
    EXPECT_FLOAT_EQ(top_y(yn->btnNo.get()), no_y);
    EXPECT_FLOAT_EQ(top_y(yn->btnYes.get()), no_y - 156);
    EXPECT_FLOAT_EQ(rect_of(yn->bgImg.get())->size().y, 72 + title_h + 26 + body_h + 72 + 156 + 108);
    EXPECT_EQ(yn->txtYes->text(), "Yes");

    // No title: the body takes its place; no captions: no buttons, and the card ends there.
    yn->ShowYesNo("", "Only a body", "", "");
    EXPECT_EQ(yn->txtTitle->text(), "");
    // An empty title takes its height and its gap of 26 with it, so the body moves up to -72.
    EXPECT_FLOAT_EQ(top_y(yn->txtDesc.get()), -72);
    EXPECT_FALSE(yn->btnYes->game_object()->active_self());
    EXPECT_FALSE(yn->btnNo->game_object()->active_self());
    // Without captions the two button rows (156 and 108) drop out and the card ends 72 below the
    // body.
    EXPECT_FLOAT_EQ(rect_of(yn->bgImg.get())->size().y, 72 + yn->txtDesc->preferred_height() + 72);

    // The back key's way out: Close through the register, no callback.
    yn->Close();
    EXPECT_EQ(windows[4], "");
    EXPECT_FALSE(yn->game_object()->active_self());
}

TEST_F(UiDialogs, ButtonsRunTheirCallbackWithItsParameterAndCloseWhenAsked)
{
    UIYesNo* yn = UIYesNo::Create(canvas->game_object());
    std::vector<std::string> calls;
    // any_cast throws unless the stored type matches exactly. The parameters are therefore passed
    // as int and std::string; a bare literal would be stored as char const* and fail here.
    auto yes = [&](std::any p) { calls.push_back("yes " + std::to_string(std::any_cast<int>(p))); };
    auto no = [&](std::any p) { calls.push_back("no " + std::any_cast<std::string>(p)); };

    // The final argument is isshut. With false, the tap runs the callback and leaves the dialog
    // open.
    yn->ShowYesNo("Delete?", "", "Delete", "Keep", yes, 7, no, std::string("n"), false);
    frames(1);
    tap(centre_of(yn->btnYes.get()));
    EXPECT_EQ(calls, (std::vector<std::string>{"yes 7"}));
    EXPECT_TRUE(yn->game_object()->active_self()); // isshut false: the caller closes it

    // Shown again while still open: the new parameters must replace the old ones, as "no m" below
    // confirms.
    yn->ShowYesNo("Delete?", "", "Delete", "Keep", yes, 8, no, std::string("m"), true);
    frames(1);
    tap(centre_of(yn->btnNo.get()));
    EXPECT_EQ(calls.back(), "no m");
    EXPECT_FALSE(yn->game_object()->active_self());
    EXPECT_EQ(windows[4], "");

    // Absent callbacks only close.
    yn->ShowYesNo("T", "D", "OK", "");
    frames(1);
    tap(centre_of(yn->btnYes.get()));
    EXPECT_FALSE(yn->game_object()->active_self());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UiDialogs, FirstShowFillsTheDefaultTextsOnce)
{
    UIYesNo* yn = UIYesNo::Create(canvas->game_object());
    yn->ShowYesNo("T", "", "", "");
    EXPECT_TRUE(yn->inited);
    // Both captions were passed empty, yet the labels hold the defaults, because the first showing
    // fills them in and empty captions don't overwrite them.
    EXPECT_EQ(yn->txtNo->text(), "取消");
    EXPECT_EQ(yn->txtYes->text(), "确定");
}

TEST_F(UiDialogs, ToastFadesInStaysTwoSecondsAndFadesOut)
{
    UITextHint* hint = UITextHint::Create(canvas->game_object());
    hint->ShowHint("Saved");
    // The states run 1 fading in, 2 staying, 3 fading out and 0 hidden. At 0.35 s the toast is
    // fully in, at 2.25 s it still stays, at 2.45 s it is fading, and at 2.8 s it is gone.
    EXPECT_EQ(hint->tipState, 1);
    EXPECT_TRUE(hint->centerHint->game_object()->active_self());
    EXPECT_FALSE(hint->topHint->game_object()->active_self());
    EXPECT_FLOAT_EQ(hint->cvsGroup->alpha(), 0);
    seconds(0.35f);
    EXPECT_EQ(hint->tipState, 2);
    EXPECT_FLOAT_EQ(hint->cvsGroup->alpha(), 1);
    seconds(1.9f);
    EXPECT_EQ(hint->tipState, 2);
    seconds(0.2f);
    EXPECT_EQ(hint->tipState, 3);
    seconds(0.35f);
    EXPECT_EQ(hint->tipState, 0);
    EXPECT_FALSE(hint->game_object()->active_self());
}

TEST_F(UiDialogs, ASecondToastRestartsTheStayAndRescuesAFadeOut)
{
    UITextHint* hint = UITextHint::Create(canvas->game_object());
    hint->ShowHint("first");
    // The second toast comes 1.4 s after the first. At 1.9 s after that, 3.3 s have passed since
    // the first call, whose own stay would have ended long before.
    seconds(0.4f + 1.0f);
    hint->ShowHint("second");
    EXPECT_EQ(hint->centerTxt->text(), "second");
    seconds(1.9f);
    EXPECT_EQ(hint->tipState, 2); // 2 s from the second call, not the first
    seconds(0.2f);
    EXPECT_EQ(hint->tipState, 3);
    seconds(0.1f);
    EXPECT_LT(hint->cvsGroup->alpha(), 1);
    // Called during the fade-out: alpha returns to 1 at once, with no new fade-in.
    hint->ShowHint("third");
    EXPECT_FLOAT_EQ(hint->cvsGroup->alpha(), 1);
    seconds(0.5f);
    EXPECT_TRUE(hint->game_object()->active_self());
    EXPECT_FLOAT_EQ(hint->cvsGroup->alpha(), 1);
    EXPECT_EQ(hint->tipState, 3); // stays 3 until the next fade-out sets it again
    // This makes 2.5 s since the third call, enough for the 2 s stay and the fade-out after it.
    seconds(2.0f);
    EXPECT_EQ(hint->tipState, 0);
}

TEST_F(UiDialogs, ToastUsesTheTopStripWhilePainting)
{
    UITextHint* hint = UITextHint::Create(canvas->game_object());
    // ShowHint picks the strip from the painting state, so the flag has to be set before the call.
    painting.playing = true;
    hint->ShowHint("Painting");
    EXPECT_TRUE(hint->topHint->game_object()->active_self());
    EXPECT_FALSE(hint->centerHint->game_object()->active_self());
    EXPECT_EQ(hint->topTxt->text(), "Painting");
    // It never takes a touch from the screen under it.
    EXPECT_FALSE(engine::ui::EventSystem::current()->is_pointer_over_ui({540, 1900}));
}

TEST_F(UiDialogs, SettingsTipSlidesUpOpensSettingsAndSlidesAway)
{
    PhoneSetTip* tip = PhoneSetTip::Create(canvas->game_object());
    // A reference to the bridge's counter, so it follows later taps without being read again.
    int& opened = bridge.appSettings;
    tip->OnShow("Storage", "Allow storage in the settings");
    auto* panel = rect_of(tip->txtTip.get());
    // The panel starts 120 below its resting place at 0 and slides up from there.
    EXPECT_FLOAT_EQ(panel->anchored_position().y, -120);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(panel->anchored_position().y, 0);
    EXPECT_NEAR(tip->bgRect->target_graphic()->alpha(), 0.7f, 1e-4);

    tap(panel->world_rect().center());
    // A tap on the panel opens the settings once and leaves the tip on screen.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(tip->game_object()->active_self());

    tap({540, 1700}); // the backdrop
    // Halfway through, the tip must still be active, since it hides only when the slide has ended.
    // The panel is then back at -120, ready for the next showing.
    seconds(0.2f);
    EXPECT_TRUE(tip->game_object()->active_self());
    seconds(0.2f);
    EXPECT_FALSE(tip->game_object()->active_self());
    EXPECT_FLOAT_EQ(panel->anchored_position().y, -120);

    tip->OnShow("a", "b");
    // Close skips the slide: the tip is inactive at once, with no time passing.
    tip->Close();
    EXPECT_FALSE(tip->game_object()->active_self());
}

} // namespace
} // namespace cbn_test
