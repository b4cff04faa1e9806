#pragma once
// What the painting mission, its screen and its palette bar ask of the comic story part
// (comics/): the in-painting story lines of the picture being painted (PlotManager) and the
// names and scenes of a comic picture (the story functions of UIMain). Installed by the
// composition root.

#include "painting/PlotDetails.h"

#include <functional>
#include <string>
#include <vector>

class levelXML;

class PaintingStory {
public:
    static constexpr char const* seam_name = "PaintingStory";
    virtual ~PaintingStory() = default;

    // [SECTION] Story lines (PlotManager)

    // A mission begins for `entry`: forget the last picture's lines and load this one's.
    virtual void InitPlotJson(levelXML const& entry) = 0;
    virtual std::vector<int> keyNum() = 0;
    virtual std::vector<PlotDetails> conversations() = 0;
    virtual void AddCompleteNum(int numId) = 0;
    virtual void RemoveHasCompletedNum(int numId) = 0;
    virtual void FinishClear() = 0;
    // The bubble of the queue's head has ended: the head goes, isAnimation clears.
    virtual void PopCarriedOut() = 0;
    virtual void SetIsAnimation(bool on) = 0;
    virtual void SequentialExecutionPlot() = 0;

    // [SECTION] Comic pictures (UIMain)

    // UIMain.GetPlotTheme for the mission's picture: the comic's TopicName.
    virtual std::string GetPlotTheme() = 0;
    // "TopicStoryId-chapter-k", "" for a picture in no episode.
    virtual std::string GetComicsPicInfo(levelXML const& entry) = 0;
    // "1-k-Scene" (scene) or "1-k-Finish".
    virtual std::string GetPlotAnimationName(levelXML const& entry, bool scene) = 0;
    // UIMain.PlayComicPlot(objName, storyName); `then` becomes UIMain.OnPlotPlayCompletedCallback
    // when given (it runs when the scene ends).
    virtual void PlayComicPlot(std::string const& objName, std::string const& storyName,
                               std::function<void()> then) = 0;
};
