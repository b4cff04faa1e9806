#pragma once
// SettingUI: the settings page. Stand-in until it is built: the gear opens it, the back key
// leaves it.
// FIXME: replaced by the settings page.

#include "screens/seams/SeamPanel.h"

class SettingUI : public engine::Component {
public:
    void InitSettingUI() { seam_panel::show(this, true); }
    void onbtnHome() { seam_panel::show(this, false); }
};
