/*
 * Forwards grants without picture ids, so a picture grant queues nothing.
 */
#include "rewards/RewardsForData.h"

#include "rewards/ItemManager.h"

void RewardsForData::AddItem(std::string const& item, int num, std::string const& srea)
{
    ItemManager::inst().AddItem(item, num, srea, {});
}
