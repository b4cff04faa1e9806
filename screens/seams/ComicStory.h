#pragma once
// What the screens ask of the comic story part (comics/): a picture's comic key, the theme and
// closing scene of its episode, playing a story block on a story object, the guide player's
// dialogues, and the story players the main interface holds.

#include <string>

class levelXML;
class UIMain;

namespace engine {
class GameObject;
}

class ComicStory {
public:
    static constexpr char const* seam_name = "ComicStory";
    virtual ~ComicStory() = default;

    // UIMain.GetComicsPicInfo(entry): "TopicStoryId-chapter-k", "" for a picture in no episode.
    virtual std::string GetComicsPicInfo(levelXML const& entry) = 0;
    // UIMain.GetPlotTheme(): the theme of the comic being read.
    virtual std::string GetPlotTheme() = 0;
    // UIMain.GetPlotAnimationName(entry, scene): the opening scene's block (scene) or the
    // closing one's.
    virtual std::string GetPlotAnimationName(levelXML const& entry, bool scene) = 0;
    // UIMain.PlayComicPlot(objName, storyName).
    virtual void PlayComicPlot(std::string const& objName, std::string const& storyName) = 0;
    // The guide player's PlayGal(block, delay, isPlayOnce) (UIMain.inst.uiPlot); false when
    // nothing starts (no story player, the block switched off or already played), so no
    // dialogue end will follow.
    virtual bool PlayGal(std::string const& block, float delay, bool isPlayOnce) = 0;
    // UIMain.CloseAllPlot(): hides every story object under UIMain.plotUIRoot.
    virtual void CloseAllPlot() = 0;
    // Builds the guide player (UIMain.uiPlot) and the plot root with one story object per
    // episode (UIMain.plotUIRoot), hidden, under the main interface's `root`.
    virtual void CreateStoryPlayers(UIMain& ui, engine::GameObject* root) = 0;
};
