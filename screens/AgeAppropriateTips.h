#pragma once
// AgeAppropriateTips: the static age-rating notice (UIMain::inst->ageTips) that the settings page
// opens: the app's age rating and what it means, and a close button.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class AgeAppropriateTips : public engine::Component {
public:
    engine::Handle<engine::ui::Button> closeBtn;
    bool inited = false;

    // Builds the window (hidden) under `parent`, covering it.
    static AgeAppropriateTips* Create(engine::GameObject* parent);

    // The first call binds the close button; every call shows the window.
    void OnShowWin();
    void Open() { OnShowWin(); }
    void Close();
};
