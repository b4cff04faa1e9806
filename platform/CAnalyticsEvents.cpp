// CAnalytics: the events, each with its properties in the order they are written.
//   [SECTION] App, start-up and system
//   [SECTION] Pictures and painting
//   [SECTION] Screens, comics and rewards

#include "platform/CAnalytics.h"

#include "platform/detail/PlayerState.h"
#include "platform/seams/MainInterface.h"

#include "engine/core/Seam.h"

using namespace platform_detail;

// [SECTION] App, start-up and system

void CAnalytics::AppStartEvent(std::string const& srea)
{
    // The clock is read once, so taketime and sumtime agree. If the previous step was reported at
    // second 3 and this one comes at 8, taketime is 5 and sumtime 8. On the first call nStartEvent
    // is 0, so the two are equal.
    int s = SecondsSinceStart();
    vlDataDict.add("customevent", srea);
    vlDataDict.add("taketime", s - nStartEvent);
    vlDataDict.add("sumtime", s);
    WriteAnalytic("AppStartEvent", vlDataDict);
    // Moves the base for the next step; doing this before taketime is computed would make taketime
    // 0.
    nStartEvent = s;
}

// Leaves nStartEvent alone, so the taketime of the next AppStartEvent still counts from the last
// start-up step and includes the time up to this error.
void CAnalytics::AppLoadErrEvent(std::string const& srea)
{
    vlDataDict.add("customevent", srea);
    vlDataDict.add("sumtime", SecondsSinceStart());
    WriteAnalytic("AppLoadErrEvent", vlDataDict);
}

void CAnalytics::AnalyticNetworkError(int num, int type)
{
    vlDataDict.add("errtype", type);
    vlDataDict.add("errornum", num);
    WriteAnalytic("NetworkError", vlDataDict);
}

// Carries the total time only. Like the load error, it does not move the base that AppStartEvent
// measures from.
void CAnalytics::StartSceneClose()
{
    vlDataDict.add("sumtime", SecondsSinceStart());
    WriteAnalytic("StartSceneClose", vlDataDict);
}

void CAnalytics::analyticShowMainUI(int sec, int relink)
{
    vlDataDict.add("sec", sec);
    vlDataDict.add("relink", relink);
    WriteAnalytic("FirstShowMainUI", vlDataDict);
}

void CAnalytics::isNewPlayer(bool)
{
    vlDataDict.add("isNew", 1);
    WriteAnalytic("NewPlayer", vlDataDict);
}

// The cid comes from the caller rather than from the user row, so AddCid is not used and the event
// does not depend on that row being there.
void CAnalytics::OnAnalyticTestGroup(int64_t _cid)
{
    UserData* s = state();
    Text group = s ? Text(s->sTestDate.get()) : std::nullopt;
    vlDataDict.add("cid", _cid);
    vlDataDict.add("testgroup", group);
    // A null group and an empty one both give istest 0, but testgroup itself still tells them
    // apart, as null or as empty text. This flag comes from the player's group, unlike the istest
    // of the picture events, which AddIsTest takes from the picture index.
    vlDataDict.add("istest", group && !group->empty() ? 1 : 0);
    WriteAnalytic("TestGroup", vlDataDict);
}

// The parameter named state hides the state() helper inside this method; player state needed here
// would have to be fetched under a qualified name.
void CAnalytics::OnWeChatLogin(int nrea, Text const& state)
{
    AddUser();
    vlDataDict.add("reason", nrea);
    vlDataDict.add("state", state);
    MainInterface* screens = engine::seam<MainInterface>();
    // Without a registered main interface the login type is sent as empty text, not as null.
    vlDataDict.add("logintype", screens ? screens->loginType() : std::string());
    WriteAnalytic("WeChatLogin", vlDataDict);
}

void CAnalytics::OnOldPicRollBack(int idx, Text const& mbid, Text const& mbver, Text const& mbkinds)
{
    vlDataDict.add("idx", idx);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkinds);
    WriteAnalytic("oldpic_rollback", vlDataDict);
}

void CAnalytics::OnRollBackListIsNull()
{
    tbl_user* u = user();
    // The same value and fallback as AddCid, but under the key user_id, which is why the helper is
    // not used.
    vlDataDict.add("user_id", u ? u->cid.get() : int64_t(0));
    WriteAnalytic("oldpic_empty", vlDataDict);
}

// [SECTION] Pictures and painting

