#pragma once
// ThemeDetailUI: the theme page. Stand-in until it is built: theme cards and the banner open it,
// a tab switch and the back key close it.
// FIXME: replaced by the theme page.

#include "screens/seams/SeamPanel.h"

#include <string>

class listJXXML;

class ThemeDetailUI : public engine::Component {
public:
    std::string themeId;
    int ntype = 0;

    void InitData() {}
    // Opens the page of `theme`; `ntype` 3 from the home page, 4 from the my-works page.
    void SetData(listJXXML const& theme, int type);
    // Shows the page again as it was (after a picture opened from it).
    void Open() { seam_panel::show(this, true); }
    void Close() { seam_panel::show(this, false); }
    void OnClickBack() { Close(); }
    // Keeps (false) or resets (true) the grid position for the next show.
    void MarkNormalPos(bool toTop) {}
};

#include "content/listJXXML.h"

inline void ThemeDetailUI::SetData(listJXXML const& theme, int type)
{
    themeId = theme.id;
    ntype = type;
    seam_panel::show(this, true);
}
