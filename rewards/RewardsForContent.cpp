/*
 * Passes the catalogue's calls on to the achievement and welfare managers. AddWelfareDay and
 * GetWelfareSvg go straight to the calendar, while the other calls first test Exists().
 */
#include "rewards/RewardsForContent.h"

#include "content/XMLRoot.h"
#include "rewards/AchieveManager.h"
#include "rewards/WelfareManager.h"

bool RewardsForContent::ReadAchieveJson(std::string const& txt)
{
    // The result then tells only whether the text passed the check.
    if (!AchieveManager::Exists())
        return XMLRoot::CheckAchieveJson(txt);
    return AchieveManager::inst().ReadAchieveJson(txt);
}

bool RewardsForContent::AddWelfareDay(std::string const& ym, int mcid, int day)
{
    return WelfareManager::inst().AddWelfareDay(ym, mcid, day);
}

void RewardsForContent::ClearWelfareDays()
{
    // With no calendar there is nothing to clear; otherwise both containers are emptied together.
    if (!WelfareManager::Exists())
        return;
    WelfareManager::inst().welfareDict.clear();
    WelfareManager::inst().szAwardData.clear();
}

std::vector<int> RewardsForContent::GetWelfareSvg() { return WelfareManager::inst().GetWelfareSvg(); }

void RewardsForContent::SetAchieveNum(int kind, int n)
{
    if (AchieveManager::Exists())
        AchieveManager::inst().SetAchieveNum(kind, n);
}

void RewardsForContent::AddAchieveNum(int kind, int n)
{
    if (AchieveManager::Exists())
        AchieveManager::inst().AddAchieveNum(kind, n);
}
