#pragma once
// What the app's helpers ask of the Android side (the bridge CVornel.inst and the SDK wrapper
// RMSDK::CommonUtils, platform/). Without the bridge object a call does nothing and the channel
// name is "".

#include <cstdint>
#include <string>

class AndroidBridge {
public:
    static constexpr char const* seam_name = "AndroidBridge";
    virtual ~AndroidBridge() = default;

    // CVornel.doAppSetting(): the app's system settings page.
    virtual void doAppSetting() = 0;
    // CVornel.StartWeb(url, name): a page in the web view.
    virtual void StartWeb(std::string const& url, std::string const& name) = 0;
    // CVornel.GetChannelName(): the store channel.
    virtual std::string GetChannelName() = 0;
    // RMSDK::CommonUtils.Vibrator(milliseconds).
    virtual void Vibrator(int64_t milliseconds) = 0;
};
