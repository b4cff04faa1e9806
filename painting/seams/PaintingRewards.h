#pragma once
// What the painting screen asks of the rewards (rewards/): the item layer ItemManager, which
// counts a granted item when its fly-in arrives, and the reward notice (UIMain.inst.uiAwardTip),
// whose icons the fly-in starts from. Without the notice the fly-in starts at its label.

#include "engine/core/Math.h"

#include <optional>
#include <string>

class PaintingRewards {
public:
    static constexpr char const* seam_name = "PaintingRewards";
    virtual ~PaintingRewards() = default;

    // ItemManager.OnAddItem(item, num, reason, cut).
    virtual void OnAddItem(std::string const& item, int num, std::string const& reason, bool cut) = 0;
    // World position of the reward notice's hint-bulb icon (hint true) or magic-pen icon.
    virtual std::optional<engine::Vec3> AwardIconPosition(bool hint) = 0;
};
