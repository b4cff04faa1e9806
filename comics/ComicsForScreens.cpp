#include "comics/ComicsForScreens.h"

#include "comics/UIMainStory.h"
#include "comics/UIPlot.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"

std::string ComicsForScreens::GetComicsPicInfo(levelXML const& entry) { return UIMainStory::GetComicsPicInfo(entry); }

std::string ComicsForScreens::GetPlotTheme() { return UIMainStory::GetPlotTheme(); }

std::string ComicsForScreens::GetPlotAnimationName(levelXML const& entry, bool scene)
{
    return UIMainStory::GetPlotAnimationName(entry, scene);
}

void ComicsForScreens::PlayComicPlot(std::string const& objName, std::string const& storyName)
{
    UIMainStory::PlayComicPlot(objName, storyName);
}

bool ComicsForScreens::PlayGal(std::string const& block, float delay, bool isPlayOnce)
{
    UIPlot* guide = UIMain::inst ? UIMain::inst->uiPlot.get() : nullptr;
    if (!guide) {
        engine::Log::warning("ComicsForScreens: no guide player for " + block);
        return false;
    }
    guide->PlayGal(block, delay, isPlayOnce);
    return true;
}

void ComicsForScreens::CloseAllPlot() { UIMainStory::CloseAllPlot(); }

void ComicsForScreens::CreateStoryPlayers(UIMain& ui, engine::GameObject* root)
{
    UIMainStory::CreateStoryPlayers(ui, root);
}
