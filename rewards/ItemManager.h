#pragma once
// ItemManager: the item layer (hint bulbs, magic pens, pictures, the ad-free flag). Declared
// here for the player object, which grants hint bulbs through it.
// FIXME: the pending-reward queue and its notice come with the rewards; AddItem does nothing yet.

#include <string>
#include <vector>

class ItemManager {
public:
    static ItemManager& inst();

    // Queues one pending reward of `num` of `item`, granted for the reason `srea`.
    void AddItem(std::string const& item, int num, std::string const& srea, std::vector<std::string> const& szMcid);
};
