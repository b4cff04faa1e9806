#pragma once
// ComicsForPainting: the comics' answers to the painting library: the episode screen and the zoom
// overlay for the picture cell and the painting screen (ComicCells), the story functions of UIMain
// (ComicPlots) and the in-painting story lines of PlotManager (StoryLines). Installed by the
// composition root.

#include "painting/seams/ComicCells.h"
#include "painting/seams/ComicPlots.h"
#include "painting/seams/StoryLines.h"

class ComicsForPainting : public ComicCells, public ComicPlots, public StoryLines {
public:
    // ComicCells
    int CurrentComicIndex() override;
    void CloseComicDetail() override;
    void RefreshComicDetail() override;
    void LoadTransitionImage(levelXML const& xml) override;
    void OpenThroughTransition(engine::ui::RawImage* raw, engine::Transform* trans, BeginParameter const& parameter,
                               ReadyBegin readyBegin) override;
    bool TransitionCompleted() override;
    void CloseTransition() override;

    // ComicPlots
    std::string GetPlotTheme() override;
    std::string GetComicsPicInfo(levelXML const& xml) override;
    std::string GetPlotAnimationName(levelXML const& xml, bool isSceneAni) override;
    bool PlayComicPlot(std::string const& objName, std::string const& storyName,
                       std::function<void()> completed) override;

    // StoryLines
    void InitPlotJson(levelXML const& xml) override;
    std::vector<int> keyNum() override;
    std::vector<PlotDetails> conversations() override;
    void AddCompleteNum(int n) override;
    void RemoveHasCompletedNum(int n) override;
    void FinishClear() override;
    void PopCarriedOut() override;
    void SetIsAnimation(bool value) override;
    void SequentialExecutionPlot() override;
};
