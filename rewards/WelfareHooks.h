#pragma once
// WelfareHooks: makes the WelfareManager of the scene and releases it when the scene goes. It
// lives on the root object from the start of the scene, so the calendar is kept when the content
// package is read. The catalogue reaches the manager through RewardsForContent, the screens
// through RewardsForScreens.

#include "engine/core/Component.h"

class WelfareHooks : public engine::Component {
protected:
    void awake() override;
    void on_destroy() override;
};
