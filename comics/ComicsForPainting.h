#pragma once
// ComicsForPainting: the comic story part the painting mission asks for (PaintingStory): the
// story-line manager and the story functions of UIMain. Installed by the composition root.

#include "painting/seams/PaintingStory.h"

class ComicsForPainting final : public PaintingStory {
public:
    void InitPlotJson(levelXML const& entry) override;
    std::vector<int> keyNum() override;
    std::vector<PlotDetails> conversations() override;
    void AddCompleteNum(int numId) override;
    void RemoveHasCompletedNum(int numId) override;
    void FinishClear() override;
    void PopCarriedOut() override;
    void SetIsAnimation(bool on) override;
    void SequentialExecutionPlot() override;

    std::string GetPlotTheme() override;
    std::string GetComicsPicInfo(levelXML const& entry) override;
    std::string GetPlotAnimationName(levelXML const& entry, bool scene) override;
    void PlayComicPlot(std::string const& objName, std::string const& storyName, std::function<void()> then) override;
};
