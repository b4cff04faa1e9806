#include "comics/ComicsForPainting.h"

#include "comics/ComicDetailUI.h"
#include "comics/UIFourFrameTransition.h"

#include "screens/UIMain.h"

#include <utility>

namespace {

UIFourFrameTransition* transition() { return UIMain::inst ? UIMain::inst->fourTransition.get() : nullptr; }

} // namespace

// [SECTION] The story part

std::string ComicsForPainting::GetPlotTheme() { return ""; }

std::string ComicsForPainting::GetComicsPicInfo(levelXML const&) { return ""; }

std::string ComicsForPainting::GetPlotAnimationName(levelXML const&, bool) { return ""; }

bool ComicsForPainting::PlayComicPlot(std::string const&, std::string const&, std::function<void()>) { return false; }

std::vector<int> ComicsForPainting::keyNum() { return {}; }

std::vector<PlotDetails> ComicsForPainting::conversations() { return {}; }

void ComicsForPainting::AddCompleteNum(int) {}

void ComicsForPainting::RemoveHasCompletedNum(int) {}

void ComicsForPainting::FinishClear() {}

void ComicsForPainting::PopCarriedOut() {}

void ComicsForPainting::SetIsAnimation(bool) {}

void ComicsForPainting::SequentialExecutionPlot() {}

// [SECTION] The episode screen and the zoom into painting

int ComicsForPainting::CurrentComicIndex()
{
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
    if (ComicDetailUI::Instance)
        ComicDetailUI::Instance->OnClose();
    UIFourFrameTransition* zoom = transition();
    if (!zoom) {
        if (readyBegin)
            readyBegin(parameter.lv, parameter.srea, parameter.issave, parameter.mbkind);
        return;
    }
    zoom->readyBegin = std::move(readyBegin);
    zoom->InItTransition(raw, trans, parameter);
}

bool ComicsForPainting::TransitionCompleted()
{
    UIFourFrameTransition* zoom = transition();
    return !zoom || !zoom->BackgroundShown() || zoom->aniCompleted;
}

void ComicsForPainting::CloseTransition()
{
    if (UIFourFrameTransition* zoom = transition())
        zoom->CloseTransition();
}
