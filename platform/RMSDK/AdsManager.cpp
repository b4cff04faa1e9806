/*
 * Drives the Java advertisement object by method name and turns the text messages it sends back
 * into static events. On waking, the component fetches the Java object and registers its message
 * handlers; Init then starts the aggregator with the current activity. Answers come later as
 * messages, not as return values, except for the reward-video query. Callback maps each known text
 * to one event, while the advertisement id and the impression data have events that carry a
 * string. When the registered instance goes, all subscriptions go with it.
 */
#include "platform/RMSDK/AdsManager.h"

#include "app/Fun.h"
#include "platform/RMSDK/AndroidManager.h"

#include <string_view>

namespace RMSDK {

void AdsManager::awake()
{
    if (!instance)
        instance = this;
    // Survives scene loads: nothing here unloads a scene, so the object simply stays.
    AndroidAdsManager =
        engine::android::AndroidClass(kAndroidClass).call_static<engine::android::AndroidRef>("instance");
    register_message("Callback", [this](std::string const& m) { Callback(m); });
    register_message("GetIDCallback", [this](std::string const& id) { GetIDCallback(id); });
    register_message("ImpressionCallback", [this](std::string const& d) { ImpressionCallback(d); });
}

void AdsManager::on_destroy()
{
    // The events are shared by all instances, so only the registered one may clear them; a
    // duplicate that goes leaves the subscribers in place.
    if (instance.get() == this) {
        instance.reset();
        ClearEvents();
    }
}

void AdsManager::ClearEvents()
{
    // Two loops, because a braced list of pointers must have a single type and these two events
    // carry a string. An event added to the class has to be added to one of the lists too, or its
    // handlers outlive the wrapper.
    for (auto* e : {&onGetAdvertismentID, &onImpressionDataCallback})
        e->clear();
    for (auto* e : {&onInitAdsSucceed,    &onInitAdsFailed,       &onSplashRequest,      &onSplashLoadedFailed,
                    &onSplashLoaded,      &onSplashImpression,    &onBannerImpression,   &onBannerLoadedFailed,
                    &onBannerClick,       &onInterstitialRequest, &onInterstitialLoaded, &onInterstitialLoadedFailed,
                    &onInterstitialClick, &onInterstitialOpen,    &onInterstitialClose,  &onRewardRequest,
                    &onRewardLoaded,      &onRewardLoadFialed,    &onRewardOpen,         &onRewardClick,
                    &onRewardPlayError,   &onRewardInterrupt,     &onRewardComplete})
        e->clear();
}

void AdsManager::Init()
{
    Fun::Log("初始化广告");
    // Without the Java object neither initialisation event is raised from here; the log line is
    // the only sign.
    if (AndroidAdsManager.is_null()) {
        Fun::LogError("聚合初始化异常");
        return;
    }
    AndroidAdsManager.call("initAds", AndroidManager::currentlyActivity());
}

void AdsManager::LoadSplash(bool isTop)
{
    AndroidAdsManager.call("loadSplash", AndroidManager::currentlyActivity(), isTop);
}

void AdsManager::ShowSplash() { AndroidAdsManager.call("showSplash", AndroidManager::currentlyActivity()); }

void AdsManager::HideBanenr() { AndroidAdsManager.call("hideBanner"); }

bool AdsManager::IsAvailableRewardVideo()
{
    return AndroidAdsManager.call<bool>("hasRewardVideo", AndroidManager::currentlyActivity());
}

void AdsManager::AgreeGDPR(bool isAuthorization) { AndroidAdsManager.call("agreeGDPR", isAuthorization); }

void AdsManager::Callback(std::string const& message)
{
    struct State {
        std::string_view text;
        Event<>* event;
    };
    // The two initialisation results are handled apart from the table because they also set the
    // flag. It is set before the event is raised, so a handler already reads the new value.
    if (message == INIT_SUCCEED) {
        isInitAdsSucceed = true;
        onInitAdsSucceed();
        return;
    }
    if (message == INIT_FAIL) {
        isInitAdsSucceed = false;
        onInitAdsFailed();
        return;
    }
    // Text and event names do not always agree: "REWARD_CLOSE" raises onRewardInterrupt, and
    // "REWARD_COMPLETE" raises onRewardComplete.
    State const states[] = {
        {SPLASH_REQUEST, &onSplashRequest},
        {SPLASH_LOADED, &onSplashLoaded},
        {SPLASH_FAILED, &onSplashLoadedFailed},
        {SPLASH_IMPRESSION, &onSplashImpression},
        {BANNER_IM, &onBannerImpression},
        {BANNER_FAILED, &onBannerLoadedFailed},
        {BANNER_CLICK, &onBannerClick},
        {INTERSTITIAL_REQUESTING, &onInterstitialRequest},
        {INTERSTITIAL_LOADED, &onInterstitialLoaded},
        {INTERSTITIAL_FAILED, &onInterstitialLoadedFailed},
        {INTERSTITIAL_CLICK, &onInterstitialClick},
        {INTERSTITIAL_OPEN, &onInterstitialOpen},
        {INTERSTITIAL_CLOSE, &onInterstitialClose},
        {REWARD_REQUESTING, &onRewardRequest},
        {REWARD_LOADED, &onRewardLoaded},
        {REWARD_FAILED, &onRewardLoadFialed},
        {REWARD_OPEN, &onRewardOpen},
        {REWARD_CLICK, &onRewardClick},
        {REWARD_PLAY_ERROR, &onRewardPlayError},
        {REWARD_CLOSE, &onRewardInterrupt},
        {REWARD_COMPLETE, &onRewardComplete},
    };
    for (auto const& s : states) {
        // The whole text must match, including case. The return after the call means one message
        // raises at most one event.
        if (message == s.text) {
            (*s.event)();
            return;
        }
    }
    // Anything else, "NEED_SHOW_GDPR" included, does nothing.
}

void AdsManager::GetIDCallback(std::string const& id) { onGetAdvertismentID(id); }

void AdsManager::ImpressionCallback(std::string const& data)
{
    Fun::Log("用户级别的数据返回" + data);
    // The data is handed on as received; parsing it is left to the subscribers.
    onImpressionDataCallback(data);
}

} // namespace RMSDK
