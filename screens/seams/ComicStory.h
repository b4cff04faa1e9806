#pragma once
// What the completion and picture info screens ask of the comic story part (comics/): a
// picture's comic key, the theme and closing scene of its episode, playing a story block on a
// story object, and the completion guide's dialogue. Until the story player lands no picture is
// in an episode and nothing plays.

#include <string>

class levelXML;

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
    // there is no story player, so nothing plays and no dialogue end will follow.
    virtual bool PlayGal(std::string const& block, float delay, bool isPlayOnce) = 0;
};
