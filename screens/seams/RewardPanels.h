#pragma once
// The reward windows the main interface builds in their drawing place (rewards/): the achievement
// page, the sign-in, the gift-code window and the reward notice, each hidden under `parent` and
// covering it. Without an implementation the interface has none of them; grants still wait in the
// pending queue.

class AchievePage;
class BackKeyWindow;

namespace engine {
class GameObject;
}

class RewardPanels {
public:
    static constexpr char const* seam_name = "RewardPanels";
    virtual ~RewardPanels() = default;

    // AchieveUI.Create.
    virtual AchievePage* CreateAchieve(engine::GameObject* parent) = 0;
    // UISignIn.Create, UICDKey.Create and AwardTip.Create.
    virtual BackKeyWindow* CreateSignIn(engine::GameObject* parent) = 0;
    virtual BackKeyWindow* CreateCdKey(engine::GameObject* parent) = 0;
    virtual BackKeyWindow* CreateAwardTip(engine::GameObject* parent) = 0;
    // The openers: UISignIn.Init then OnShowUI, and UICDKey.ShowCdKey.
    virtual void OpenSignIn() = 0;
    virtual void OpenCdKey() = 0;
};
