#pragma once
// UISignIn: the timed sign-in window. Stand-in until it is built.
// FIXME: replaced by the window's own header.

#include "screens/seams/SeamPanel.h"

class UISignIn : public engine::Component {
public:
    // Shows the window (it writes its name into the window-type register itself).
    void Open() { seam_panel::show(this, true); }
    void OnClose() { seam_panel::show(this, false); }
};
