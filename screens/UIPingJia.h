#pragma once
// UIPingJia: the store-rating prompt. Stand-in until it is built.
// FIXME: replaced by the window's own header.

#include "screens/StandInPanel.h"

class UIPingJia : public engine::Component {
public:
    // Shows the window (it writes its name into the window-type register itself).
    void Open() { stand_in_panel::show(this, true); }
    void Close() { stand_in_panel::show(this, false); }
    // Opens the prompt for trigger type `nType`.
    void OnShowUI(int nType) { Open(); }
};
