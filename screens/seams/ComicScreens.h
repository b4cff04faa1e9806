#pragma once
// The comic screens (comics/) as the main interface and its tab bar, back key and picture info
// screen use them: the comic tab, the episode screen, the zoom overlay into painting and the
// comic rating pop-up. The comics library builds them into the main interface, which keeps
// their handles (UIMain.fourframeScrollView, comicDetailUI, fourTransition, uiCommentPanel) for
// the libraries above; the screens themselves only call through here.

#include "engine/core/Seam.h"

class UIMain;

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
} // namespace engine

class ComicScreens {
public:
    static constexpr char const* seam_name = "ComicScreens";
    virtual ~ComicScreens() = default;

    // Each builds its screen under `parent` (the main canvas), hidden, and stores it in `ui`.
    virtual void CreateComicTab(UIMain& ui, engine::GameObject* parent) = 0;
    virtual void CreateComicDetail(UIMain& ui, engine::GameObject* parent) = 0;
    virtual void CreateTransition(UIMain& ui, engine::GameObject* parent) = 0;
    virtual void CreateCommentPanel(UIMain& ui, engine::GameObject* parent) = 0;

    // FourFrameComicCon: InitScrollMain, MenuShowMain, CloseUI, SmoothToTop and the page's
    // rectangle for the tab slides (null without a tab).
    virtual void InitScrollMain() = 0;
    virtual void MenuShowMain() = 0;
    virtual void CloseUI() = 0;
    virtual void SmoothToTop() = 0;
    virtual engine::ui::RectTransform* ComicTabRect() = 0;

    // ComicDetailUI: OnClickBackBtn, OnClose, and hiding or showing it in place while the
    // picture info screen covers it.
    virtual void OnClickBackBtn() = 0;
    virtual void CloseComicDetail() = 0;
    virtual bool ComicDetailShown() = 0;
    virtual void ShowComicDetail(bool show) = 0;

    // UICommentPanel.Close.
    virtual void CloseCommentPanel() = 0;
    // The zoom overlay's backdrop is up: the back key waits.
    virtual bool TransitionShown() = 0;
};

// The comic screens; null in a build of the screens without them (their own tests), where the
// comic tab, the episode screen and their windows do not exist.
inline ComicScreens* comic_screens()
{
    return engine::Seam<ComicScreens>::installed() ? engine::seam<ComicScreens>() : nullptr;
}
