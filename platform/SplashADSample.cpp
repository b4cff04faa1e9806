/*
 * Builds the launch scene and runs it until the main scene can take over. start() queues the next
 * scene, shows a tip and starts the splash request and its timers; the timers, the advertisement
 * events and the skip button end the phase by setting loadover. update() polls that flag together
 * with the state of the start-up and hands over once. Callbacks hold a Handle to the script, not a
 * pointer, because they can outlive it.
 */
#include "platform/SplashADSample.h"

#include "app/CFunc.h"
#include "app/CSoundManager.h"
#include "app/Fun.h"
#include "app/TimerSchedule.h"
#include "app/UILook.h"
#include "content/XMLRoot.h"
#include "data/NetLiving.h"
#include "engine/android/Android.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/AdsManager.h"

namespace ui = engine::ui;

// [SECTION] The launch scene

SplashADSample* SplashADSample::BuildLaunchScene(std::string const& nextSceneName)
{
    auto* ads = engine::GameObject::create(CVornel::kObjectName);
    ads->add_component<RMSDK::AdsManager>();
    ads->add_component<CVornel>();

    auto* sound = engine::GameObject::create("SoundManager");
    sound->add_component<CSoundManager>()->UseDefaultMixers();

    auto* canvas = engine::GameObject::create<ui::RectTransform>("SplashADSample");
    canvas->add_component<ui::CanvasScaler>()->set_reference_resolution({1080, 1920});
    canvas->add_component<ui::Canvas>()->set_sorting_order(100);
    canvas->set_layer(5);
    auto* script = canvas->add_component<SplashADSample>();
    script->nextSceneName = nextSceneName;

    // The loading page: white, with the tip in a rounded strip near the bottom.
    ui::ui_stretch("Page", canvas)->add_component<ui::Image>()->set_color(UILook::Page());
    auto* tip = ui::ui_rounded("Tips", canvas, {{600, 96}, {0, 260}, {0.5f, 0}}, UILook::Soft(), 48);
    script->tipsRect = tip->game_object()->transform_as<ui::RectTransform>();
    auto* text = ui::ui_text("Text", tip->game_object(), {{600, 96}}, "", UILook::kBody, UILook::TextDark());
    text->game_object()->transform_as<ui::RectTransform>()->stretch_to_parent();
    script->tipsTxt = text;

    // The touch area is 200 wide and the face drawn on it 180; the face takes no raycasts, so taps
    // reach the area and its button.
    auto* skip = ui::ui_rect("Skip", canvas, {{200, UILook::kTouch}, {-40, -80}, {1, 1}, {1, 1}});
    skip->add_component<ui::RaycastArea>();
    ui::ui_rounded("Face", skip, {{180, 80}}, UILook::Backdrop(0.25f), 40)->set_raycast_target(false);
    ui::ui_text("Text", skip, {{180, 80}}, "跳过", UILook::kBody, engine::Color::white());
    auto* button = skip->add_component<ui::Button>();
    engine::Handle<SplashADSample> handle(script);
    button->on_click().add_listener([handle] {
        if (handle)
            handle->OnClickSkipBtn();
    });
    script->skipBtn = button;
    return script;
}

// [SECTION] Start

