#pragma once
// FourFrameComicCon: the comic tab, a page of the bottom tab bar. Stand-in until it is built: a
// page that shows and hides with its tab.
// FIXME: replaced by the comic tab.

#include "screens/StandInPanel.h"

#include "engine/ui/RectTransform.h"

class FourFrameComicCon : public engine::Component {
public:
    static inline engine::Handle<FourFrameComicCon> inst;
    engine::Handle<engine::ui::RectTransform> theRectTransform;

    void InitScrollMain() { inst = this; }
    void MenuShowMain() { stand_in_panel::show(this, true); }
    void CloseUI() { stand_in_panel::show(this, false); }
    void SmoothToTop() {}
};
