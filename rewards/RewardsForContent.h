#pragma once
// The rewards layer's answers to the catalogue: the achievement manager (while it exists; before
// that, an achievement entry is only checked and the counters stay) and the welfare calendar.
// Installed by the composition root.

#include "content/seams/CatalogueRewards.h"

class RewardsForContent : public CatalogueRewards {
public:
    bool ReadAchieveJson(std::string const& txt) override;
    bool AddWelfareDay(std::string const& ym, int mcid, int day) override;
    void ClearWelfareDays() override;
    std::vector<int> GetWelfareSvg() override;
    void SetAchieveNum(int kind, int n) override;
    void AddAchieveNum(int kind, int n) override;
};
