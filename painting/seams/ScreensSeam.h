#pragma once
// The screens around a mission that the painting engine opens, closes or asks (screens/,
// comics/): the user-interface root UIMain, the tab bar UIMenu, the comic episode screen
// ComicDetailUI, the theme page ThemeDetailUI, the my-works list, the questionnaire invitation,
// the tutorial clips, the completion screen UIFinish and the picture info screen UISvgInfo.
// Each owner installs its hooks when it comes up; until then the calls do nothing and the
// questions answer "no" or "".

#include <functional>
#include <string>

class levelXML;

struct MissionScreensSeam {
    // UIMain.InitUIMain().
    static inline std::function<void()> initUIMain;
    // UIMenu.Close() and UIMenu.ShowMain().
    static inline std::function<void()> closeMenu;
    static inline std::function<void()> showMain;
    // ComicDetailUI.OnClose() and OnRefresh(true, true).
    static inline std::function<void()> closeComicDetail;
    static inline std::function<void()> refreshComicDetail;
    // ThemeDetailUI.Close() and Open().
    static inline std::function<void()> closeThemeDetail;
    static inline std::function<void()> openThemeDetail;
    // MyListScrollView.NeedReloadData().
    static inline std::function<void()> needReloadMyList;
    // UISoftboot.Close().
    static inline std::function<void()> closeSoftboot;
    // UIMain.CheckOpenPingJia(0): whether the rating prompt opened.
    static inline std::function<bool(int)> checkOpenPingJia;
    // UIWenJuan.OnShowUI().
    static inline std::function<void()> showWenJuan;

    // UIFinish.GetPlotObjName(entry). The rest of the story is asked through PaintingStory.
    static inline std::function<std::string(levelXML const&)> getPlotObjName;

    // UIFinish.InitFinish(entry, false), UIFinish.playFinish() and UIFinish.shouldShowReplay.
    static inline std::function<void(levelXML const&, bool)> initFinish;
    static inline std::function<void()> playFinish;
    static inline std::function<void()> setShouldShowReplay;
    // UISvgInfo.LoadSaveImageOK() and UISvgInfo.ShowJvg().
    static inline std::function<void()> loadSaveImageOK;
    static inline std::function<void()> showJvg;

    static void Call(std::function<void()> const& f)
    {
        if (f)
            f();
    }
    static void Reset()
    {
        initUIMain = closeMenu = showMain = nullptr;
        closeComicDetail = refreshComicDetail = nullptr;
        closeThemeDetail = openThemeDetail = nullptr;
        needReloadMyList = closeSoftboot = nullptr;
        checkOpenPingJia = nullptr;
        showWenJuan = nullptr;
        getPlotObjName = nullptr;
        initFinish = nullptr;
        playFinish = setShouldShowReplay = nullptr;
        loadSaveImageOK = showJvg = nullptr;
    }
};
