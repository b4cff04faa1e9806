#pragma once
// The story functions of the user-interface root (UIMain): the names by which the app finds a
// comic picture's story object and blocks, playing a block on a story object, and building the
// story players of the main interface.
//
// The three name searches walk the comics of XMLRoot.listFourFrameXMLDict in catalogue order
// and, in each, the episodes of Comic.content, and stop at the first episode whose cidList holds
// the picture; a picture in no episode gives "".

#include <filesystem>
#include <functional>
#include <string>

class levelXML;
class UIMain;

namespace engine {
class GameObject;
}

namespace UIMainStory {

// The app package folder of the story documents: "guide.json" for the guide player and one
// "<plot object name>.json" per comic episode.
std::filesystem::path PlotFolder();

// "TopicStoryId-chapter-k", k the picture's 1-based place in its episode.
std::string GetComicsPicInfo(levelXML const& entry);
// "1-k-Scene" (isSceneAni) or "1-k-Finish".
std::string GetPlotAnimationName(levelXML const& entry, bool isSceneAni);
// The TopicName of the comic whose TopicStoryId is the key's number before its first "-".
std::string GetPlotTheme(levelXML const& entry);
// The theme of the painting mission's picture.
std::string GetPlotTheme();

// Plays `storyName` after 1 s on the story object `objName` under UIMain.plotUIRoot, which
// becomes UIMain.t (empty when there is none). With `then`, it becomes the continuation
// UIMain.OnPlotPlayCompletedCallback. False when there is no player to play the scene; `then`
// is then not kept.
bool PlayComicPlot(std::string const& objName, std::string const& storyName, std::function<void()> then = {});
void CloseAllPlot();

// The guide player (UIMain.uiPlot) and the plot root (UIMain.plotUIRoot) with a story object for
// each episode document of PlotFolder(), hidden, under `root`.
void CreateStoryPlayers(UIMain& ui, engine::GameObject* root);

} // namespace UIMainStory
