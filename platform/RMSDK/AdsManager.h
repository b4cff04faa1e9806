#pragma once
// RMSDK::AdsManager: the wrapper of the Android side's advertisement aggregator. It calls the
// aggregator by name and turns the aggregator's state messages ("Callback", "GetIDCallback",
// "ImpressionCallback", addressed to its scene object) into events.
//
// The events are static, so a subscriber may come before or after the wrapper's object; they
// are cleared when the wrapper instance goes. Subscribers that are components remove their
// handlers when they go (or check a Handle in them).

#include "engine/android/Android.h"
#include "engine/core/Component.h"
#include "platform/RMSDK/Event.h"

#include <string>

namespace RMSDK {

class AdsManager : public engine::Component {
public:
    static constexpr char const* INIT_SUCCEED = "INIT_SUCCEED";
    static constexpr char const* INIT_FAIL = "INIT_FAIL";
    static constexpr char const* NEED_SHOW_GDPR = "NEED_SHOW_GDPR";
    static constexpr char const* SPLASH_REQUEST = "SPLASH_REQUEST";
    static constexpr char const* SPLASH_LOADED = "SPLASH_LOADED";
    static constexpr char const* SPLASH_FAILED = "SPLASH_FAILED";
    static constexpr char const* SPLASH_IMPRESSION = "SPLASH_IMPRESSION";
    static constexpr char const* BANNER_IM = "BANNER_IMPRESSION";
    static constexpr char const* BANNER_CLICK = "BANNER_CLICK";
    static constexpr char const* BANNER_FAILED = "BANNER_FAILED";
    static constexpr char const* INTERSTITIAL_REQUESTING = "INTERSTITIAL_REQUESTING";
    static constexpr char const* INTERSTITIAL_LOADED = "INTERSTITIAL_LOADED";
    static constexpr char const* INTERSTITIAL_FAILED = "INTERSTITIAL_FAILED";
    static constexpr char const* INTERSTITIAL_OPEN = "INTERSTITIAL_OPEN";
    static constexpr char const* INTERSTITIAL_CLOSE = "INTERSTITIAL_CLOSE";
    static constexpr char const* INTERSTITIAL_CLICK = "INTERSTITIAL_CLICK";
    static constexpr char const* REWARD_REQUESTING = "REWARD_REQUESTING";
    static constexpr char const* REWARD_LOADED = "REWARD_LOADED";
    static constexpr char const* REWARD_FAILED = "REWARD_FAILED";
    static constexpr char const* REWARD_OPEN = "REWARD_OPEN";
    static constexpr char const* REWARD_CLOSE = "REWARD_CLOSE";
    static constexpr char const* REWARD_PLAY_ERROR = "REWARD_PLAY_ERROR";
    static constexpr char const* REWARD_COMPLETE = "REWARD_COMPLETE";
    static constexpr char const* REWARD_CLICK = "REWARD_CLICK";

    static constexpr char const* kAndroidClass = "com.vornel.ads.AdsManager";

    static inline engine::Handle<AdsManager> instance;

    engine::android::AndroidObject AndroidAdsManager;
    bool isInitAdsSucceed = false;

    static inline Event<std::string const&> onGetAdvertismentID;
    static inline Event<> onInitAdsSucceed;
    static inline Event<> onInitAdsFailed;
    static inline Event<> onSplashRequest;
    static inline Event<> onSplashLoadedFailed;
    static inline Event<> onSplashLoaded;
    static inline Event<> onSplashImpression;
    static inline Event<> onBannerImpression;
    static inline Event<> onBannerLoadedFailed;
    static inline Event<> onBannerClick;
    static inline Event<> onInterstitialRequest;
    static inline Event<> onInterstitialLoaded;
    static inline Event<> onInterstitialLoadedFailed;
    static inline Event<> onInterstitialClick;
    static inline Event<> onInterstitialOpen;
    static inline Event<> onInterstitialClose;
    static inline Event<> onRewardRequest;
    static inline Event<> onRewardLoaded;
    static inline Event<> onRewardLoadFialed;
    static inline Event<> onRewardOpen;
    static inline Event<> onRewardClick;
    static inline Event<> onRewardPlayError;
    static inline Event<> onRewardInterrupt;
    static inline Event<> onRewardComplete;
    static inline Event<std::string const&> onImpressionDataCallback;

    void Init();
    void LoadSplash(bool isTop);
    void ShowSplash();
    void HideBanenr();
    bool IsAvailableRewardVideo();
    void AgreeGDPR(bool isAuthorization);

    // The aggregator's messages.
    void Callback(std::string const& message);
    void GetIDCallback(std::string const& id);
    void ImpressionCallback(std::string const& data);

    static void ClearEvents();

protected:
    void awake() override;
    void on_destroy() override;
};

} // namespace RMSDK
