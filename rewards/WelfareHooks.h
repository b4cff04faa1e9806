#pragma once
// WelfareHooks: puts WelfareManager behind the hooks the main screen's deep link, the home
// category strip and the login window call (the catalogue reaches it through RewardsForContent).
// It lives on the root object from the start of the scene, so the calendar is kept when the
// content package is read.

#include "engine/core/Component.h"

class WelfareHooks : public engine::Component {
protected:
    void awake() override;
    void on_destroy() override;
};
