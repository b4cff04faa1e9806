#pragma once
// The Android-side calls the player records make (the bridge CVornel.inst and the SDK wrapper
// RMSDK::CommonUtils, platform/). Without the bridge object its calls do nothing.

#include <string>

class AndroidCalls {
public:
    static constexpr char const* seam_name = "AndroidCalls";
    virtual ~AndroidCalls() = default;

    // CVornel.Day2Retention(): the second-day retention attribution event.
    virtual void Day2Retention() = 0;
    // CVornel.SchedulePush(json): the keep-alive notification parameters.
    virtual void SchedulePush(std::string const& json) = 0;
    // RMSDK::CommonUtils.GetChannelName("CHANNEL_NAME"), GetVerCode(), GetVerName().
    virtual std::string GetChannelName() = 0;
    virtual int GetVerCode() = 0;
    virtual std::string GetVerName() = 0;
};