void CAnalytics::OnAnalyticPicClick(int _idx, int type, int ad, Text const& mbver, Text const& mbkinds,
                                    Text const& mbid, Text const& page, Text const& update_type,
                                    Text const& update_data)
{
    // The helpers are called in between the direct adds to keep the property order of this event;
    // grouping them together would change it. They read the player's state at this moment, so a
    // caller that changes finishNum or the test group first will have the new value reported.
    AddCid();
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("idx", _idx);
    vlDataDict.add("type", type);
    vlDataDict.add("ad", ad);
    AddTestGroup();
    vlDataDict.add("page", page);
    AddRegTime();
    AddOverNum();
    // AddIsTest takes the same index that is sent as idx, so the flag describes the picture being
    // reported and not the one that is open.
    AddIsTest(_idx);
    vlDataDict.add("update_type", update_type);
    vlDataDict.add("update_data", update_data);
    WriteAnalytic("PicCilck", vlDataDict);
}

// Compared with the click event this adds isjx and isfirst. The bool isjx is written as 0 or 1, in
// line with the other flags, while ad and isfirst are already integers and pass through unchanged.
void CAnalytics::OnAnalyticPicEnter(int _idx, int type, Text const& mbver, Text const& mbkinds, Text const& mbid,
                                    Text const& page, bool isjx, int ad, int isfirst, Text const& update_type,
                                    Text const& update_data)
{
    AddCid();
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("page", page);
    vlDataDict.add("idx", _idx);
    vlDataDict.add("type", type);
    AddTestGroup();
    AddRegTime();
    AddOverNum();
    vlDataDict.add("isjx", isjx ? 1 : 0);
    vlDataDict.add("ad", ad);
    vlDataDict.add("isfirst", isfirst);
    AddIsTest(_idx);
    vlDataDict.add("update_type", update_type);
    vlDataDict.add("update_data", update_data);
    WriteAnalytic("PicEnter", vlDataDict);
}

// Has no page property, unlike the enter and complete events, but adds paintno and groupno. The
// time in _time goes out as lvtime exactly as the caller measured it.
void CAnalytics::OnAnalyticPicQuit(int _idx, int _time, int type, Text const& mbver, Text const& mbkinds,
                                   Text const& mbid, int paintno, int groupno, bool isjx, int ad, int isfirst,
                                   Text const& update_type, Text const& update_data)
{
    AddCid();
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("idx", _idx);
    vlDataDict.add("lvtime", _time);
    vlDataDict.add("type", type);
    AddTestGroup();
    AddRegTime();
    AddOverNum();
    vlDataDict.add("paintno", paintno);
    vlDataDict.add("groupno", groupno);
    vlDataDict.add("isjx", isjx ? 1 : 0);
    vlDataDict.add("ad", ad);
    vlDataDict.add("isfirst", isfirst);
    AddIsTest(_idx);
    vlDataDict.add("update_type", update_type);
    vlDataDict.add("update_data", update_data);
    WriteAnalytic("PicQuit", vlDataDict);
}

// Sends the caller's tip count as tipnum and the time as lvtime, the key PicQuit also uses, so the
// two events can be compared. There is no type property here.
void CAnalytics::OnAnalyticPicComplete(int _idx, int _time, Text const& mbver, Text const& mbkinds, Text const& mbid,
                                       Text const& page, int tip, bool isjx, int ad, int isfirst,
                                       Text const& update_type, Text const& update_data)
{
    AddCid();
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("page", page);
    vlDataDict.add("tipnum", tip);
    vlDataDict.add("idx", _idx);
    vlDataDict.add("lvtime", _time);
    AddTestGroup();
    AddRegTime();
    AddOverNum();
    vlDataDict.add("isjx", isjx ? 1 : 0);
    vlDataDict.add("ad", ad);
    vlDataDict.add("isfirst", isfirst);
    AddIsTest(_idx);
    vlDataDict.add("update_type", update_type);
    vlDataDict.add("update_data", update_data);
    WriteAnalytic("PicComplete", vlDataDict);
}

