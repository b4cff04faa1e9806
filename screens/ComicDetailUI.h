#pragma once
// ComicDetailUI: the comic episode screen. Stand-in until it is built: picture cells read its
// current comic, the back key leaves it.
// FIXME: replaced by the episode screen.

#include "app/ZuSingleMono.h"
#include "screens/StandInPanel.h"

class ComicDetailUI : public ZuSingleMono<ComicDetailUI> {
public:
    // The comic shown, 0-based; -1 before any.
    int chapterIndex = -1;

    void OnClickBackBtn() { OnClose(); }
    void OnClose() { stand_in_panel::show(this, false); }
};
