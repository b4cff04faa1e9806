/*
 * Forwards events and user properties to an Android-side analytics object by method name. Calls
 * fetch that hub through AnalyitcsInstance, which caches it, so asking for it twice in one method
 * is cheap.
 */
#include "platform/RMSDK/Analytics.h"

#include "platform/RMSDK/AndroidManager.h"

#include <nlohmann/json.hpp>

namespace RMSDK {

engine::android::AndroidObject const& Analytics::AnalyitcsInstance()
{
    static AndroidHandleCache s_hub;
    // The class's static "instance" is called once per installed Android side; a null result is
    // cached too, so a hub that was missing at first use is not asked for again until the side
    // changes.
    return s_hub.get([] {
        return engine::android::AndroidObject(
            engine::android::AndroidClass(kAndroidClass).call_static<engine::android::AndroidRef>("instance"));
    });
}

void Analytics::LogAdjustEvent(std::string const& eventToken)
{
    if (eventToken.empty() || AnalyitcsInstance().is_null())
        return;
    AnalyitcsInstance().call("logAdjustEvent", eventToken);
}

void Analytics::LogReYunEvent(std::string const& eventToken)
{
    if (eventToken.empty() || AnalyitcsInstance().is_null())
        return;
    AnalyitcsInstance().call("setTrackingEvent", eventToken);
}

void Analytics::SetThinkTrackEvent(std::string const& eventName, std::string const& json)
{
    if (eventName.empty() || AnalyitcsInstance().is_null())
        return;
    AnalyitcsInstance().call("logThinkingDataEvent", eventName, json);
}

void Analytics::SetThinkUser(std::optional<std::string> const& json)
{
    // Just an absent value is dropped; an empty string is still sent.
    if (!json || AnalyitcsInstance().is_null())
        return;
    AnalyitcsInstance().call("setThinkingDataUserProperty", *json);
}

void Analytics::SetThinkUser(nlohmann::ordered_json const& dict)
{
    if (dict.is_null() || AnalyitcsInstance().is_null())
        return;
    // Indent -1 gives compact JSON on one line, and replace puts U+FFFD in place of invalid UTF-8,
    // where the default handler would throw.
    AnalyitcsInstance().call("setThinkingDataUserProperty",
                             dict.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Analytics::SetThinkUserOnce(std::optional<std::string> const& json)
{
    if (!json || AnalyitcsInstance().is_null())
        return;
    AnalyitcsInstance().call("setThinkingDataUserOnce", *json);
}

std::string Analytics::getThinkDataDistinctId()
{
    if (AnalyitcsInstance().is_null())
        return "";
    return AnalyitcsInstance().call<std::string>("getThinkingDataDistinctId");
}

} // namespace RMSDK