// Carries neither the update pair nor isjx and isfirst. The parameter order differs from
// OnAnalyticPicEnter, with ad second and type last, and both are int, so swapped arguments would
// still compile.
void CAnalytics::OnAnalyticPicAgain(int _idx, int ad, Text const& mbver, Text const& mbkinds, Text const& mbid,
                                    Text const& page, int type)
{
    AddCid();
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("idx", _idx);
    vlDataDict.add("ad", ad);
    AddTestGroup();
    vlDataDict.add("page", page);
    AddRegTime();
    AddOverNum();
    vlDataDict.add("type", type);
    AddIsTest(_idx);
    WriteAnalytic("PicAgain", vlDataDict);
}

void CAnalytics::OnAnalyticPicDownload(int _idx)
{
    vlDataDict.add("idx", _idx);
    WriteAnalytic("PicDownload", vlDataDict);
}

// The caller supplies the load time and the source flag; nothing is measured here, and t goes out
// in whatever unit it was given.
void CAnalytics::OnAnalyticLoadSVG(int _idx, int t, int load)
{
    vlDataDict.add("idx", _idx);
    vlDataDict.add("ltime", t);
    vlDataDict.add("isurl", load);
    WriteAnalytic("SvgLoadTime", vlDataDict);
}

void CAnalytics::OnAnalyticUseItem(int, int type)
{
    // The open picture, whatever the caller passes.
    UserData* s = state();
    // With no player state the index falls back to 0.
    vlDataDict.add("idx", s ? s->nowmbid.get() : 0);
    vlDataDict.add("ntype", type);
    WriteAnalytic("UseItem", vlDataDict);
}

// Adds cid but not the test group, registration time or finished count that the click event
// carries.
void CAnalytics::OnLongTap(int _idx, Text const& mbver, Text const& mbkinds, Text const& mbid)
{
    AddCid();
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("idx", _idx);
    WriteAnalytic("LongTap", vlDataDict);
}

// The picture is identified by the key mcid here, where the other picture events use idx.
void CAnalytics::TipBlockChsEvent(int mcid, Text const& mbver, Text const& mbkind, Text const& mbid, int result)
{
    vlDataDict.add("mcid", mcid);
    vlDataDict.add("result", result);
    vlDataDict.add("mbver", mbver);
    vlDataDict.add("mbkinds", mbkind);
    vlDataDict.add("mbid", mbid);
    WriteAnalytic("TipBlockChs", vlDataDict);
}

void CAnalytics::analyticBoxPointEvent(int point, int isfinish)
{
    vlDataDict.add("point", point);
    vlDataDict.add("isfinish", isfinish);
    WriteAnalytic("BoxPoint", vlDataDict);
}

// The texts arrive as mbid, mbkinds, mbver, the reverse of most picture events. All three have the
// same type, so the compiler will not catch a mix-up.
void CAnalytics::OnClickLike(int templateId, int likeStatus, Text const& mbid, Text const& mbkinds, Text const& mbver)
{
    vlDataDict.add("idx", templateId);
    vlDataDict.add("likeStatus", likeStatus);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbver", mbver);
    WriteAnalytic("dianzan", vlDataDict);
}

// [SECTION] Screens, comics and rewards

void CAnalytics::OnMenuClick(int btn)
{
    vlDataDict.add("button", btn);
    WriteAnalytic("MenuClick", vlDataDict);
}

void CAnalytics::OnClickTheme(int subtype, Text const& subtitle)
{
    vlDataDict.add("subtitle", subtitle);
    vlDataDict.add("subtype", subtype);
    WriteAnalytic("ThemeClick", vlDataDict);
}

void CAnalytics::ClickModeChoose()
{
    AddUser();
    UserData* s = state();
    // Reads the stored grid mode at the time of the call, so the caller must store a new choice
    // before reporting it; otherwise the previous mode is sent.
    vlDataDict.add("mygridmode", s ? s->myGridMode.get() : 0);
    WriteAnalytic("ClickModeChoose", vlDataDict);
}

void CAnalytics::OnAnalyticBannerClick(Text const& sid, Text const& stype, Text const& surl)
{
    vlDataDict.add("sid", sid);
    vlDataDict.add("stype", stype);
    vlDataDict.add("surl", surl);
    WriteAnalytic("BannerClick", vlDataDict);
}

void CAnalytics::QQGroupEvent(int rea)
{
    vlDataDict.add("reason", rea);
    WriteAnalytic("QQGroup", vlDataDict);
}

void CAnalytics::OnClickAgeSelect(int result)
{
    vlDataDict.add("result", result);
    WriteAnalytic("AgeSelect", vlDataDict);
}

