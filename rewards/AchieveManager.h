#pragma once
// AchieveManager: the player's achievements. The content package's "achieve2" entry lists the
// achievements (each a ladder of targets with a needed count, a medal and an optional award
// picture) and the medals. The manager keeps one counter per achievement kind, evaluates every
// target against its counter (open, claimable, claimed), records claimed medals and received
// award pictures, and keeps all three lists as comma-joined key/value texts in the user record
// (achievedata, achievemedal, achievesvg) so that they are saved and synchronised with it.
// A plain object, created on first use; Destroy() drops it. The catalogue reaches it through
// RewardsForContent, the screens through RewardsForScreens. Main thread only.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class tbl_user;

// One rung of an achievement's ladder.
struct AchieveTarg {
    int id = 0;
    int neednum = 0;
    int medalid = 0;
    std::string awardtype;
    int awardid = 0;
    int awardnum = 0;
    std::string urlinfo;
    int urlidx = 0;
    std::string gotoinfo;
    int gotoidx = 0;

    // Set at run time: the achievement (counter kind) it belongs to, 0 open / 1 claimable /
    // 2 claimed, the claim time, and the award strip's selection state.
    int targType = 0;
    int awardState = 0;
    std::string getTime;
    bool expanded = false;
    float nonExpandedSize = 120.0f;

    // Evaluates the state; with reason 1 a target found claimable is reported ("Achievement").
    void SetState(int reason);
};

struct AchieveData {
    int id = 0;
    int type = 0;
    int name = 0;
    int desc = 0;
    int getdesc = 0;
    std::vector<AchieveTarg> data;

    // Ties each target to this achievement and evaluates it silently.
    void InitData();
    // Evaluates again, reporting, every target whose state is below nstate.
    void SetState(int nstate);
    // {medal of the last claimed target, 1}, or {medal of the first target, 0} when none is
    // claimed; {0, 0} without targets.
    std::array<int, 2> GetNowMedal() const;
    // The first target not yet claimed, the last when all are; null without targets.
    AchieveTarg const* GetNowTarget() const;
    // At least one target is claimable or claimed.
    bool IsAchieveLock() const;
};

struct MedalData {
    int id = 0;
    int achieveid = 0;
    int name = 0;
    std::string icon;
};

class AchieveManager {
public:
    // Counter kinds; an achievement's id is the kind it measures.
    static constexpr int Achieve_TotalLogIn = 1;
    static constexpr int Achieve_FinishNum = 2;
    static constexpr int Achieve_Share = 3;
    static constexpr int Achieve_Feature = 13;
    static constexpr int Achieve_GetItem = 14;
    static constexpr int Achieve_Dengpao = 15;
    static constexpr int Achieve_LXTS = 17;
    static constexpr int Achieve_Mofabi = 18;
    static constexpr char const* Achieve_Award_Svg = "svg";

    static AchieveManager& inst();
    // Drops the instance and its hooks (end of the run, tests).
    static void Destroy();
    static bool Exists() { return s_inst != nullptr; }

    AchieveManager(AchieveManager const&) = delete;
    AchieveManager& operator=(AchieveManager const&) = delete;
    ~AchieveManager();

    // Texts mirroring the user record's three strings, key and value alternating.
    std::vector<std::string> achieveSave;
    std::vector<std::string> achieveMedal;
    std::vector<std::string> achieveSvg;
    // An award picture arrived since home category 10000 was last shown (its red dot).
    bool isGetAwardSvg = false;
    std::map<int, AchieveData> achieveDict;
    std::map<int, MedalData> medalDict;

    // Reads the "achieve2" entry: achievements (each with InitData) then medals; false when the
    // text does not read or an id repeats, in which case reading stops there.
    bool ReadAchieveJson(std::string const& txt);

    // Reads the three lists again from the current user record.
    void InitAchieveData();
    // Evaluates every target of every achievement again, silently.
    void InitAchieveXML();

    void AddAchieveNum(int ntype, int nadd);
    // Raises the counter of ntype to nnum; gives the counter afterwards (nnum when below 0).
    int SetAchieveNum(int ntype, int nnum);
    // The counter of ntype, with the read-time feeds.
    int GetUserNum(int ntype);

    // Claims a target: its medal, and for an "svg" award its picture.
    void GetAchieveAward(int ntype, int ntarg, int medalid, std::string const& awardtype, int awardid, int awardnum);
    // The achievement page's claim: the target is evaluated again and claimed only when it is
    // claimable now, so a second tap or a tap on a stale view grants nothing. Its medal, and
    // its award through the item manager so that the reward notice announces it: a picture
    // ("svg", also recorded as an award picture) or hint bulbs and magic pens. False when
    // nothing was claimed.
    bool ClaimTarget(int achieveId, int targId);
    // Award pictures given outside the achievements (gift codes).
    void AddAwardMoBan(std::vector<std::string> const& szid, std::string const& sreason);

    int GetMedalNum();
    int GetAwardNum() const;
    std::array<int, 5> GetShowMedal();
    // Claim time of a held medal, or "".
    std::string GetTime(int medalid);
    // A medal's icon path under the "achieve2" folder; "" for a medal the table lacks.
    std::string MedalIcon(int medalid) const;

private:
    AchieveManager();

    // Reads the lists again when the user record they came from has been replaced.
    void follow_user();
    std::string* value_of(std::vector<std::string>& list, std::string const& key);
    void write_save();
    void write_medal();
    void write_svg();
    void refresh_home_rewards();
    void re_evaluate(int kind, int nstate);

    static inline std::unique_ptr<AchieveManager> s_inst;
    std::weak_ptr<tbl_user> m_user;
};