void SplashADSample::start()
{
    if (nextSceneName.empty()) {
        Fun::LogError("请设置下一个要显示的场景名称");
        return;
    }
    // An absent key marks the first run: the splash is turned off for this run, and the key is
    // written so that later runs get it.
    if (CFunc::PPGetString("isFirstInstall").empty()) {
        openSplashAd = false;
        CFunc::PPSetString("isFirstInstall", "1");
    }
    auto* ads = RMSDK::AdsManager::instance.get();
    if (ads)
        ads->Init();
    // Queued before the splash is decided, so the next scene is built while the splash phase runs.
    async = SceneLoader::LoadSceneAsync(nextSceneName);
    ShowTip();

    if (!openSplashAd) {
        loadover = true;
    } else {
        TimerSchedule::Schedule(this, kSplashTime, [self = engine::Handle<SplashADSample>(this)] {
            if (self)
                self->OnTimer5();
        });
        TimerSchedule::Schedule(this, kSafetyTime, [self = engine::Handle<SplashADSample>(this)] {
            if (self)
                self->OnTimer15();
        });
        // Offline nothing is requested and isLoadAd stays false, so OnTimer5 ends the phase at 5
        // s.
        if (!engine::android::Android::network_reachable())
            return;
        if (ads && ads->isInitAdsSucceed) {
            Fun::LogError("广告已初始化完成，直接初始化广告");
            RequestSplash();
        } else {
            // The aggregator is still starting, so the request waits for its event.
            auto id = RMSDK::AdsManager::onInitAdsSucceed.add([self = engine::Handle<SplashADSample>(this)] {
                Fun::LogError("监听广告初始化完成，直接初始化广告");
                if (self)
                    self->RequestSplash();
            });
            m_handlers.emplace_back(&RMSDK::AdsManager::onInitAdsSucceed, id);
        }
    }
    // The splash request itself needs nothing.
    auto loaded = RMSDK::AdsManager::onSplashLoaded.add([self = engine::Handle<SplashADSample>(this)] {
        if (auto* ads = RMSDK::AdsManager::instance.get())
            ads->ShowSplash();
        if (self)
            self->isLoadAd = true;
    });
    m_handlers.emplace_back(&RMSDK::AdsManager::onSplashLoaded, loaded);
    Subscribe(RMSDK::AdsManager::onSplashLoadedFailed, &SplashADSample::OnClickSkipBtn);
    Subscribe(RMSDK::AdsManager::onSplashImpression, &SplashADSample::OnClickSkipBtn);
}

void SplashADSample::Subscribe(RMSDK::Event<>& event, void (SplashADSample::*handler)())
{
    // Raising an event runs a copy of its handler list, so a handler removed during the raise can
    // still be called; the handle check covers that case.
    auto id = event.add([self = engine::Handle<SplashADSample>(this), handler] {
        if (self)
            (self.get()->*handler)();
    });
    m_handlers.emplace_back(&event, id);
}

void SplashADSample::ShowTip()
{
    auto* text = tipsTxt.get();
    if (!text || szTips.empty())
        return;
    int index = CFunc::myRandom(0, int(szTips.size()));
    text->set_text(CFunc::ObjToStr(szTips[size_t(index)]));
    if (auto* rect = tipsRect.get()) {
        rect->game_object()->set_active(true);
        // The strip follows the text: a tip 400 wide gives 400 + 84 + 48 = 532.
        rect->set_size_with_current_anchors(ui::Axis::Horizontal, text->preferred_width() + 84 + 48);
    }
}

void SplashADSample::RequestSplash()
{
    if (auto* bridge = CVornel::inst.get())
        bridge->LoadSplash();
}

void SplashADSample::OnClickGDPRBtn(bool status)
{
    if (auto* ads = RMSDK::AdsManager::instance.get()) {
        ads->AgreeGDPR(status);
        ads->Init();
    }
}

// [SECTION] Timers

void SplashADSample::OnTimer5()
{
    // Cancel comes before the new Schedule so that it cannot take the new timer with it. The new
    // delay is 15 - 5 = 10 s, which keeps the end at 15 s from the start.
    TimerSchedule::Cancel();
    if (!isLoadAd) {
        Fun::Log("auto in scence 5");
        loadover = true;
        return;
    }
    // A splash is up and has not reported: the safety time still ends the phase.
    TimerSchedule::Schedule(this, kSafetyTime - kSplashTime, [self = engine::Handle<SplashADSample>(this)] {
        if (self)
            self->OnTimer15();
    });
}

void SplashADSample::OnTimer15()
{
    Fun::Log("auto in scence 15");
    TimerSchedule::Cancel();
    loadover = true;
}

// [SECTION] Hand-over

void SplashADSample::update()
{
    if (m_handedOver || !loadover)
        return;
    XMLRoot* loader = XMLRoot::inst.get();
    // Without a loader nothing counts as failed, and the hand-over waits for NetLiving::inst.
    bool failed = loader && loader->loaderror;
    if (!NetLiving::inst && !failed)
        return;
    if (failed)
        haveRelink = true;
    // Set before the destroy call, so a further update before the object is gone does nothing.
    m_handedOver = true;
    Fun::Log("Scene been Finished !");
    // Gives up this reference alone; the queued builder does not depend on it.
    async.reset();
    engine::destroy(game_object());
    if (CAnalytics* analytic = CAnalytics::inst.get())
        analytic->StartSceneClose();
}

void SplashADSample::on_destroy()
{
    // The events outlive this object, and m_handlers holds their addresses with the ids needed to
    // remove each handler.
    for (auto [event, id] : m_handlers)
        event->remove(id);
    m_handlers.clear();
}
