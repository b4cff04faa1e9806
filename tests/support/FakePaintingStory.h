#pragma once
// A recording stand-in for the comic story part as the painting mission asks it
// (PaintingStory): scripted story lines and names, counted calls.

#include "painting/seams/PaintingStory.h"

#include "engine/core/Seam.h"

#include <string>
#include <vector>

namespace cbn_test {

struct FakePaintingStory final : PaintingStory {
    std::vector<int> keys;
    std::vector<PlotDetails> lines;
    std::string theme;
    std::string picInfo;
    std::string sceneBlock;
    std::string closingBlock;

    std::vector<int> initialised; // picture ids
    std::vector<int> reported;    // AddCompleteNum
    std::vector<int> trimmed;     // RemoveHasCompletedNum
    int cleared = 0;
    int popped = 0;
    int next = 0;
    std::vector<bool> animation;
    std::vector<std::string> plays; // "object story"

    void InitPlotJson(levelXML const& entry) override;
    std::vector<int> keyNum() override { return keys; }
    std::vector<PlotDetails> conversations() override { return lines; }
    void AddCompleteNum(int n) override { reported.push_back(n); }
    void RemoveHasCompletedNum(int n) override { trimmed.push_back(n); }
    void FinishClear() override { ++cleared; }
    void PopCarriedOut() override { ++popped; }
    void SetIsAnimation(bool on) override { animation.push_back(on); }
    void SequentialExecutionPlot() override { ++next; }
    std::string GetPlotTheme() override { return theme; }
    std::string GetComicsPicInfo(levelXML const&) override { return picInfo; }
    std::string GetPlotAnimationName(levelXML const&, bool scene) override { return scene ? sceneBlock : closingBlock; }
    void PlayComicPlot(std::string const& objName, std::string const& storyName, std::function<void()>) override
    {
        plays.push_back(objName + " " + storyName);
    }
};

// Installs a FakePaintingStory for one scope.
struct ScopedPaintingStory {
    FakePaintingStory story;
    engine::ScopedSeam<PaintingStory> seam{&story};
};

} // namespace cbn_test
