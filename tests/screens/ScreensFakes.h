#pragma once
// Recording stand-ins for what the screens ask of the libraries above them (the comic story
// part), installed for the life of the object. The defaults answer as the app does before those
// libraries come up: no picture in an episode and no story player.

#include "screens/seams/ComicStory.h"

#include "engine/core/Seam.h"

#include <string>
#include <vector>

namespace cbn_test {

struct FakeComicStory final : ComicStory {
    std::string picInfo;
    std::string theme;
    // The opening (scene) and closing blocks of every picture's episode.
    std::string sceneBlock;
    std::string closingBlock;
    // "object story" for each story block played.
    std::vector<std::string> plots;
    // A story player is there: the guide dialogue plays.
    bool player = false;
    // "block delay×10[ once]" for each guide dialogue played.
    std::vector<std::string> guides;

    std::string GetComicsPicInfo(levelXML const&) override { return picInfo; }
    std::string GetPlotTheme() override { return theme; }
    std::string GetPlotAnimationName(levelXML const&, bool scene) override { return scene ? sceneBlock : closingBlock; }
    void PlayComicPlot(std::string const& objName, std::string const& storyName) override
    {
        plots.push_back(objName + " " + storyName);
    }
    bool PlayGal(std::string const& block, float delay, bool isPlayOnce) override
    {
        if (!player)
            return false;
        guides.push_back(block + " " + std::to_string(int(delay * 10)) + (isPlayOnce ? " once" : ""));
        return true;
    }
};

struct ScreensFakes {
    FakeComicStory story;

    engine::ScopedSeam<ComicStory> storySeam{&story};
};

} // namespace cbn_test
