/*
 * Gives the painting side one place to reach the story-line manager, the episode screen and the
 * zoom between them. Nearly every function is a thin forward that looks its target up afresh on
 * each call and keeps no state here. A missing target is tolerated: commands do nothing and
 * queries return a neutral value, so painting can run without the comic screens. Opening a picture
 * is the one longer path: the episode screen closes, then the zoom takes over and is handed the
 * callback that begins painting.
 */
#include "comics/ComicsForPainting.h"

#include "comics/ComicDetailUI.h"
#include "comics/PlotManager.h"
#include "comics/UIFourFrameTransition.h"
#include "comics/UIMainStory.h"

#include "screens/UIMain.h"

#include "engine/core/Log.h"

#include <utility>

namespace {

// Two things can be absent, the main screen and the zoom it holds; either one gives null, which
// callers must check.
UIFourFrameTransition* transition() { return UIMain::inst ? UIMain::inst->fourTransition.get() : nullptr; }

// The manager lives on the root object; before it exists (or after it went) there are no lines.
PlotManager* manager() { return PlotManager::Instance.get(); }

} // namespace

// [SECTION] The story part

void ComicsForPainting::InitPlotJson(levelXML const& xml)
{
    // The one forward that logs a missing manager, since without this step the later calls have no
    // lines to work on.
    if (auto* m = manager())
        m->InitPlotJson(&xml);
    else
        engine::Log::warning("ComicsForPainting: no story-line manager");
}

std::vector<int> ComicsForPainting::keyNum()
{
    // Returns a copy, so changing the result does not touch the manager; with no manager it looks
    // the same as an episode without lines.
    auto* m = manager();
    return m ? m->keyNum : std::vector<int>{};
}

std::vector<PlotDetails> ComicsForPainting::conversations()
{
    auto* m = manager();
    return m ? m->conversations : std::vector<PlotDetails>{};
}

void ComicsForPainting::AddCompleteNum(int numId)
{
    if (auto* m = manager())
        m->AddCompleteNum(numId);
}

void ComicsForPainting::RemoveHasCompletedNum(int numId)
{
    if (auto* m = manager())
        m->RemoveHasCompletedNum(numId);
}

void ComicsForPainting::FinishClear()
{
    if (auto* m = manager())
        m->FinishClear();
}

void ComicsForPainting::PopCarriedOut()
{
    if (auto* m = manager())
        m->PopCarriedOut();
}

void ComicsForPainting::SetIsAnimation(bool value)
{
    if (auto* m = manager())
        m->isAnimation = value;
}

void ComicsForPainting::SequentialExecutionPlot()
{
    if (auto* m = manager())
        m->SequentialExecutionPlot();
}

std::string ComicsForPainting::GetPlotTheme() { return UIMainStory::GetPlotTheme(); }

std::string ComicsForPainting::GetComicsPicInfo(levelXML const& entry) { return UIMainStory::GetComicsPicInfo(entry); }

std::string ComicsForPainting::GetPlotAnimationName(levelXML const& entry, bool scene)
{
    return UIMainStory::GetPlotAnimationName(entry, scene);
}

bool ComicsForPainting::PlayComicPlot(std::string const& objName, std::string const& storyName,
                                      std::function<void()> completed)
{
    return UIMainStory::PlayComicPlot(objName, storyName, std::move(completed));
}

// [SECTION] The episode screen and the zoom into painting

int ComicsForPainting::CurrentComicIndex()
{
    // Tests that the screen exists, not that it is shown: after closing, the index of the last
    // comic still comes back. -1 means there is no screen.
    return ComicDetailUI::Instance ? ComicDetailUI::Instance->chapterIndex : -1;
}

void ComicsForPainting::CloseComicDetail()
{
    if (ComicDetailUI::Instance)
        ComicDetailUI::Instance->OnClose();
}

void ComicsForPainting::RefreshComicDetail()
{
    if (ComicDetailUI::Instance)
        ComicDetailUI::Instance->OnRefresh(true, true);
}

void ComicsForPainting::LoadTransitionImage(levelXML const& xml)
{
    if (UIFourFrameTransition* zoom = transition())
        zoom->LoadRawImage(xml);
}

void ComicsForPainting::OpenThroughTransition(engine::ui::RawImage* raw, engine::Transform* trans,
                                              BeginParameter const& parameter, ReadyBegin readyBegin)
{
    // Comes before the zoom is looked up, so the episode screen closes on both paths below.
    if (ComicDetailUI::Instance)
        ComicDetailUI::Instance->OnClose();
    UIFourFrameTransition* zoom = transition();
    // Without a zoom, painting begins at once with the same four values from the parameter; raw
    // and trans are then not used.
    if (!zoom) {
        if (readyBegin)
            readyBegin(parameter.lv, parameter.srea, parameter.issave, parameter.mbkind);
        return;
    }
    // Must be set before InItTransition, so that the callback is in place however soon the zoom
    // needs it.
    zoom->readyBegin = std::move(readyBegin);
    zoom->InItTransition(raw, trans, parameter);
}

bool ComicsForPainting::TransitionCompleted()
{
    UIFourFrameTransition* zoom = transition();
    // True also when there is nothing to wait for: no zoom, or its background not shown. Only a
    // shown background with aniCompleted still false gives false, so a caller that polls this
    // can't get stuck on an absent zoom.
    return !zoom || !zoom->BackgroundShown() || zoom->aniCompleted;
}

void ComicsForPainting::CloseTransition()
{
    if (UIFourFrameTransition* zoom = transition())
        zoom->CloseTransition();
}
