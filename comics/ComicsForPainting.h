#pragma once
// ComicsForPainting: the comic story's answers to the painting library (ComicPlots,
// StoryLines), installed by the composition root. The story player and the in-painting story
// lines are not built yet, so it answers as the app does without them: no picture is in an
// episode, no scene plays, no colour releases a line.
// FIXME: forward to the story player and PlotManager when they land.

#include "painting/seams/ComicPlots.h"
#include "painting/seams/StoryLines.h"

class ComicsForPainting : public ComicPlots, public StoryLines {
public:
    // ComicPlots
    std::string GetPlotTheme() override;
    std::string GetComicsPicInfo(levelXML const& xml) override;
    std::string GetPlotAnimationName(levelXML const& xml, bool isSceneAni) override;
    bool PlayComicPlot(std::string const& objName, std::string const& storyName,
                       std::function<void()> completed) override;

    // StoryLines
    std::vector<int> keyNum() override;
    std::vector<PlotDetails> conversations() override;
    void AddCompleteNum(int n) override;
    void RemoveHasCompletedNum(int n) override;
    void FinishClear() override;
    void PopCarriedOut() override;
    void SetIsAnimation(bool value) override;
    void SequentialExecutionPlot() override;
};
