/*
 * Hands the painting screen's grants to ItemManager and finds the notice's icon through UIMain.
 */
#include "rewards/RewardsForPainting.h"

#include "rewards/AwardTip.h"
#include "rewards/ItemManager.h"
#include "screens/UIMain.h"

void RewardsForPainting::OnAddItem(std::string const& item, int num, std::string const& reason, bool cut)
{
    ItemManager::inst().OnAddItem(item, num, reason, cut);
}

std::optional<engine::Vec3> RewardsForPainting::AwardIconPosition(bool hint)
{
    UIMain* ui = UIMain::inst.get();
    AwardTip* notice = ui ? engine::handle_cast<AwardTip>(ui->uiAwardTip).get() : nullptr;
    // Empty when the interface root, the notice or its icon is missing.
    return notice ? notice->IconPosition(hint) : std::nullopt;
}
