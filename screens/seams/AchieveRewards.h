#pragma once
// What the screens ask of the achievement manager (AchieveManager, rewards/): reading its lists
// again after a login, evaluating the targets after a sync, the profile header's award count and
// medals, and the red dot of home category 10000. Before the manager exists there are no awards,
// no medals and no red dot.

#include <array>
#include <string>

class AchieveRewards {
public:
    static constexpr char const* seam_name = "AchieveRewards";
    virtual ~AchieveRewards() = default;

    // AchieveManager.InitAchieveData() and InitAchieveXML().
    virtual void InitAchieveData() = 0;
    virtual void InitAchieveXML() = 0;
    // AchieveManager.GetAwardNum() and GetShowMedal().
    virtual int GetAwardNum() = 0;
    virtual std::array<int, 5> GetShowMedal() = 0;
    // The icon path of a medal id, relative to the "achieve2" folder; "" when the medal table
    // has no such medal.
    virtual std::string MedalIcon(int medalid) = 0;
    // AchieveManager.isGetAwardSvg, read and written.
    virtual bool AchieveNewSvg() = 0;
    virtual void SetAchieveNewSvg(bool on) = 0;
};
