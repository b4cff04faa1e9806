#pragma once
// What the gift-code window asks of the achievement manager: the intake of award pictures given
// outside the achievements (AchieveManager.inst.AddAwardMoBan). The achievement manager
// installs it; until then the window grants the pictures through the item manager itself.

#include <functional>
#include <string>
#include <vector>

struct AchieveAwardSeam {
    // Skips ids already received or missing from the catalogue, records the rest as award
    // pictures and grants them as one "svg" grant for `reason`.
    static inline std::function<void(std::vector<std::string> const& ids, std::string const& reason)> addAwardMoBan;

    static void Reset() { addAwardMoBan = nullptr; }
};
