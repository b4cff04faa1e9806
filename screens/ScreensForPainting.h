#pragma once
// ScreensForPainting: the screens' answers to the painting library (MissionScreens,
// FinishScreens, GameScreenHost, PictureCellScreens), forwarded to UIMain.inst and its pages;
// a page that does not exist yet does nothing and a question gets the answer of an absent page.

#include "painting/seams/FinishScreens.h"
#include "painting/seams/GameScreenHost.h"
#include "painting/seams/MissionScreens.h"
#include "painting/seams/PictureCellScreens.h"

class ScreensForPainting : public MissionScreens,
                           public FinishScreens,
                           public GameScreenHost,
                           public PictureCellScreens {
public:
    // MissionScreens
    void InitUIMain() override;
    void SetWindowType(int level, std::string const& name) override;
    void ShowNetworkError(int type, int type2) override;
    void CloseMenu() override;
    void ShowMain() override;
    void CloseThemeDetail() override;
    void OpenThemeDetail() override;
    void NeedReloadData() override;
    bool CheckOpenPingJia(int type) override;
    void ShowWenJuan() override;

    // FinishScreens
    void InitFinish(levelXML const& entry, bool show) override;
    void playFinish() override;
    void SetShouldShowReplay() override;
    std::string GetPlotObjName(levelXML const& entry) override;
    void LoadSaveImageOK() override;
    void ShowJvg() override;

    // GameScreenHost
    bool isPad() override;
    void SetFitRectImage(bool enabled) override;
    void SetBtnSetup() override;

    // PictureCellScreens
    void StopGuideEffect() override;
    void SetLoadingText(std::string const& text) override;
    void MarkNormalPos(bool del) override;
    bool OpenSvgInfo(std::string const& category, int id, int stat, std::string const& page, int listtype,
                     int listid) override;
    void OpenAdUnlock(int id, int listtype, int listid, std::string const& typeName) override;
};
