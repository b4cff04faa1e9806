#pragma once
// UIWenJuan: the questionnaire invitation. Stand-in until it is built.
// FIXME: replaced by the window's own header.

#include "screens/seams/SeamPanel.h"

class UIWenJuan : public engine::Component {
public:
    // Shows the window (it writes its name into the window-type register itself).
    void Open() { seam_panel::show(this, true); }
    void Close() { seam_panel::show(this, false); }
};
