/*
 * Checks two advertising widgets against a faked platform: a reward icon that polls for a video,
 * and an unlock dialog that registers itself as an open window. The fixture builds a canvas and an
 * ads manager, then routes window registration into a map the tests can read. The icon test sets
 * the fake's answer to "hasRewardVideo", advances time and compares the countdown text, the button
 * state and the number of polls. The dialog test follows one open and close through the same map.
 */
#include "app/seams/WindowRegister.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "platform/AdUnlock.h"
#include "platform/UIAdIcon.h"
#include "tests/platform/PlatformKit.h"

#include <gtest/gtest.h>

namespace {

namespace ui = engine::ui;

class Widgets : public platform_test::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        engine::GameObject::create("AdsManager")->add_component<RMSDK::AdsManager>();
        canvas = engine::GameObject::create<ui::RectTransform>("Canvas");
        canvas->add_component<ui::CanvasScaler>();
        canvas->add_component<ui::Canvas>();
        upper.present = true;
    }

    // A reward button with its spinner and countdown, and the widget on it.
    UIAdIcon* make_icon()
    {
        auto* button_object = ui::ui_rect("Reward", canvas, {{300, 120}});
        auto* button = button_object->add_component<ui::Button>();
        auto* spinner = ui::ui_image("Spin", button_object, {{60, 60}}, engine::Color::white());
        auto* count = ui::ui_text("Count", button_object, {{60, 60}}, "scene", 40, engine::Color::white());
        spinner->game_object()->set_active(false);
        // Hidden before the widget is added, so its three references are already set when a test
        // first shows the button.
        button_object->set_active(false);
        auto* icon = button_object->add_component<UIAdIcon>();
        icon->btnAd = button;
        icon->rotImage = spinner;
        icon->txtRot = count;
        return icon;
    }

    engine::GameObject* canvas = nullptr;
    // The window register, written through the platform's interface and the app's alike.
    std::map<int, std::string>& windows = upper.windows;
    // Reading a level that was never set inserts and returns an empty name, the same result as a
    // closed window.
    struct Windows : WindowRegister {
        explicit Windows(Widgets* w) : test(w) {}
        Widgets* test;
        void SetWindowType(int level, std::string const& name) override { test->windows[level] = name; }
        std::string WindowType(int level) override { return test->windows[level]; }
    } window_register{this};
    // Declared after window_register, so it is destroyed first and the seam never outlives the
    // object it points to.
    engine::ScopedSeam<WindowRegister> m_windows{&window_register};
};

TEST_F(Widgets, TheRewardIconCountsDownWhileNoVideoIsThere)
{
    fake->answer("hasRewardVideo", false);
    auto* icon = make_icon();
    auto* text = icon->txtRot.get();
    icon->game_object()->set_active(true);
    EXPECT_FALSE(icon->btnAd->interactable());
    EXPECT_TRUE(icon->rotImage->game_object()->active_self());
    EXPECT_EQ(text->text(), "scene"); // not written before the first second
    seconds(1.02f);
    EXPECT_EQ(text->text(), "9");
    // Two polls in 1.02 s: checks follow the one-second steps, not the frames.
    EXPECT_EQ(fake->count("hasRewardVideo"), 2);
    seconds(2);
    EXPECT_EQ(text->text(), "7");
    // The angle grows by 250 per second without wrapping at 360: after about 3.02 s it is near
    // 755.
    EXPECT_NEAR(icon->rot.z, (engine::Time::time() - icon->beginIconTime) * 250, 1e-2);

    // Shown again after 7 s: the first frame checks at once and shows 10.
    seconds(4);
    // 1.02 + 2 + 4 = 7.02 s since the icon was shown, kept as whole seconds.
    EXPECT_EQ(icon->lastT, 7);
    icon->game_object()->set_active(false);
    icon->game_object()->set_active(true);
    frames(1);
    EXPECT_EQ(text->text(), "10");
    seconds(10.5f);
    // Past ten seconds the text goes blank instead of showing zero or a negative number, while the
    // button stays disabled.
    EXPECT_EQ(text->text(), "");
    EXPECT_FALSE(icon->btnAd->interactable());

    // A video arrives: the next check enables the button and stops checking.
    fake->answer("hasRewardVideo", true);
    seconds(1);
    EXPECT_TRUE(icon->AdReady);
    EXPECT_TRUE(icon->btnAd->interactable());
    EXPECT_FALSE(icon->rotImage->game_object()->active_self());
    EXPECT_FALSE(text->game_object()->active_self());
    // Taken once the button is enabled, so a single further poll in the next three seconds would
    // fail the test.
    int checks = fake->count("hasRewardVideo");
    seconds(3);
    EXPECT_EQ(fake->count("hasRewardVideo"), checks);
}

TEST_F(Widgets, TheUnlockDialogHoldsLevelThreeWhileOpen)
{
    auto* dialog = AdUnlock::Create(canvas);
    EXPECT_FALSE(dialog->game_object()->active_self());
    dialog->InitGetAD(12, 1, 10001, "discover");
    EXPECT_TRUE(dialog->game_object()->active_self());
    EXPECT_EQ(windows[3], "AdUnlock");
    EXPECT_EQ(dialog->mcid, 12);
    EXPECT_EQ(dialog->typeName, "discover");
    dialog->Close();
    EXPECT_FALSE(dialog->game_object()->active_self());
    EXPECT_EQ(windows[3], "");
}

} // namespace
