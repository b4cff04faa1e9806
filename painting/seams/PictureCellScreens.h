#pragma once
// What a picture cell (SvgOne) asks of the user-interface root and its pages when it is shown
// or tapped (UIMain.inst, screens/): the guide hand, the loading panel, the theme page, the info
// screen and the unlock dialog (the comic parts are ComicCells).
// Without the root a question answers "none" and opening through a page that is not there
// answers false, so the cell opens the picture itself.

#include <string>

class PictureCellScreens {
public:
    static constexpr char const* seam_name = "PictureCellScreens";
    virtual ~PictureCellScreens() = default;

    // UIMain.inst.StopGuideEffect().
    virtual void StopGuideEffect() = 0;
    // UIMain.inst.uiLoading.SetText(text).
    virtual void SetLoadingText(std::string const& text) = 0;
    // UIMain.inst.themeDetailUI.MarkNormalPos(del).
    virtual void MarkNormalPos(bool del) = 0;
    // UIMain.inst.uiSvgInfo: typeName = category, then InitGetAD(id, stat, page, listtype,
    // listid). False when there is no info screen.
    virtual bool OpenSvgInfo(std::string const& category, int id, int stat, std::string const& page, int listtype,
                             int listid) = 0;
    // UIMain.inst.uiAdUnlock.InitGetAD(id, listtype, listid, typename).
    virtual void OpenAdUnlock(int id, int listtype, int listid, std::string const& typeName) = 0;
};
