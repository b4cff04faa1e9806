#pragma once
// The in-app analytics client (the second analytics channel): tracks events, sets user
// properties (overwriting or only where unset) and identifies the install. It copies what it is
// given during the call, so callers may clear their property set right after. On this system
// its records go to the analytics sink under the channel "sdk"; the project app id (setting
// "analytics_app_id") and the server (setting "analytics_server") are carried for a deployment.

#include "engine/analytics/PropertySet.h"

#include <string>
#include <string_view>

namespace engine::analytics {

class AnalyticsClient {
public:
    static constexpr char const* kDefaultAppId = "8KFboxLine3";

    static AnalyticsClient& instance();

    std::string app_id() const;
    std::string server() const;

    void track(std::string_view event, PropertySet const& properties);
    void user_set(PropertySet const& properties);
    void user_set_once(PropertySet const& properties);
    void identify(std::string_view distinct_id);

private:
    AnalyticsClient() = default;
};

} // namespace engine::analytics
