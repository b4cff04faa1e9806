#pragma once
// What the screens ask of the item manager (rewards/): the rewards still queued from an earlier
// run, applied at the main screen's start-up, and grants (the deep-link gift, the age
// questionnaire), each queued and announced by the reward notice.

#include <string>
#include <vector>

class ItemRewards {
public:
    static constexpr char const* seam_name = "ItemRewards";
    virtual ~ItemRewards() = default;

    // ItemManager.OnLoginAward().
    virtual void OnLoginAward() = 0;
    // ItemManager.AddItem(item, num, srea, szMcid).
    virtual void AddItem(std::string const& item, int num, std::string const& srea,
                         std::vector<std::string> const& szMcid) = 0;
};
