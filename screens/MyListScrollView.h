#pragma once
// MyListScrollView: the my-works page, a page of the bottom tab bar. Stand-in until it is
// built: a page that shows and hides with its tab and holds the profile header.
// FIXME: replaced by the my-works page.

#include "screens/MyUserInfo.h"
#include "screens/seams/SeamPanel.h"

#include "engine/ui/RectTransform.h"

class MyListScrollView : public engine::Component {
public:
    static inline engine::Handle<MyListScrollView> inst;
    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<MyUserInfo> userInfo;
    bool needReload = false;

    void InitMyScrollMain() { inst = this; }
    void MenuShowMain() { seam_panel::show(this, true); }
    void Close() { seam_panel::show(this, false); }
    // The lists are rebuilt at the next show.
    void NeedReloadData() { needReload = true; }
};
