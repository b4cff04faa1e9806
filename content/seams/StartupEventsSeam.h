#pragma once
// The analytics events of start-up and of the catalogue (CAnalytics, platform). The analytics
// layer installs them when it comes up; until then the calls do nothing, as analytics never
// fails its callers.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

struct StartupEventsSeam {
    // CAnalytics.AppStartEvent(name) and CAnalytics.AppLoadErrEvent(name).
    static inline std::function<void(std::string const&)> appStartEvent;
    static inline std::function<void(std::string const&)> appLoadErrEvent;
    // CAnalytics.OnRollBackListIsNull() and OnOldPicRollBack(id, mbid, mbver, mbkinds).
    static inline std::function<void()> onRollBackListIsNull;
    static inline std::function<void(int, std::string const&, std::string const&, std::string const&)> onOldPicRollBack;
    // CAnalytics.OnAnalyticPicComplete with its twelve values, in order, as one array.
    static inline std::function<void(nlohmann::ordered_json const&)> onAnalyticPicComplete;
    // The analytics SDK client's track(event, properties).
    static inline std::function<void(std::string const&, nlohmann::ordered_json const&)> track;

    static void AppStartEvent(std::string const& name)
    {
        if (appStartEvent)
            appStartEvent(name);
    }
    static void AppLoadErrEvent(std::string const& name)
    {
        if (appLoadErrEvent)
            appLoadErrEvent(name);
    }
    static void OnRollBackListIsNull()
    {
        if (onRollBackListIsNull)
            onRollBackListIsNull();
    }
    static void OnOldPicRollBack(int id, std::string const& mbid, std::string const& mbver, std::string const& mbkinds)
    {
        if (onOldPicRollBack)
            onOldPicRollBack(id, mbid, mbver, mbkinds);
    }
    static void OnAnalyticPicComplete(nlohmann::ordered_json const& values)
    {
        if (onAnalyticPicComplete)
            onAnalyticPicComplete(values);
    }
    static void Track(std::string const& event, nlohmann::ordered_json const& properties)
    {
        if (track)
            track(event, properties);
    }
    static void Reset()
    {
        appStartEvent = nullptr;
        appLoadErrEvent = nullptr;
        onRollBackListIsNull = nullptr;
        onOldPicRollBack = nullptr;
        onAnalyticPicComplete = nullptr;
        track = nullptr;
    }
};
