#pragma once
// ComicsForPainting: the comic story's answers to the painting library (ComicPlots,
// StoryLines). FIXME: the story work has not landed, so these give the answers of a catalogue
// with no story lines: no picture is in an episode, no scene plays, no colour releases a line.

#include "painting/seams/ComicPlots.h"
#include "painting/seams/StoryLines.h"

class ComicsForPainting : public ComicPlots, public StoryLines {
public:
    // ComicPlots
    std::string GetPlotTheme(levelXML const& xml) override;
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
