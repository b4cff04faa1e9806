#pragma once
// ComicDetailUI: the comic episode screen. Stand-in until it is built: picture cells read its
// current comic, the back key leaves it.
// FIXME: replaced by the episode screen.

#include "app/ZuSingleMono.h"
#include "screens/seams/SeamPanel.h"

class ComicDetailUI : public ZuSingleMono<ComicDetailUI> {
public:
    // The comic shown, 0-based; -1 before any.
    int chapterIndex = -1;

    void OnClickBackBtn() { OnClose(); }
    void OnClose() { seam_panel::show(this, false); }
};
