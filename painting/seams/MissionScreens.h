#pragma once
// What the painting engine asks of the screens around a mission (screens/): the user-interface
// root UIMain with its window register and network-error window, the tab bar UIMenu, the theme
// page ThemeDetailUI, the my-works list, the rating
// prompt and the questionnaire. A screen that does not exist yet does nothing, and the rating
// prompt does not open.

#include <string>

class MissionScreens {
public:
    static constexpr char const* seam_name = "MissionScreens";
    virtual ~MissionScreens() = default;

    // UIMain.InitUIMain().
    virtual void InitUIMain() = 0;
    // UIMain.nowWindowType1..4 (level 1 to 4).
    virtual void SetWindowType(int level, std::string const& name) = 0;
    // UINetErr.ShowNetworkError(type, type2).
    virtual void ShowNetworkError(int type, int type2) = 0;
    // UIMenu.Close() and UIMenu.ShowMain().
    virtual void CloseMenu() = 0;
    virtual void ShowMain() = 0;
    // ThemeDetailUI.Close() and ThemeDetailUI.Open().
    virtual void CloseThemeDetail() = 0;
    virtual void OpenThemeDetail() = 0;
    // MyListScrollView.NeedReloadData(): the my-works lists are rebuilt at their next show.
    virtual void NeedReloadData() = 0;
    // UIMain.CheckOpenPingJia(type): whether the rating prompt opened.
    virtual bool CheckOpenPingJia(int type) = 0;
    // UIWenJuan.OnShowUI(): the questionnaire invitation.
    virtual void ShowWenJuan() = 0;
};
