/*
 * Turns tracking, property and identify calls into records for AnalyticsSink, all under one
 * channel. User-property records leave the name empty, while an identify record puts the id there
 * and has null properties. The two settings are read afresh at each query and do not enter the
 * records.
 */
#include "engine/analytics/AnalyticsClient.h"

#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/Settings.h"

namespace engine::analytics {

namespace {
constexpr std::string_view kChannel = "sdk";
}

AnalyticsClient& AnalyticsClient::instance()
{
    static AnalyticsClient s_instance;
    return s_instance;
}

std::string AnalyticsClient::app_id() const
{
    return Settings::instance().get_string("analytics_app_id", kDefaultAppId);
}

std::string AnalyticsClient::server() const { return Settings::instance().get_string("analytics_server", ""); }

void AnalyticsClient::track(std::string_view event, PropertySet const& properties)
{
    if (event.empty())
        return;
    AnalyticsSink::write(kChannel, RecordType::Track, event, properties.to_json());
}

void AnalyticsClient::user_set(PropertySet const& properties)
{
    AnalyticsSink::write(kChannel, RecordType::UserSet, "", properties.to_json());
}

// Whether a property is already set is not checked here; only the record type carries that
// condition.
void AnalyticsClient::user_set_once(PropertySet const& properties)
{
    AnalyticsSink::write(kChannel, RecordType::UserSetOnce, "", properties.to_json());
}

void AnalyticsClient::identify(std::string_view distinct_id)
{
    AnalyticsSink::write(kChannel, RecordType::Identify, distinct_id, std::nullopt);
}

} // namespace engine::analytics
