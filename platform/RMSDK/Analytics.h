#pragma once
// RMSDK::Analytics: the Android side's analytics hub (events and user properties) and its two
// attribution services. Calls without a hub, or with an empty name, are dropped.

#include "engine/android/Android.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace RMSDK {

class Analytics {
public:
    Analytics() = delete;

    static constexpr char const* kAndroidClass = "com.vornel.analytics.Analytics";

    // Taken when first used; the null object without the hub.
    static engine::android::AndroidObject const& AnalyitcsInstance();

    static void LogAdjustEvent(std::string const& eventToken);
    static void LogReYunEvent(std::string const& eventToken);
    static void SetThinkTrackEvent(std::string const& eventName, std::string const& json);
    static void SetThinkUser(std::optional<std::string> const& json);
    static void SetThinkUser(std::string const& json) { SetThinkUser(std::optional<std::string>(json)); }
    static void SetThinkUser(nlohmann::ordered_json const& dict);
    static void SetThinkUserOnce(std::optional<std::string> const& json);
    static void SetThinkUserOnce(std::string const& json) { SetThinkUserOnce(std::optional<std::string>(json)); }
    static std::string getThinkDataDistinctId();
};

} // namespace RMSDK
