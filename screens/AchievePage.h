#pragma once
// AchievePage: the achievement page that the rewards library builds (AchieveUI). UIMain keeps it
// under this base: the my-works page's achievement bar opens it, and the back key closes its
// award view (level 3 "AchieveAward") or leaves the page (level 2 "AchieveUI").

#include "engine/core/Component.h"

class AchievePage : public engine::Component {
public:
    // Opens the page over the my-works page: the one-time set-up, then the medal grid.
    virtual void OpenFromMyWorks() = 0;
    // Closes the award view of one achievement.
    virtual void OnCloseAward() = 0;
    // Leaves the page for the my-works page.
    virtual void OnClickBack() = 0;
};
