#pragma once
// What the painting engine, the painting screen and the picture cells ask of the comic story
// functions of the user-interface root (UIMain's story part, built with the comics): a comic
// picture's key, theme and story block names, and playing a story scene. Until the story lands
// no picture is in an episode: the names are "" and no scene plays.

#include <functional>
#include <string>

class levelXML;

class ComicPlots {
public:
    static constexpr char const* seam_name = "ComicPlots";
    virtual ~ComicPlots() = default;

    // UIMain.GetPlotTheme(): the TopicName of the comic being read, "" for none.
    virtual std::string GetPlotTheme() = 0;
    // UIMain.GetComicsPicInfo(xml): "TopicStoryId-chapter-k", "" for a picture in no episode.
    virtual std::string GetComicsPicInfo(levelXML const& xml) = 0;
    // UIMain.GetPlotAnimationName(xml, isSceneAni): "1-k-Scene" or "1-k-Finish".
    virtual std::string GetPlotAnimationName(levelXML const& xml, bool isSceneAni) = 0;
    // UIMain.PlayComicPlot(objName, storyName) with UIMain.OnPlotPlayCompletedCallback =
    // completed. False when no scene plays; `completed` is then not kept and never runs.
    virtual bool PlayComicPlot(std::string const& objName, std::string const& storyName,
                               std::function<void()> completed) = 0;
};
