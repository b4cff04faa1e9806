#pragma once
// AwardTip: the reward notice. Stand-in until it is built.
// FIXME: replaced by the window's own header.

#include "screens/seams/SeamPanel.h"

class AwardTip : public engine::Component {
public:
    // Shows the window (it writes its name into the window-type register itself).
    void Open() { seam_panel::show(this, true); }
    // Confirms the reward shown and closes.
    void OnTxtBtn() { seam_panel::show(this, false); }
};
