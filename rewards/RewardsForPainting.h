#pragma once
// RewardsForPainting: the rewards' answers to the painting screen (PaintingRewards): items go
// to ItemManager, the fly-in starts from the reward notice of the interface root
// (UIMain.inst.uiAwardTip).

#include "painting/seams/PaintingRewards.h"

class RewardsForPainting : public PaintingRewards {
public:
    void OnAddItem(std::string const& item, int num, std::string const& reason, bool cut) override;
    std::optional<engine::Vec3> AwardIconPosition(bool hint) override;
};
