/*
 * Passes calls from the screens on to the comic classes: story calls go to the static functions of
 * UIMainStory or to the guide player held by UIMain, and screen calls go to the comic tab, the
 * episode screen, the zoom overlay or the comment panel. The object has no state of its own. The
 * Create functions store what they build in fields of UIMain, and later calls find the screens
 * through those fields or through the classes' own instance handles. While a screen does not
 * exist, calls to it do nothing or answer false or null.
 */
#include "comics/ComicsForScreens.h"

#include "comics/ComicDetailUI.h"
#include "comics/FourFrameComicCon.h"
#include "comics/UICommentPanel.h"
#include "comics/UIFourFrameTransition.h"
#include "comics/UIMainStory.h"
#include "comics/UIPlot.h"

#include "screens/UIMain.h"

#include "engine/core/Log.h"

// [SECTION] The story part

std::string ComicsForScreens::GetComicsPicInfo(levelXML const& entry) { return UIMainStory::GetComicsPicInfo(entry); }

std::string ComicsForScreens::GetPlotTheme() { return UIMainStory::GetPlotTheme(); }

std::string ComicsForScreens::GetPlotAnimationName(levelXML const& entry, bool scene)
{
    return UIMainStory::GetPlotAnimationName(entry, scene);
}

void ComicsForScreens::PlayComicPlot(std::string const& objName, std::string const& storyName)
{
    UIMainStory::PlayComicPlot(objName, storyName);
}

bool ComicsForScreens::PlayGal(std::string const& block, float delay, bool isPlayOnce)
{
    UIPlot* guide = UIMain::inst ? UIMain::inst->uiPlot.get() : nullptr;
    // Without a main screen or a guide player the block is logged and reported as not played.
    if (!guide) {
        engine::Log::warning("ComicsForScreens: no guide player for " + block);
        return false;
    }
    return guide->PlayGal(block, delay, isPlayOnce);
}

void ComicsForScreens::CloseAllPlot() { UIMainStory::CloseAllPlot(); }

void ComicsForScreens::CreateStoryPlayers(UIMain& ui, engine::GameObject* root)
{
    UIMainStory::CreateStoryPlayers(ui, root);
}

// [SECTION] The screens

void ComicsForScreens::CreateComicTab(UIMain& ui, engine::GameObject* parent)
{
    ui.fourframeScrollView = FourFrameComicCon::Create(parent);
}

void ComicsForScreens::CreateComicDetail(UIMain& ui, engine::GameObject* parent)
{
    ui.comicDetailUI = ComicDetailUI::Create(parent);
}

void ComicsForScreens::CreateTransition(UIMain& ui, engine::GameObject* parent)
{
    ui.fourTransition = UIFourFrameTransition::Create(parent);
}

void ComicsForScreens::CreateCommentPanel(UIMain& ui, engine::GameObject* parent)
{
    ui.uiCommentPanel = UICommentPanel::Create(parent);
    // The link is made only if the episode screen already stands, so CreateComicDetail has to run
    // before this.
    if (auto* screen = ui.comicDetailUI.get())
        screen->commentPanel = ui.uiCommentPanel;
}

void ComicsForScreens::InitScrollMain()
{
    // Goes through UIMain's field because FourFrameComicCon::inst is not set until this
    // InitScrollMain has run; MenuShowMain, CloseUI, SmoothToTop and ComicTabRect depend on that
    // handle.
    if (UIMain::inst && UIMain::inst->fourframeScrollView)
        UIMain::inst->fourframeScrollView->InitScrollMain();
}

void ComicsForScreens::MenuShowMain()
{
    if (FourFrameComicCon::inst)
        FourFrameComicCon::inst->MenuShowMain();
}

void ComicsForScreens::CloseUI()
{
    if (FourFrameComicCon::inst)
        FourFrameComicCon::inst->CloseUI();
}

void ComicsForScreens::SmoothToTop()
{
    if (FourFrameComicCon::inst)
        FourFrameComicCon::inst->SmoothToTop();
}

engine::ui::RectTransform* ComicsForScreens::ComicTabRect()
{
    return FourFrameComicCon::inst ? FourFrameComicCon::inst->theRectTransform.get() : nullptr;
}

void ComicsForScreens::OnClickBackBtn()
{
    if (ComicDetailUI::Instance)
        ComicDetailUI::Instance->OnClickBackBtn();
}

void ComicsForScreens::CloseComicDetail()
{
    if (ComicDetailUI::Instance)
        ComicDetailUI::Instance->OnClose();
}

bool ComicsForScreens::ComicDetailShown() { return ComicDetailUI::Instance && ComicDetailUI::Instance->Shown(); }

void ComicsForScreens::ShowComicDetail(bool show)
{
    // Switches only the game object on or off; unlike CloseComicDetail it does not go through
    // OnClose.
    if (auto* screen = ComicDetailUI::Instance.get())
        screen->game_object()->set_active(show);
}

void ComicsForScreens::CloseCommentPanel()
{
    if (UIMain::inst && UIMain::inst->uiCommentPanel)
        UIMain::inst->uiCommentPanel->Close();
}

bool ComicsForScreens::TransitionShown()
{
    return UIMain::inst && UIMain::inst->fourTransition && UIMain::inst->fourTransition->BackgroundShown();
}
