#pragma once
// One library's own answers to the lower layers' interfaces (what the shell installs), installed
// for the life of the object: a test that drives a real layer above uses them instead of fakes.
// Each answer forwards to the instance it stands for and gives its default without one.

#include "platform/PlatformForApp.h"
#include "platform/PlatformForContent.h"
#include "platform/PlatformForData.h"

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

} // namespace cbn_test
