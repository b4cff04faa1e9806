#pragma once
// ComicsForScreens: the comic screens as the lower libraries reach them. For the screens: the
// comic tab, the episode screen, the zoom overlay and the rating pop-up (ComicScreens); and the comic
// story part the screens ask for (ComicStory), answered by the story functions of UIMain and the
// guide player. Installed by the composition root.

#include "screens/seams/ComicScreens.h"
#include "screens/seams/ComicStory.h"

class ComicsForScreens final : public ComicStory, public ComicScreens {
public:
    // ComicStory
    std::string GetComicsPicInfo(levelXML const& entry) override;
    std::string GetPlotTheme() override;
    std::string GetPlotAnimationName(levelXML const& entry, bool scene) override;
    void PlayComicPlot(std::string const& objName, std::string const& storyName) override;
    bool PlayGal(std::string const& block, float delay, bool isPlayOnce) override;
    void CloseAllPlot() override;
    void CreateStoryPlayers(UIMain& ui, engine::GameObject* root) override;

    // ComicScreens
    void CreateComicTab(UIMain& ui, engine::GameObject* parent) override;
    void CreateComicDetail(UIMain& ui, engine::GameObject* parent) override;
    void CreateTransition(UIMain& ui, engine::GameObject* parent) override;
    void CreateCommentPanel(UIMain& ui, engine::GameObject* parent) override;
    void InitScrollMain() override;
    void MenuShowMain() override;
    void CloseUI() override;
    void SmoothToTop() override;
    engine::ui::RectTransform* ComicTabRect() override;
    void OnClickBackBtn() override;
    void CloseComicDetail() override;
    bool ComicDetailShown() override;
    void ShowComicDetail(bool show) override;
    void CloseCommentPanel() override;
    bool TransitionShown() override;
};
