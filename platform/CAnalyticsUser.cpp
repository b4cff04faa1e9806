// CAnalytics: the user properties: the new user's profiles, the snapshots at the main screen
// and at each save, and the current picture.

#include "platform/CAnalytics.h"

#include "app/Fun.h"
#include "engine/analytics/AnalyticsClient.h"
#include "engine/android/Android.h"
#include "engine/core/Seam.h"
#include "platform/RMSDK/CommonUtils.h"
#include "platform/detail/PlayerState.h"
#include "platform/seams/PlatformRoot.h"

using namespace platform_detail;

// Sends the set-once profile to the Android hub and, if the configuration allows, a second one to
// the in-app client. Shared values are read once at the top, so both profiles agree on them.
// Without a user or state, numbers fall back to 0 and texts to null.
void CAnalytics::WriteNewUser()
{
    tbl_user* u = user();
    UserData* s = state();
    auto device = engine::android::Android::device_info();
    Text uid = u ? Text(u->uid) : std::nullopt;
    Text regtime = u ? date_text(u->regtime) : std::nullopt;
    Text channel = u ? Text(u->channel.get()) : std::nullopt;
    int logindays = u ? u->logindays.get() : 0;
    int tstimes = u ? u->tstimes.get() : 0;
    int ageindex = u ? u->ageindex.get() : 0;
    int ad_free = u ? u->ad_free.get() : 0;
    int onlineSec = s ? s->onlineSec : 0;
    int releaseno = s ? s->releaseno.get() : 0;
    int finishNum = s ? s->finishNum.get() : 0;
    int unFinishNum = s ? s->unFinishNum.get() : 0;
    int ab_jxmb = s ? s->ab_jxmb.get() : 0;
    int myGridMode = s ? s->myGridMode.get() : 0;

    auto& d = vlDataDict;
    d.add("accountid", uid);
    d.add("level", s ? s->nowmbid.get() : 0);
    d.add("regtime", regtime);
    d.add("regtimeUTC", s ? date_text(s->regtimeUTC) : std::nullopt);
    // Here the login time is the registration time; the second profile uses the server date
    // instead.
    d.add("logintime", regtime);
    d.add("logindays", logindays);
    d.add("onlinetime", onlineSec);
    d.add("fpsgame", 0);
    d.add("dayloginavg", 1.0f);
    d.add("daylinkavg", 1);
    d.add("onlinesecavg", 0);
    d.add("itemnum", tstimes);
    d.add("releaseno", releaseno);
    d.add("channel2", channel);
    d.add("finishNum", finishNum);
    d.add("unfinishNum", unFinishNum);
    d.add("app_os", device.operating_system);
    d.add("device_model", device.device_type);
    d.add("user_region", RMSDK::CommonUtils::GetLacation());
    d.add("idfa", device.unique_identifier);
    d.add("nowmbid", -1);
    d.add("app_release_no", RMSDK::CommonUtils::GetVerCode());
    d.add("ageindex", ageindex);
    d.add("newgift", ad_free);
    d.add("ab_jxmb", ab_jxmb);
    d.add("mygridmode", myGridMode);
    WriteUserOnce(d);

    // WriteUserOnce has already emptied the set, so returning here leaves nothing behind, and the
    // second profile below starts from nothing.
    if (nVLOpen() < 1)
        return;
    d.add("accountid", uid);
    d.add("regtime", regtime);
    d.add("logintime", Fun::GetServerDate().ToString());
    d.add("onlinesec", onlineSec);
    d.add("dayloginavg", 1);
    d.add("daylinkavg", 1);
    d.add("releaseno", releaseno);
    d.add("onlinesecavg", 0);
    d.add("itemnum", tstimes);
    d.add("jilinum", 0);
    d.add("chapingnum", 0);
    d.add("channel2", channel);
    d.add("finishNum", finishNum);
    d.add("unfinishNum", unFinishNum);
    d.add("app_os", device.operating_system);
    d.add("device_model", device.device_type);
    d.add("user_region", RMSDK::CommonUtils::GetLacation());
    d.add("idfa", device.unique_identifier);
    d.add("setupPaintBack", s ? s->setupPaintBack.get() : 0);
    d.add("setupPaintTool", s ? s->setupPaintTool.get() : 0);
    d.add("nowmbid", -1);
    d.add("ageindex", ageindex);
    d.add("newgift", ad_free);
    d.add("logindays", logindays);
    d.add("ab_jxmb", ab_jxmb);
    d.add("mygridmode", myGridMode);
    // The client copies the set during the call.
    engine::analytics::AnalyticsClient::instance().user_set_once(d);
    // This path bypasses the Write methods, so the set must be emptied by hand or the profile
    // would leak into the next event.
    d.clear();
}

void CAnalytics::SendUserDay()
{
    tbl_user* u = user();
    UserData* s = state();
    DateTime now = Fun::GetServerDate();
    // Whole days between the two dates, truncated toward zero, plus the first day.
    DateTime reg = u ? u->regtime.get() : now;
    // Dates are compared without their time of day: registered on the 1st at 23:50 and seen on the
    // 3rd at 00:10 gives 2 + 1 = 3. With no user row reg equals now, which gives 1.
    int days = int((now.Date() - reg.Date()).TotalDays()) + 1;
    int count = s ? s->logindaycount.get() : 0;
    // Two login days over three calendar days give about 0.67. If the registration date lies after
    // the server date, days is 0 or less, and the fixed 1.0 avoids a division by zero or a
    // negative average.
    vlDataDict.add("dayloginavg", days < 1 ? 1.0f : float(count) / float(days));
    vlDataDict.add("daylinkavg", s ? s->logindaylink.get() : 0);
    vlDataDict.add("releaseno", s ? s->releaseno.get() : 0);
    vlDataDict.add("itemnum", u ? u->tstimes.get() : 0);
    vlDataDict.add("finishNum", s ? s->finishNum.get() : 0);
    vlDataDict.add("unfinishNum", s ? s->unFinishNum.get() : 0);
    vlDataDict.add("logintime", now.ToString());
    WriteUser(vlDataDict);
}

void CAnalytics::SendUserAtSave()
{
    // Runs before onlineSec is read below, so that any change it makes to that value is included
    // in the average.
    if (PlatformRoot* root = engine::seam<PlatformRoot>())
        root->setOnlineTime(false);
    UserData* s = state();
    int count = 1;
    int online = 0;
    if (s) {
        // Raising the count to at least 1 keeps the division below from dividing by zero; without
        // player state the starting value of 1 does the same.
        if (s->logindaycount <= 0)
            s->logindaycount = 1; // through the setter, so the state is saved
        count = s->logindaycount;
        online = s->onlineSec;
    }
    // Whole seconds per login day, with the fraction dropped: 100 seconds over 3 days is sent as
    // 33.
    vlDataDict.add("onlinesecavg", int(float(online) / float(count)));
    WriteUser(vlDataDict);
}

// Updates the property that WriteNewUser starts at -1, this time through WriteUser rather than the
// set-once call.
void CAnalytics::SendUserMbId(int mbid)
{
    vlDataDict.add("nowmbid", mbid);
    WriteUser(vlDataDict);
}
