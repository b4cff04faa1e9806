// CAnalytics: the core writes and the shared properties. The events are in
// CAnalyticsEvents.cpp, the user properties in CAnalyticsUser.cpp.

#include "platform/CAnalytics.h"

#include "app/CFunc.h"
#include "content/seams/StartupEventsSeam.h"
#include "data/seams/AnalyticsSeam.h"
#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Time.h"
#include "platform/RMSDK/Analytics.h"
#include "platform/detail/PlayerState.h"

#include <charconv>

using engine::analytics::PropertySet;
using namespace platform_detail;

namespace {

// A JSON object's members as properties, for the callers that build their sets as JSON.
PropertySet properties_of(nlohmann::ordered_json const& object)
{
    PropertySet set;
    if (object.is_object()) {
        for (auto it = object.begin(); it != object.end(); ++it)
            set.add(it.key(), CAnalytics::Value(*it));
    }
    return set;
}

CAnalytics::Text text_of(nlohmann::ordered_json const& value)
{
    return value.is_null() ? std::nullopt : CAnalytics::Text(CFunc::ObjToStr(value));
}

int int_of(nlohmann::ordered_json const& value)
{
    return value.is_boolean() ? int(value.get<bool>()) : CFunc::ObjToInt32(value);
}

} // namespace

void CAnalytics::InitAnalytic()
{
    vlDataDict.clear();
    // The layers below report through these while the layer lives.
    engine::Handle<CAnalytics> self(this);
    AnalyticsSeam::writeSingleAttrib = [self](std::string const& key, nlohmann::ordered_json const& value) {
        if (self)
            self->WriteSingleAttrib(key, Value(value));
    };
    AnalyticsSeam::writeNewUser = [self] {
        if (self)
            self->WriteNewUser();
    };
    AnalyticsSeam::isNewPlayer = [self](bool isnew) {
        if (self)
            self->isNewPlayer(isnew);
    };
    AnalyticsSeam::onAnalyticTestGroup = [self](int64_t cid) {
        if (self)
            self->OnAnalyticTestGroup(cid);
    };
    AnalyticsSeam::analyticNetworkError = [self](int num, int type) {
        if (self)
            self->AnalyticNetworkError(num, type);
    };
    StartupEventsSeam::appStartEvent = [self](std::string const& name) {
        if (self)
            self->AppStartEvent(name);
    };
    StartupEventsSeam::appLoadErrEvent = [self](std::string const& name) {
        if (self)
            self->AppLoadErrEvent(name);
    };
    StartupEventsSeam::onRollBackListIsNull = [self] {
        if (self)
            self->OnRollBackListIsNull();
    };
    StartupEventsSeam::onOldPicRollBack = [self](int id, std::string const& mbid, std::string const& mbver,
                                                 std::string const& mbkinds) {
        if (self)
            self->OnOldPicRollBack(id, mbid, mbver, mbkinds);
    };
    // (idx, time, mbver, mbkinds, mbid, page, tip, isjx, ad, isfirst, update_type, update_data)
    StartupEventsSeam::onAnalyticPicComplete = [self](nlohmann::ordered_json const& v) {
        if (!self || !v.is_array() || v.size() != 12)
            return;
        self->OnAnalyticPicComplete(int_of(v[0]), int_of(v[1]), text_of(v[2]), text_of(v[3]), text_of(v[4]),
                                    text_of(v[5]), int_of(v[6]), int_of(v[7]) != 0, int_of(v[8]), int_of(v[9]),
                                    text_of(v[10]), text_of(v[11]));
    };
    StartupEventsSeam::track = [](std::string const& event, nlohmann::ordered_json const& props) {
        engine::analytics::AnalyticsClient::instance().track(event, properties_of(props));
    };
}

void CAnalytics::awake() { inst = this; }

void CAnalytics::on_destroy()
{
    AnalyticsSeam::Reset();
    StartupEventsSeam::Reset();
}

void CAnalytics::WriteAnalytic(std::string const& analyticType, PropertySet& dict)
{
    std::string json = dict.to_json();
    dict.clear();
    RMSDK::Analytics::SetThinkTrackEvent(analyticType, json);
}

void CAnalytics::WriteUser(PropertySet& dict)
{
    std::string json = dict.to_json();
    dict.clear();
    RMSDK::Analytics::SetThinkUser(json);
}

void CAnalytics::WriteUserOnce(PropertySet& dict)
{
    std::string json = dict.to_json();
    dict.clear();
    RMSDK::Analytics::SetThinkUserOnce(json);
}

void CAnalytics::WriteSingleAttrib(std::string const& key, Value _data)
{
    vlDataDict.clear();
    vlDataDict.add(key, std::move(_data));
    WriteUser(vlDataDict);
}

void CAnalytics::JsonAnalytic(std::string const& key, std::optional<nlohmann::ordered_json> const& jo)
{
    vlDataDict.clear();
    AddUser();
    if (jo && jo->is_object()) {
        for (auto it = jo->begin(); it != jo->end(); ++it)
            vlDataDict.add(it.key(), Value(*it));
    }
    WriteAnalytic(key, vlDataDict);
}

// The shared properties, read at the moment of the call.

void CAnalytics::AddCid()
{
    tbl_user* u = user();
    vlDataDict.add("cid", u ? u->cid.get() : int64_t(0));
}

void CAnalytics::AddUser()
{
    AddCid();
    tbl_user* u = user();
    vlDataDict.add("uid", u ? Text(u->uid) : std::nullopt);
}

void CAnalytics::AddTestGroup()
{
    UserData* s = state();
    vlDataDict.add("testgroup", s ? Text(s->sTestDate.get()) : std::nullopt);
}

void CAnalytics::AddRegTime()
{
    tbl_user* u = user();
    vlDataDict.add("regtime", u ? date_text(u->regtime) : std::nullopt);
}

void CAnalytics::AddOverNum()
{
    UserData* s = state();
    vlDataDict.add("overnum", s ? s->finishNum.get() : 0);
}

void CAnalytics::AddIsTest(int idx)
{
    XMLRoot* x = loader();
    vlDataDict.add("istest", x && x->isTestMB(idx) ? 1 : 0);
}

int CAnalytics::SecondsSinceStart() { return int(engine::Time::realtime_since_startup()); }

bool CAnalytics::ReadComicKey(std::string const& key, int& chapter, int& place)
{
    auto second = key.find('-');
    auto third = second == std::string::npos ? std::string::npos : key.find('-', second + 1);
    if (third == std::string::npos || key.find('-', third + 1) != std::string::npos)
        return false;
    auto number = [](std::string_view text, int& out) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    };
    std::string_view k(key);
    int c = 0, p = 0;
    if (!number(k.substr(second + 1, third - second - 1), c) || !number(k.substr(third + 1), p))
        return false;
    chapter = c;
    place = p;
    return true;
}
