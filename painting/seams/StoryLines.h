#pragma once
// What the painting screen and its palette bar ask of the in-painting story lines of a comic
// picture (PlotManager, comics/): loading a picture's lines, which colour numbers release a
// line, the lines, and the queue the bubble plays.

#include "painting/PlotDetails.h"

#include <vector>

class levelXML;

class StoryLines {
public:
    static constexpr char const* seam_name = "StoryLines";
    virtual ~StoryLines() = default;

    // PlotManager.InitPlotJson(xml): a painting mission begins; the last picture's lines go and
    // a comic picture's lines load.
    virtual void InitPlotJson(levelXML const& xml) = 0;
    // PlotManager.keyNum: the colour numbers (groupId + 1) of the picture's lines.
    virtual std::vector<int> keyNum() = 0;
    // PlotManager.conversations: the picture's lines.
    virtual std::vector<PlotDetails> conversations() = 0;
    // PlotManager.AddCompleteNum(n) and RemoveHasCompletedNum(n).
    virtual void AddCompleteNum(int n) = 0;
    virtual void RemoveHasCompletedNum(int n) = 0;
    // PlotManager.FinishClear().
    virtual void FinishClear() = 0;
    // PlotManager.needCarriedOutList.RemoveAt(0): the line the bubble showed is done.
    virtual void PopCarriedOut() = 0;
    // PlotManager.isAnimation = value.
    virtual void SetIsAnimation(bool value) = 0;
    // PlotManager.SequentialExecutionPlot(): the next queued line.
    virtual void SequentialExecutionPlot() = 0;
};
