/*
 * Forwards the screens' calls to the item, welfare and achievement managers and to the reward
 * windows. Welfare and achievement calls first test Exists(): without the manager a query gives
 * false, zero or an empty value, and a command does nothing. The Create methods build the windows,
 * and the Open methods reach them later through the handles in UIMain.
 */
#include "rewards/RewardsForScreens.h"

#include "rewards/AchieveManager.h"
#include "rewards/AchieveUI.h"
#include "rewards/AwardTip.h"
#include "rewards/ItemManager.h"
#include "rewards/UICDKey.h"
#include "rewards/UISignIn.h"
#include "rewards/WelfareManager.h"
#include "screens/UIMain.h"

// [SECTION] Items

void RewardsForScreens::OnLoginAward() { ItemManager::inst().OnLoginAward(); }

// The ids matter for picture grants only; ItemManager ignores them for other keys.
void RewardsForScreens::AddItem(std::string const& item, int num, std::string const& srea,
                                std::vector<std::string> const& szMcid)
{
    ItemManager::inst().AddItem(item, num, srea, szMcid);
}

// [SECTION] Welfare calendar

bool RewardsForScreens::HasWelfareDays()
{
    // A calendar that exists but holds no days also counts as none.
    return WelfareManager::Exists() && !WelfareManager::inst().welfareDict.empty();
}

void RewardsForScreens::GetWelfareAward(std::string const& key)
{
    if (WelfareManager::Exists())
        WelfareManager::inst().GetWelfareAward(key);
}

void RewardsForScreens::InitWelfareData()
{
    // A calendar made later reads the list at its first use.
    if (WelfareManager::Exists())
        WelfareManager::inst().InitWelfareData();
}

bool RewardsForScreens::WelfareNewSvg() { return WelfareManager::Exists() && WelfareManager::inst().isGetAwardSvg; }

// Without a calendar the value is dropped, and WelfareNewSvg keeps answering false.
void RewardsForScreens::SetWelfareNewSvg(bool on)
{
    if (WelfareManager::Exists())
        WelfareManager::inst().isGetAwardSvg = on;
}

// [SECTION] Achievements

void RewardsForScreens::InitAchieveData()
{
    // A manager made later reads the lists when it is made.
    if (AchieveManager::Exists())
        AchieveManager::inst().InitAchieveData();
}

void RewardsForScreens::InitAchieveXML()
{
    if (AchieveManager::Exists())
        AchieveManager::inst().InitAchieveXML();
}

int RewardsForScreens::GetAwardNum() { return AchieveManager::Exists() ? AchieveManager::inst().GetAwardNum() : 0; }

// Without a manager the answer is five zeros.
std::array<int, 5> RewardsForScreens::GetShowMedal()
{
    return AchieveManager::Exists() ? AchieveManager::inst().GetShowMedal() : std::array<int, 5>{};
}

std::string RewardsForScreens::MedalIcon(int medalid)
{
    return AchieveManager::Exists() ? AchieveManager::inst().MedalIcon(medalid) : std::string();
}

bool RewardsForScreens::AchieveNewSvg() { return AchieveManager::Exists() && AchieveManager::inst().isGetAwardSvg; }

// Like the welfare flag, this is lost when no manager exists to hold it.
void RewardsForScreens::SetAchieveNewSvg(bool on)
{
    if (AchieveManager::Exists())
        AchieveManager::inst().isGetAwardSvg = on;
}

// [SECTION] Windows

AchievePage* RewardsForScreens::CreateAchieve(engine::GameObject* parent) { return AchieveUI::Create(parent); }

BackKeyWindow* RewardsForScreens::CreateSignIn(engine::GameObject* parent) { return UISignIn::Create(parent); }

BackKeyWindow* RewardsForScreens::CreateCdKey(engine::GameObject* parent) { return UICDKey::Create(parent); }

BackKeyWindow* RewardsForScreens::CreateAwardTip(engine::GameObject* parent) { return AwardTip::Create(parent); }

void RewardsForScreens::OpenSignIn()
{
    // A missing interface root or an empty window handle both end in null, and the call does
    // nothing.
    if (auto* window = UIMain::inst ? engine::handle_cast<UISignIn>(UIMain::inst->uiSignIn).get() : nullptr)
        window->Open();
}

void RewardsForScreens::OpenCdKey()
{
    // This window opens through ShowCdKey, unlike the sign-in window's Open.
    if (auto* window = UIMain::inst ? engine::handle_cast<UICDKey>(UIMain::inst->uiCdKey).get() : nullptr)
        window->ShowCdKey();
}
