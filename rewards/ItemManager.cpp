#include "rewards/ItemManager.h"

ItemManager& ItemManager::inst()
{
    static ItemManager s_inst;
    return s_inst;
}

void ItemManager::AddItem(std::string const& item, int num, std::string const& srea, std::vector<std::string> const& szMcid)
{
}
