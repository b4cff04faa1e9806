/*
 * Collects the ids of shown pictures in two lists and sends each list as one "show" event.
 * PutVisit files an id and moves checkInTime forward; CheckInVisit, run from update, does nothing
 * until that time is reached and then hands both lists to Report. Report leaves its list empty
 * whether or not an event went out.
 */
#include "data/NetInfo.h"

#include "data/DB.h"
#include "data/UserData.h"
#include "data/seams/CatalogueHolder.h"
#include "data/seams/RemoteConfig.h"
#include "engine/core/Seam.h"
#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Time.h"

namespace {

// Seconds between two reports of the pictures shown.
float report_interval()
{
    auto* config = engine::seam<RemoteConfig>();
    return float(config ? config->svgshow() : 60);
}

} // namespace

void NetInfo::PutVisit(int id)
{
    auto* catalogue = engine::seam<CatalogueHolder>();
    if (catalogue && catalogue->isTestMB(id))
        _mainVisitTestList.push_back(id);
    else
        _mainVisitList.push_back(id);
    // A steady flow of impressions keeps postponing the report: with the fallback of 60 seconds,
    // visits at 10 and 50 are both reported at 110, not at 70.
    checkInTime = engine::Time::time() + report_interval();
}

void NetInfo::CheckInVisit()
{
    float now = engine::Time::time();
    if (now < checkInTime)
        return;
    // Set again even when both lists are empty, so idle frames return at the time check for
    // another interval.
    checkInTime = now + report_interval();
    Report(_mainVisitList, 0);
    Report(_mainVisitTestList, 1);
}

void NetInfo::Report(std::vector<int>& list, int istest)
{
    if (list.empty())
        return;
    if (auto* config = engine::seam<RemoteConfig>(); config && config->nVLOpen() > 0) {
        std::string shown;
        for (size_t i = 0; i < list.size(); ++i)
            shown += (i ? "," : "") + std::to_string(list[i]);
        tbl_user const* user = DB::inst ? DB::inst->user.get() : nullptr;
        UserData const* state = UserData::inst.get();
        engine::analytics::PropertySet props;
        props.add("szshow", shown);
        props.add("testgroup", state ? state->sTestDate.get() : std::string());
        props.add("regtime", user ? user->regtime.get().ToString() : std::string());
        props.add("overnum", int32_t(state ? state->finishNum.get() : 0));
        props.add("istest", int32_t(istest));
        props.add("logindays", int32_t(user ? user->logindays.get() : 0));
        engine::analytics::AnalyticsClient::instance().track("show", props);
    }
    list.clear(); // also when the channel is off: impressions are never held for later
}
