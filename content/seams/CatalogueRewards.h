#pragma once
// What the catalogue asks of the rewards layer (AchieveManager and WelfareManager, rewards/): it
// hands over the achievement and welfare entries of the content package, reads the welfare
// pictures, and moves the achievement counters.

#include <string>
#include <vector>

class CatalogueRewards {
public:
    static constexpr char const* seam_name = "CatalogueRewards";
    virtual ~CatalogueRewards() = default;

    // AchieveManager.ReadAchieveJson(text): the "achieve2" entry; false when the text does not
    // read or an id repeats.
    virtual bool ReadAchieveJson(std::string const& txt) = 0;
    // WelfareManager.AddWelfareDay(ym, mcid, day); false when the day is already there.
    virtual bool AddWelfareDay(std::string const& ym, int mcid, int day) = 0;
    // Empties WelfareManager's calendar (and its newest-first day list) before the package's
    // "welfare" entry is read again.
    virtual void ClearWelfareDays() = 0;
    // WelfareManager.GetWelfareSvg().
    virtual std::vector<int> GetWelfareSvg() = 0;
    // AchieveManager.SetAchieveNum(kind, n) and AddAchieveNum(kind, n).
    virtual void SetAchieveNum(int kind, int n) = 0;
    virtual void AddAchieveNum(int kind, int n) = 0;
};
