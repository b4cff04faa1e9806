#pragma once
// The Android-side calls the player records make (the bridge CVornel and the SDK wrapper
// RMSDK::CommonUtils, platform). The bridge installs them when it comes up; until then every
// call does nothing and gives "" or 0, as without an Android side.

#include <functional>
#include <string>

struct AndroidSeam {
    // CVornel.Day2Retention(): the second-day retention attribution event.
    static inline std::function<void()> day2Retention;
    // CVornel.SchedulePush(json): the keep-alive notification parameters.
    static inline std::function<void(std::string const&)> schedulePush;
    // RMSDK::CommonUtils.GetChannelName("CHANNEL_NAME"), GetVerCode(), GetVerName().
    static inline std::function<std::string()> getChannelName;
    static inline std::function<int()> getVerCode;
    static inline std::function<std::string()> getVerName;

    static void Day2Retention()
    {
        if (day2Retention)
            day2Retention();
    }
    static void SchedulePush(std::string const& json)
    {
        if (schedulePush)
            schedulePush(json);
    }
    static std::string GetChannelName() { return getChannelName ? getChannelName() : std::string(); }
    static int GetVerCode() { return getVerCode ? getVerCode() : 0; }
    static std::string GetVerName() { return getVerName ? getVerName() : std::string(); }
    static void Reset()
    {
        day2Retention = nullptr;
        schedulePush = nullptr;
        getChannelName = nullptr;
        getVerCode = nullptr;
        getVerName = nullptr;
    }
};
