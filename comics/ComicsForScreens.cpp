#include "comics/ComicsForScreens.h"

#include "engine/core/Log.h"

std::string ComicsForScreens::GetComicsPicInfo(levelXML const&) { return ""; }

std::string ComicsForScreens::GetPlotTheme() { return ""; }

std::string ComicsForScreens::GetPlotAnimationName(levelXML const&, bool) { return ""; }

void ComicsForScreens::PlayComicPlot(std::string const& objName, std::string const& storyName)
{
    engine::Log::warning("ComicsForScreens: no story player for " + objName + " " + storyName);
}

bool ComicsForScreens::PlayGal(std::string const&, float, bool) { return false; }
