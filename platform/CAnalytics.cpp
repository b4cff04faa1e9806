// CAnalytics: the core writes and the shared properties. The events are in
// CAnalyticsEvents.cpp, the user properties in CAnalyticsUser.cpp.

#include "platform/CAnalytics.h"

#include "app/CFunc.h"
#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Time.h"
#include "platform/RMSDK/Analytics.h"
#include "platform/detail/PlayerState.h"

#include <charconv>

using engine::analytics::PropertySet;
using namespace platform_detail;

void CAnalytics::InitAnalytic()
{
    vlDataDict.clear();
}

void CAnalytics::awake() { inst = this; }

// The text is built before the set is cleared, and the set is cleared before the send. The event
// methods add to vlDataDict without clearing it first, so they depend on this to keep one event's
// properties out of the next.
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

// Drops anything left in the shared set first, so that this one pair is all that is sent.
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
    // A null, an array or a plain value adds nothing here, and the event then goes out with cid
    // and uid alone.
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
    // With no user row cid is written as 0, whereas AddUser writes uid as null.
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

// Finds exactly two dashes: "12-3-10" gives chapter 3 and place 10, while "12-3" and "12-3-10-1"
// are refused. The part before the first dash is not checked.
bool CAnalytics::ReadComicKey(std::string const& key, int& chapter, int& place)
{
    auto second = key.find('-');
    auto third = second == std::string::npos ? std::string::npos : key.find('-', second + 1);
    if (third == std::string::npos || key.find('-', third + 1) != std::string::npos)
        return false;
    // The end test refuses trailing characters such as "3a"; empty text and numbers too large for
    // int fail as well.
    auto number = [](std::string_view text, int& out) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    };
    std::string_view k(key);
    // Parsing into locals leaves the caller's chapter and place untouched when either number is
    // bad.
    int c = 0, p = 0;
    if (!number(k.substr(second + 1, third - second - 1), c) || !number(k.substr(third + 1), p))
        return false;
    chapter = c;
    place = p;
    return true;
}
