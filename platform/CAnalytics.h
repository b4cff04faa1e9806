#pragma once
// CAnalytics: the one place through which the app reports what its users do. Each event or
// user-property operation adds its properties to the shared set `vlDataDict` and ends with one
// write to the Android side's analytics hub (RMSDK::Analytics), so the set is empty again when
// it returns. While the remote configuration's nVLOpen is above 0, the new user's set-once
// profile also goes to the in-app analytics client. The root object adds the component during
// start-up and calls InitAnalytic at once; it is reached as CAnalytics::inst.
//
// Texts are std::optional so that an absent text can be written as null. Main thread only.

#include "engine/analytics/PropertySet.h"
#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

class CAnalytics : public engine::Component {
public:
    using Text = std::optional<std::string>;
    using Value = engine::analytics::PropertyValue;

    static inline engine::Handle<CAnalytics> inst;

    engine::analytics::PropertySet vlDataDict;
    int nStartEvent = 0;

    // [Core]
    void InitAnalytic();
    void WriteAnalytic(std::string const& analyticType, engine::analytics::PropertySet& dict);
    void WriteUser(engine::analytics::PropertySet& dict);
    void WriteUserOnce(engine::analytics::PropertySet& dict);
    void WriteSingleAttrib(std::string const& key, Value _data);
    void JsonAnalytic(std::string const& key, std::optional<nlohmann::ordered_json> const& jo);

    // [App, start-up and system]
    void AppStartEvent(std::string const& srea);
    void AppLoadErrEvent(std::string const& srea);
    void AnalyticNetworkError(int num, int type);
    void StartSceneClose();
    void analyticShowMainUI(int sec, int relink);
    void isNewPlayer(bool isnew);
    void OnAnalyticTestGroup(int64_t _cid);
    void OnWeChatLogin(int nrea, Text const& state);
    void OnOldPicRollBack(int idx, Text const& mbid, Text const& mbver, Text const& mbkinds);
    void OnRollBackListIsNull();

    // [Pictures and painting]
    void OnAnalyticPicClick(int _idx, int type, int ad, Text const& mbver, Text const& mbkinds, Text const& mbid,
                            Text const& page, Text const& update_type, Text const& update_data);
    void OnAnalyticPicEnter(int _idx, int type, Text const& mbver, Text const& mbkinds, Text const& mbid,
                            Text const& page, bool isjx, int ad, int isfirst, Text const& update_type,
                            Text const& update_data);
    void OnAnalyticPicQuit(int _idx, int _time, int type, Text const& mbver, Text const& mbkinds, Text const& mbid,
                           int paintno, int groupno, bool isjx, int ad, int isfirst, Text const& update_type,
                           Text const& update_data);
    void OnAnalyticPicComplete(int _idx, int _time, Text const& mbver, Text const& mbkinds, Text const& mbid,
                               Text const& page, int tip, bool isjx, int ad, int isfirst, Text const& update_type,
                               Text const& update_data);
    void OnAnalyticPicAgain(int _idx, int ad, Text const& mbver, Text const& mbkinds, Text const& mbid,
                            Text const& page, int type);
    void OnAnalyticPicDownload(int _idx);
    void OnAnalyticLoadSVG(int _idx, int t, int load);
    void OnAnalyticUseItem(int _idx, int type);
    void OnLongTap(int _idx, Text const& mbver, Text const& mbkinds, Text const& mbid);
    void TipBlockChsEvent(int mcid, Text const& mbver, Text const& mbkind, Text const& mbid, int result);
    void analyticBoxPointEvent(int point, int isfinish);
    void OnClickLike(int templateId, int likeStatus, Text const& mbid, Text const& mbkinds, Text const& mbver);

    // [Screens, comics and rewards]
    void OnMenuClick(int btn);
    void OnClickTheme(int subtype, Text const& subtitle);
    void ClickModeChoose();
    void OnAnalyticBannerClick(Text const& sid, Text const& stype, Text const& surl);
    void QQGroupEvent(int rea);
    void OnClickAgeSelect(int result);
    void PingFen(int _reason, int nstar, int ntype);
    void PingFenLick(int _reason, int ntype);
    void analyticEnterFourFrame(Text const& sTopicName, int contentIdx, int nCompletenum);
    void OnMangaOpen(Text const& theme, int chapter, int totalpic);
    void OnMangaFinish(Text const& theme, int chapter, int totalpic);
    void OnMangaClose(Text const& theme, int chapter, int totalpic);
    void OnPlotShow(Text const& flowchart, Text const& location);
    void OnMangaScoring(int result, int stars, int chapter, Text const& theme);
    void OnClickSetRewards(int subType, Text const& subName);
    void OnClickSetUpdate(int subType, Text const& subName);
    void OnGetItem(int reason, int type, int num);
    void OnAchieveEvent(int achieveid, int targid, int awardtype, int awardid, int reason);
    void OnPicReward(Text const& mbid, Text const& mbkinds, Text const& mbver, int reason);

    // [User properties]
    void WriteNewUser();
    void SendUserDay();
    void SendUserAtSave();
    void SendUserMbId(int mbid);

    // A comic picture's key: the topic story id, the episode and the picture's 1-based place in
    // the episode, joined by "-". Split on "-", so two-digit numbers read whole; false when the
    // key has not that form.
    static bool ReadComicKey(std::string const& key, int& chapter, int& place);

    // "taketime" and "sumtime" count whole seconds since the process started.
    static int SecondsSinceStart();

protected:
    void awake() override;

private:
    void AddUser();
    void AddCid();
    void AddTestGroup();
    void AddRegTime();
    void AddOverNum();
    void AddIsTest(int idx);
    void Manga(char const* event, Text const& theme, int chapter, int totalpic);
};