// The integer arguments go out as reason, stars and entertype, without a range check on the star
// count.
void CAnalytics::PingFen(int _reason, int nstar, int ntype)
{
    AddCid();
    vlDataDict.add("reason", _reason);
    vlDataDict.add("stars", nstar);
    vlDataDict.add("entertype", ntype);
    WriteAnalytic("StoreScoring", vlDataDict);
}

// The companion of PingFen without a star count; it has its own event name, so the two are counted
// apart.
void CAnalytics::PingFenLick(int _reason, int ntype)
{
    AddCid();
    vlDataDict.add("reason", _reason);
    vlDataDict.add("entertype", ntype);
    WriteAnalytic("StoreScoring2", vlDataDict);
}

// Shares the property set of the manga events: contentIdx is sent as chapter and nCompletenum as
// totalpic. Under this event name totalpic therefore holds the completed number the caller passes.
void CAnalytics::analyticEnterFourFrame(Text const& sTopicName, int contentIdx, int nCompletenum)
{
    Manga("mangathemeOpen", sTopicName, contentIdx, nCompletenum);
}

void CAnalytics::OnMangaOpen(Text const& theme, int chapter, int totalpic)
{
    Manga("mangaOpen", theme, chapter, totalpic);
}
void CAnalytics::OnMangaFinish(Text const& theme, int chapter, int totalpic)
{
    Manga("mangaFinish", theme, chapter, totalpic);
}
void CAnalytics::OnMangaClose(Text const& theme, int chapter, int totalpic)
{
    Manga("mangaClose", theme, chapter, totalpic);
}

// The common body of the four manga events, which differ only in name. The event name becomes a
// std::string in the call to WriteAnalytic, so it must not be null; a theme without a value is
// allowed.
void CAnalytics::Manga(char const* event, Text const& theme, int chapter, int totalpic)
{
    vlDataDict.add("theme", theme);
    vlDataDict.add("chapter", chapter);
    vlDataDict.add("totalpic", totalpic);
    WriteAnalytic(event, vlDataDict);
}

void CAnalytics::OnPlotShow(Text const& flowchart, Text const& location)
{
    vlDataDict.add("flowchart", flowchart);
    vlDataDict.add("location", location);
    WriteAnalytic("plotShow", vlDataDict);
}

// Does not go through Manga because it carries result and stars and has no totalpic.
void CAnalytics::OnMangaScoring(int result, int stars, int chapter, Text const& theme)
{
    vlDataDict.add("result", result);
    vlDataDict.add("stars", stars);
    vlDataDict.add("chapter", chapter);
    vlDataDict.add("theme", theme);
    WriteAnalytic("mangaScoring", vlDataDict);
}

void CAnalytics::OnClickSetRewards(int subType, Text const& subName)
{
    vlDataDict.add("subtype", subType);
    vlDataDict.add("subname", subName);
    WriteAnalytic("SetRewards", vlDataDict);
}

void CAnalytics::OnClickSetUpdate(int subType, Text const& subName)
{
    vlDataDict.add("subtype", subType);
    vlDataDict.add("subname", subName);
    WriteAnalytic("SetUpdate", vlDataDict);
}

void CAnalytics::OnGetItem(int reason, int type, int num)
{
    vlDataDict.add("reason", reason);
    vlDataDict.add("type", type);
    vlDataDict.add("num", num);
    WriteAnalytic("GetItem", vlDataDict);
}

// Begins with cid and uid from AddUser, so the award can be tied to a player; GetItem sends no
// such identity.
void CAnalytics::OnAchieveEvent(int achieveid, int targid, int awardtype, int awardid, int reason)
{
    AddUser();
    vlDataDict.add("reason", reason);
    vlDataDict.add("achieveid", achieveid);
    vlDataDict.add("targid", targid);
    vlDataDict.add("awardtype", awardtype);
    vlDataDict.add("awardid", awardid);
    WriteAnalytic("Achievement", vlDataDict);
}

// Also starts with the player's identity. The reason comes before the picture's texts, although it
// is the last parameter.
void CAnalytics::OnPicReward(Text const& mbid, Text const& mbkinds, Text const& mbver, int reason)
{
    AddUser();
    vlDataDict.add("reason", reason);
    vlDataDict.add("mbid", mbid);
    vlDataDict.add("mbkinds", mbkinds);
    vlDataDict.add("mbver", mbver);
    WriteAnalytic("PicReward", vlDataDict);
}
