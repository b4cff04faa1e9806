#pragma once
// AdUnlock: the picture-unlock dialog. Stand-in until it is built: a cell of a locked picture
// opens it, the back key closes it.
// FIXME: replaced by the unlock dialog.

#include "screens/seams/SeamPanel.h"

#include <string>

class AdUnlock : public engine::Component {
public:
    int mbid = 0;

    // Opens for picture `id`, asked from list code `type` and list `listId`; `kind` names the
    // analytics category.
    void InitGetAD(int id, int type, int listId, std::string const& kind)
    {
        mbid = id;
        seam_panel::show(this, true);
    }
    void Close() { seam_panel::show(this, false); }
};
