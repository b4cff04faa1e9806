/*
 * Passes the loader's and the catalogue's reports to the analytics component, and their store and
 * milestone calls to the Android bridge. Both targets are looked up on each call and nothing is
 * stored here, so calls may come before a target exists or after it is gone. Such a call is
 * dropped, or answered with an empty string where a result is due. JSON values are converted with
 * CAnalytics::Value on the way to the analytics layer.
 */
#include "platform/PlatformForContent.h"

#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/CommonUtils.h"

#include "engine/analytics/AnalyticsClient.h"

#include <nlohmann/json.hpp>

namespace {

CAnalytics* analytics() { return CAnalytics::inst.get(); }

// A JSON object's members as properties.
engine::analytics::PropertySet properties_of(nlohmann::ordered_json const& object)
{
    // Anything but an object, null included, gives an empty set, so the event is still tracked but
    // without properties. Members are added in the order they have in the JSON, which ordered_json
    // preserves.
    engine::analytics::PropertySet set;
    if (object.is_object()) {
        for (auto it = object.begin(); it != object.end(); ++it)
            set.add(it.key(), CAnalytics::Value(*it));
    }
    return set;
}

} // namespace

void PlatformForContent::AppStartEvent(std::string const& name)
{
    if (CAnalytics* a = analytics())
        a->AppStartEvent(name);
}

void PlatformForContent::AppLoadErrEvent(std::string const& name)
{
    if (CAnalytics* a = analytics())
        a->AppLoadErrEvent(name);
}

void PlatformForContent::OnRollBackListIsNull()
{
    if (CAnalytics* a = analytics())
        a->OnRollBackListIsNull();
}

void PlatformForContent::OnOldPicRollBack(int id, std::string const& mbid, std::string const& mbver,
                                          std::string const& mbkinds)
{
    if (CAnalytics* a = analytics())
        a->OnOldPicRollBack(id, mbid, mbver, mbkinds);
}

void PlatformForContent::OnAnalyticPicComplete(int idx, int time, std::string const& mbver,
                                               std::string const& mbkinds, std::string const& mbid,
                                               std::string const& page, int tip, bool isjx, int ad, int isfirst,
                                               std::string const& update_type, std::string const& update_data)
{
    if (CAnalytics* a = analytics())
        a->OnAnalyticPicComplete(idx, time, mbver, mbkinds, mbid, page, tip, isjx, ad, isfirst, update_type,
                                 update_data);
}

// The event goes to the client directly and not through the component, whose presence serves only
// as the switch.
void PlatformForContent::Track(std::string const& event, nlohmann::ordered_json const& properties)
{
    // Only while the analytics layer is up, as every other report.
    if (analytics())
        engine::analytics::AnalyticsClient::instance().track(event, properties_of(properties));
}

void PlatformForContent::WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value)
{
    if (CAnalytics* a = analytics())
        a->WriteSingleAttrib(name, CAnalytics::Value(value));
}

std::string PlatformForContent::checkStore(std::string const& shops)
{
    CVornel* bridge = CVornel::inst.get();
    return bridge ? bridge->checkStore(shops) : std::string();
}

void PlatformForContent::firstOverMb()
{
    if (CVornel* bridge = CVornel::inst.get())
        bridge->firstOverMb();
}

// Asks the SDK helper without the bridge, so the name does not depend on a live CVornel and skips
// its cache.
std::string PlatformForContent::GetChannelName() { return RMSDK::CommonUtils::GetChannelName("CHANNEL_NAME"); }
