#pragma once
// ComicsForScreens: the comic story part the screens ask for (ComicStory), answered by the story
// functions of UIMain and the guide player. Installed by the composition root.

#include "screens/seams/ComicStory.h"

class ComicsForScreens final : public ComicStory {
public:
    std::string GetComicsPicInfo(levelXML const& entry) override;
    std::string GetPlotTheme() override;
    std::string GetPlotAnimationName(levelXML const& entry, bool scene) override;
    void PlayComicPlot(std::string const& objName, std::string const& storyName) override;
    bool PlayGal(std::string const& block, float delay, bool isPlayOnce) override;
    void CloseAllPlot() override;
    void CreateStoryPlayers(UIMain& ui, engine::GameObject* root) override;
};
