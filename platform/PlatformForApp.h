#pragma once
// The platform layer's answers to the app's helpers: the Android-side bridge (CVornel.inst) and
// the SDK wrapper. Installed by the composition root.

#include "app/seams/AndroidBridge.h"

class PlatformForApp : public AndroidBridge {
public:
    void doAppSetting() override;
    void StartWeb(std::string const& url, std::string const& name) override;
    std::string GetChannelName() override;
    void Vibrator(int64_t milliseconds) override;
};
