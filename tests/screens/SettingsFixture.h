#pragma once
// The main interface with the settings page, the feedback and questionnaire dialogs and the
// QQ invitation built into it, over a recording Android side: the bridge, the analytics layer
// and a sound manager exist, the system browser records the addresses it is given, and the
// texts the panels look up are known.

#include "tests/screens/ScreensFixture.h"

#include "app/CSoundManager.h"
#include "app/SwiperGrid.h"
#include "app/UIYesNo.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "screens/QQPortalAward.h"
#include "screens/SettingUI.h"
#include "screens/SettingWidgets.h"
#include "screens/UIFeedBack.h"
#include "screens/UIWenJuan.h"
#include "tests/support/FakeAndroid.h"

#include "engine/android/Android.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace cbn_test {

class SettingsFixture : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        fake = FakeAndroid::install();
        for (int id : {1101, 1102, 1103, 1107, 1108, 1110, 1111, 1112, 1114, 3207, 3554, 1125,
                       1126, 1127, 1012, 3200, 3201, 3204, 3206, 3560, 3561, 3562, 3563, 3564})
            Language::langXML[id] = "text " + std::to_string(id);
        engine::android::web_page_opener = [this](std::string const& url) { browsed.push_back(url); };
    }
    void TearDown() override
    {
        engine::android::web_page_opener = nullptr;
        CSoundManager::Instance.reset();
        ScreensFixture::TearDown();
        engine::android::Android::uninstall();
        fake = nullptr;
    }

    // The interface with the panels of these tests, and the Android bridge, analytics and sound
    // behind them.
    void build()
    {
        build_ui();
        engine::GameObject* root = ui->game_object();
        ui->uiSetting = SettingUI::Create(root);
        ui->uiFeedBack = UIFeedBack::Create(root);
        ui->uiWenJuan = UIWenJuan::Create(root);
        ui->uiPortalAward = QQPortalAward::Create(root);
        // The confirm dialog lies over every panel.
        ui->uiYN->transform().set_as_last_sibling();
        // The bridge makes a record store of its own as it comes up; the fixture's stays.
        auto records = std::move(DB::inst);
        bridge = engine::GameObject::create("AdsManager")->add_component<CVornel>();
        DB::inst = std::move(records);
        analytics = engine::GameObject::create("analytics")->add_component<CAnalytics>();
        analytics->InitAnalytic();
        sound = engine::GameObject::create("sound")->add_component<CSoundManager>();
        sound->UseDefaultMixers();
        CSoundManager::Instance = sound;
        frames(1);
    }

    SettingUI& page() { return *ui->uiSetting; }
    void tap_on(engine::Component const* c) { tap(centre_of(c)); }
    static bool shown(engine::Component const* c) { return c && c->game_object()->active_in_hierarchy(); }
    static float alpha(engine::Handle<engine::ui::CanvasGroup> const& g) { return g ? g->alpha() : -1; }
    static float knob_x(engine::Handle<engine::ui::RectTransform> const& knob) { return knob->anchored_position().x; }
    static std::string sprite_of(engine::Handle<engine::ui::Image> const& img)
    {
        return img && img->sprite() ? img->sprite()->name : std::string();
    }
    // The analytics events sent to the Android hub, as "name json".
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        for (auto const& call : fake->calls_to("logThinkingDataEvent"))
            out.push_back(call.arg_text(0) + " " + call.arg_text(1));
        return out;
    }

    FakeAndroid* fake = nullptr;
    CVornel* bridge = nullptr;
    CAnalytics* analytics = nullptr;
    CSoundManager* sound = nullptr;
    std::vector<std::string> browsed;

    // The texture loader only records the icons it is asked for.
    struct IconLoader : ContentForApp {
        std::vector<std::string> loads;
        void cdnLoad(std::string const& url, engine::Handle<engine::Component>) override { loads.push_back(url); }
    } iconLoader;

private:
    engine::ScopedSeam<ContentLoader> m_iconLoader{&iconLoader};
};

} // namespace cbn_test
