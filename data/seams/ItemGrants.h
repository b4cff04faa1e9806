#pragma once
// What the player object asks of the item layer (ItemManager, rewards/): one grant, queued as a
// pending reward.

#include <string>

class ItemGrants {
public:
    static constexpr char const* seam_name = "ItemGrants";
    virtual ~ItemGrants() = default;

    // ItemManager.AddItem(item, num, srea, none).
    virtual void AddItem(std::string const& item, int num, std::string const& srea) = 0;
};
