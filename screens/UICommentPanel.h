#pragma once
// UICommentPanel: the comic rating pop-up. Stand-in until it is built.
// FIXME: replaced by the window's own header.

#include "screens/StandInPanel.h"

class UICommentPanel : public engine::Component {
public:
    // Shows the window (it writes its name into the window-type register itself).
    void Open() { stand_in_panel::show(this, true); }
    void Close() { stand_in_panel::show(this, false); }
};
