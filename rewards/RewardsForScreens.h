#pragma once
// RewardsForScreens: what the screens ask of the reward managers and where the main interface
// gets its reward windows. It forwards to ItemManager, WelfareManager and AchieveManager; a
// welfare or achievement manager that does not exist yet answers as an empty one would (no days,
// no awards, no red dot) and is not brought up by a question. Installed by the composition root.

#include "screens/seams/AchieveRewards.h"
#include "screens/seams/ItemRewards.h"
#include "screens/seams/RewardPanels.h"
#include "screens/seams/WelfareRewards.h"

class RewardsForScreens final : public ItemRewards, public WelfareRewards, public AchieveRewards, public RewardPanels {
public:
    // ItemRewards
    void OnLoginAward() override;
    void AddItem(std::string const& item, int num, std::string const& srea,
                 std::vector<std::string> const& szMcid) override;

    // WelfareRewards
    bool HasWelfareDays() override;
    void GetWelfareAward(std::string const& key) override;
    void InitWelfareData() override;
    bool WelfareNewSvg() override;
    void SetWelfareNewSvg(bool on) override;

    // AchieveRewards
    void InitAchieveData() override;
    void InitAchieveXML() override;
    int GetAwardNum() override;
    std::array<int, 5> GetShowMedal() override;
    std::string MedalIcon(int medalid) override;
    bool AchieveNewSvg() override;
    void SetAchieveNewSvg(bool on) override;

    // RewardPanels
    AchievePage* CreateAchieve(engine::GameObject* parent) override;
    BackKeyWindow* CreateSignIn(engine::GameObject* parent) override;
    BackKeyWindow* CreateCdKey(engine::GameObject* parent) override;
    BackKeyWindow* CreateAwardTip(engine::GameObject* parent) override;
    void OpenSignIn() override;
    void OpenCdKey() override;
};
