#pragma once
// The rewards layer's answer to the player object: the item layer's grants (ItemManager).
// Installed by the composition root.

#include "data/seams/ItemGrants.h"

class RewardsForData : public ItemGrants {
public:
    void AddItem(std::string const& item, int num, std::string const& srea) override;
};
