#pragma once
// What the picture cell asks of the comic story functions (UIMain's story part and the comic
// catalogue) until they land: a picture's comic picture key and plot object name, and playing a
// story block on a story object. Without them no picture is in an episode, so no opening scene
// plays.

#include <functional>
#include <string>

class levelXML;

struct ComicStorySeam {
    // UIMain.GetComicsPicInfo: "TopicStoryId-chapter-k", "" for a picture in no episode.
    static inline std::function<std::string(levelXML const&)> comicsPicInfo;
    // The plot object name of the picture's episode: "TopicStoryId-(idx + 1)".
    static inline std::function<std::string(levelXML const&)> plotObjName;
    // UIMain.PlayComicPlot(objName, storyName).
    static inline std::function<void(std::string const&, std::string const&)> playComicPlot;

    static std::string ComicsPicInfo(levelXML const& xml) { return comicsPicInfo ? comicsPicInfo(xml) : ""; }
    static std::string PlotObjName(levelXML const& xml) { return plotObjName ? plotObjName(xml) : ""; }
    static void PlayComicPlot(std::string const& obj, std::string const& story)
    {
        if (playComicPlot)
            playComicPlot(obj, story);
    }
    static void Reset()
    {
        comicsPicInfo = nullptr;
        plotObjName = nullptr;
        playComicPlot = nullptr;
    }
};
