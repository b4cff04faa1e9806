#pragma once
// SplashADSample: the launch script. It starts the advertisement aggregator, shows a loading
// tip, loads the main scene in the background and, except on the first run after install, shows
// a splash advertisement. When the splash phase is over (the splash was shown or failed, 5 s
// passed without one, or the user skipped) and start-up has made the player object or failed,
// it hands over: it removes its object and reports the launch scene closed.
//
// A splash that loads and then never reports ends the phase 15 s after the start. The handlers
// it gives the advertisement wrapper are removed when it goes, so none calls into it after.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/RMSDK/Event.h"
#include "platform/SceneLoader.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SplashADSample : public engine::Component {
public:
    // The start-up had to fall back after a failed load (the root object's haveRelink), as the
    // first-screen analytics report it.
    static inline bool haveRelink = false;

    static constexpr float kSplashTime = 5.0f;
    static constexpr float kSafetyTime = 15.0f;

    std::shared_ptr<SceneLoader::AsyncOperation> async;
    engine::Handle<engine::GameObject> splashAD;
    engine::Handle<engine::ui::Button> skipBtn;
    engine::Handle<engine::ui::RectTransform> tipsRect;
    engine::Handle<engine::ui::Text> tipsTxt;
    std::string nextSceneName;
    bool loadover = false;
    bool isLoadAd = false;
    std::vector<std::string> szTips = {"大部分广告几秒后是可以跳过的喔", "偶尔也可以用画笔道具偷偷懒啦",
                                       "试着将自己的大作保存下来吧", "一键分享将画作分享给朋友们吧"};
    bool openSplashAd = true;

    void OnClickSkipBtn() { loadover = true; }
    void OnClickGDPRBtn(bool status);

    // The launch scene: the bridge and the advertisement wrapper on "AdsManager", the sound
    // manager, and the launch script with its tip panel on a canvas of its own.
    static SplashADSample* BuildLaunchScene(std::string const& nextSceneName = SceneLoader::kMainScene);

protected:
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    void ShowTip();
    void RequestSplash();
    void OnTimer5();
    void OnTimer15();
    void Subscribe(RMSDK::Event<>& event, void (SplashADSample::*handler)());

    std::vector<std::pair<RMSDK::Event<>*, RMSDK::Event<>::Id>> m_handlers;
    bool m_handedOver = false;
};
