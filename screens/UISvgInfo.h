#pragma once
// UISvgInfo: the picture info screen of a started or finished picture. Stand-in until it is
// built: a cell opens it, the back key closes it.
// FIXME: replaced by the info screen's own header.

#include "screens/seams/SeamPanel.h"

#include <string>

class UISvgInfo : public engine::Component {
public:
    std::string typeName;
    int mbid = 0;

    // Opens for picture `id`; `type` 2 finished, 3 started; `page`, the list code and list id
    // travel on to the painting mission.
    void InitGetAD(int id, int type, std::string const& page, int listType, int listId)
    {
        mbid = id;
        seam_panel::show(this, true);
    }
    void onbtnClose(engine::GameObject* obj) { seam_panel::show(this, false); }
};
