#pragma once
// ComicsForScreens: the comic story part the completion and picture info screens ask for. The
// story player and the episode catalogue of the story part are not built yet, so it answers as
// the app does without them: no picture is in an episode, nothing plays and no guide dialogue
// starts. Installed by the composition root.
// FIXME: forward to the story player when it lands.

#include "screens/seams/ComicStory.h"

class ComicsForScreens final : public ComicStory {
public:
    std::string GetComicsPicInfo(levelXML const& entry) override;
    std::string GetPlotTheme() override;
    std::string GetPlotAnimationName(levelXML const& entry, bool scene) override;
    void PlayComicPlot(std::string const& objName, std::string const& storyName) override;
    bool PlayGal(std::string const& block, float delay, bool isPlayOnce) override;
};
