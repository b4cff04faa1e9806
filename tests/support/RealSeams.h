#pragma once
// The app's own answers to the interfaces app/, data/ and content/ own (what InstallSeams
// installs), grouped by the library that answers, each installed for the life of the object:
// tests that drive a real layer above use its group instead of fakes. Each answer forwards to
// the instance it stands for and gives its default without one.

#include "content/ContentForApp.h"
#include "content/ContentForData.h"
#include "data/DataForApp.h"
#include "painting/PaintingForApp.h"
#include "painting/PaintingForData.h"
#include "platform/PlatformForApp.h"
#include "platform/PlatformForContent.h"
#include "platform/PlatformForData.h"
#include "rewards/RewardsForContent.h"
#include "rewards/RewardsForData.h"
#include "screens/ScreensForApp.h"
#include "screens/ScreensForContent.h"
#include "screens/ScreensForData.h"

#include "engine/core/Seam.h"

namespace cbn_test {

// The bridge, the SDK wrapper and the analytics layer.
struct PlatformAnswers {
    PlatformForApp forApp;
    PlatformForData forData;
    PlatformForContent forContent;

private:
    engine::ScopedSeam<AndroidBridge> m_bridge{&forApp};
    engine::ScopedSeam<UserAnalytics> m_analytics{&forData};
    engine::ScopedSeam<AndroidCalls> m_android{&forData};
    engine::ScopedSeam<StartupEvents> m_events{&forContent};
    engine::ScopedSeam<StoreBridge> m_store{&forContent};
};

// The user-interface root.
struct ScreensAnswers {
    ScreensForApp forApp;
    ScreensForData forData;
    ScreensForContent forContent;

private:
    engine::ScopedSeam<WindowRegister> m_windows{&forApp};
    engine::ScopedSeam<LoginScreens> m_login{&forData};
    engine::ScopedSeam<StartupScreens> m_startup{&forContent};
};

// The painting engine and its screen.
struct PaintingAnswers {
    PaintingForApp forApp;
    PaintingForData forData;

private:
    engine::ScopedSeam<PaintingState> m_state{&forApp};
    engine::ScopedSeam<OpenPicture> m_picture{&forData};
};

// The loaders and the catalogue holder.
struct ContentAnswers {
    ContentForApp forApp;
    ContentForData forData;

private:
    engine::ScopedSeam<ContentLoader> m_loader{&forApp};
    engine::ScopedSeam<RemoteConfig> m_config{&forData};
    engine::ScopedSeam<CatalogueHolder> m_catalogue{&forData};
};

// The user state.
struct DataAnswers {
    DataForApp forApp;

private:
    engine::ScopedSeam<VibrateSetting> m_vibrate{&forApp};
    engine::ScopedSeam<OnlyOnceState> m_onlyOnce{&forApp};
};

// The item layer, the achievements and the welfare calendar.
struct RewardsAnswers {
    RewardsForData forData;
    RewardsForContent forContent;

private:
    engine::ScopedSeam<ItemGrants> m_items{&forData};
    engine::ScopedSeam<CatalogueRewards> m_catalogue{&forContent};
};

struct RealSeams {
    PlatformAnswers platform;
    ScreensAnswers screens;
    PaintingAnswers painting;
    ContentAnswers content;
    DataAnswers data;
    RewardsAnswers rewards;
};

} // namespace cbn_test
