/*
 * Passes the player records' reports to the analytics component, and the retention milestone and
 * notification schedule to the Android bridge. Each call looks its target up again and does
 * nothing when it is absent, so the records need not know what is running. Channel and version
 * queries bypass both and ask the SDK helpers directly.
 */
#include "platform/PlatformForData.h"

#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/CommonUtils.h"

#include <nlohmann/json.hpp>

void PlatformForData::WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value)
{
    // The JSON value is converted only when there is a component to receive it.
    if (CAnalytics* analytics = CAnalytics::inst.get())
        analytics->WriteSingleAttrib(name, CAnalytics::Value(value));
}

void PlatformForData::WriteNewUser()
{
    if (CAnalytics* analytics = CAnalytics::inst.get())
        analytics->WriteNewUser();
}

void PlatformForData::isNewPlayer(bool isnew)
{
    if (CAnalytics* analytics = CAnalytics::inst.get())
        analytics->isNewPlayer(isnew);
}

void PlatformForData::OnAnalyticTestGroup(int64_t cid)
{
    if (CAnalytics* analytics = CAnalytics::inst.get())
        analytics->OnAnalyticTestGroup(cid);
}

void PlatformForData::AnalyticNetworkError(int errornum, int type2)
{
    if (CAnalytics* analytics = CAnalytics::inst.get())
        analytics->AnalyticNetworkError(errornum, type2);
}

void PlatformForData::Day2Retention()
{
    if (CVornel* bridge = CVornel::inst.get())
        bridge->Day2Retention();
}

void PlatformForData::SchedulePush(std::string const& json)
{
    if (CVornel* bridge = CVornel::inst.get())
        bridge->SchedulePush(json);
}

// These three answers need neither component, so they can be asked for before either exists.
std::string PlatformForData::GetChannelName() { return RMSDK::CommonUtils::GetChannelName("CHANNEL_NAME"); }
int PlatformForData::GetVerCode() { return RMSDK::CommonUtils::GetVerCode(); }
std::string PlatformForData::GetVerName() { return RMSDK::CommonUtils::GetVerName(); }
