#pragma once
// Stand-ins for what the painting library asks of the libraries above it (the screens around a
// mission, the completion and info screens, the painting screen's host, the picture cells'
// pages, the comic story, the story lines and the rewards), installed for the life of the
// object. Each answer is a settable function; unset, it answers as the app does before those
// libraries come up: nothing opens, no tablet, no transition, no picture in an episode, no scene
// plays and no colour releases a line. The window register and network errors are recorded.

#include "content/levelXML.h"
#include "painting/PlotDetails.h"
#include "painting/seams/ComicCells.h"
#include "painting/seams/ComicPlots.h"
#include "painting/seams/FinishScreens.h"
#include "painting/seams/GameScreenHost.h"
#include "painting/seams/MissionScreens.h"
#include "painting/seams/PaintingRewards.h"
#include "painting/seams/PictureCellScreens.h"
#include "painting/seams/StoryLines.h"

#include "engine/core/Seam.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cbn_test {

struct FakePaintingSeams final : MissionScreens,
                                 FinishScreens,
                                 GameScreenHost,
                                 PictureCellScreens,
                                 ComicCells,
                                 ComicPlots,
                                 StoryLines,
                                 PaintingRewards {
    template<typename... A>
    static void call(std::function<void(A...)> const& f, A... a)
    {
        if (f)
            f(a...);
    }

    // MissionScreens
    std::map<int, std::string> windows;
    std::vector<std::pair<int, int>> networkErrors;
    std::function<void()> initUIMain, closeMenu, showMain, closeThemeDetail, openThemeDetail, needReloadMyList,
        showWenJuan;
    std::function<bool(int)> checkOpenPingJia;

    void InitUIMain() override { call(initUIMain); }
    void SetWindowType(int level, std::string const& name) override { windows[level] = name; }
    void ShowNetworkError(int type, int type2) override { networkErrors.push_back({type, type2}); }
    void CloseMenu() override { call(closeMenu); }
    void ShowMain() override { call(showMain); }
    void CloseThemeDetail() override { call(closeThemeDetail); }
    void OpenThemeDetail() override { call(openThemeDetail); }
    void NeedReloadData() override { call(needReloadMyList); }
    bool CheckOpenPingJia(int type) override { return checkOpenPingJia && checkOpenPingJia(type); }
    void ShowWenJuan() override { call(showWenJuan); }

    // FinishScreens
    std::function<void(levelXML const&, bool)> initFinish;
    std::function<void()> playFinishHook, setShouldShowReplay, loadSaveImageOK, showJvg;
    std::function<std::string(levelXML const&)> getPlotObjName;

    void InitFinish(levelXML const& entry, bool show) override { call<levelXML const&, bool>(initFinish, entry, show); }
    void playFinish() override { call(playFinishHook); }
    void SetShouldShowReplay() override { call(setShouldShowReplay); }
    std::string GetPlotObjName(levelXML const& entry) override
    {
        return getPlotObjName ? getPlotObjName(entry) : std::string();
    }
    void LoadSaveImageOK() override { call(loadSaveImageOK); }
    void ShowJvg() override { call(showJvg); }

    // GameScreenHost
    bool pad = false;
    std::function<void(bool)> setFitRectImage;
    std::function<void()> setBtnSetup;

    bool isPad() override { return pad; }
    void SetFitRectImage(bool enabled) override { call<bool>(setFitRectImage, enabled); }
    void SetBtnSetup() override { call(setBtnSetup); }

    // PictureCellScreens: no root, so nothing to open through.
    void StopGuideEffect() override {}
    void SetLoadingText(std::string const&) override {}
    void MarkNormalPos(bool) override {}
    bool OpenSvgInfo(std::string const&, int, int, std::string const&, int, int) override { return false; }
    void OpenAdUnlock(int, int, int, std::string const&) override {}

    // ComicCells: no episode screen and no zoom overlay, so a comic picture opens nothing.
    std::function<void()> closeComicDetail, refreshComicDetail, closeTransition;
    std::function<bool()> transitionCompleted;

    int CurrentComicIndex() override { return -1; }
    void CloseComicDetail() override { call(closeComicDetail); }
    void RefreshComicDetail() override { call(refreshComicDetail); }
    void LoadTransitionImage(levelXML const&) override {}
    void OpenThroughTransition(engine::ui::RawImage*, engine::Transform*, BeginParameter const&, ReadyBegin) override {}
    bool TransitionCompleted() override { return !transitionCompleted || transitionCompleted(); }
    void CloseTransition() override { call(closeTransition); }

    // ComicPlots
    std::function<std::string()> getPlotTheme;
    std::function<std::string(levelXML const&)> getComicsPicInfo;
    std::function<std::string(levelXML const&, bool)> getPlotAnimationName;
    // Plays the scene when set; `completed` is the caller's to keep.
    std::function<bool(std::string const&, std::string const&, std::function<void()>)> playComicPlot;

    std::string GetPlotTheme() override { return getPlotTheme ? getPlotTheme() : std::string(); }
    std::string GetComicsPicInfo(levelXML const& xml) override
    {
        return getComicsPicInfo ? getComicsPicInfo(xml) : std::string();
    }
    std::string GetPlotAnimationName(levelXML const& xml, bool isSceneAni) override
    {
        return getPlotAnimationName ? getPlotAnimationName(xml, isSceneAni) : std::string();
    }
    bool PlayComicPlot(std::string const& objName, std::string const& storyName,
                       std::function<void()> completed) override
    {
        return playComicPlot && playComicPlot(objName, storyName, std::move(completed));
    }

    // StoryLines
    std::vector<int> keys;
    std::vector<PlotDetails> lines;
    std::function<void(int)> addCompleteNum, removeHasCompletedNum;
    std::function<void()> finishClear, popCarriedOut, sequentialExecutionPlot;
    std::function<void(bool)> setIsAnimation;

    // The pictures whose missions asked for their lines, by id.
    std::vector<int> plotPictures;
    void InitPlotJson(levelXML const& xml) override { plotPictures.push_back(xml.id); }
    std::vector<int> keyNum() override { return keys; }
    std::vector<PlotDetails> conversations() override { return lines; }
    void AddCompleteNum(int n) override { call<int>(addCompleteNum, n); }
    void RemoveHasCompletedNum(int n) override { call<int>(removeHasCompletedNum, n); }
    void FinishClear() override { call(finishClear); }
    void PopCarriedOut() override { call(popCarriedOut); }
    void SetIsAnimation(bool value) override { call<bool>(setIsAnimation, value); }
    void SequentialExecutionPlot() override { call(sequentialExecutionPlot); }

    // PaintingRewards
    std::function<void(std::string const&, int, std::string const&, bool)> onAddItem;
    std::function<std::optional<engine::Vec3>(bool)> awardIconPosition;

    void OnAddItem(std::string const& item, int num, std::string const& reason, bool cut) override
    {
        if (onAddItem)
            onAddItem(item, num, reason, cut);
    }
    std::optional<engine::Vec3> AwardIconPosition(bool hint) override
    {
        return awardIconPosition ? awardIconPosition(hint) : std::nullopt;
    }
};

// The fake, installed for every painting interface while this object lives.
struct PaintingFakes {
    FakePaintingSeams seams;
    engine::ScopedSeam<MissionScreens> missionSeam{&seams};
    engine::ScopedSeam<FinishScreens> finishSeam{&seams};
    engine::ScopedSeam<GameScreenHost> hostSeam{&seams};
    engine::ScopedSeam<PictureCellScreens> cellSeam{&seams};
    engine::ScopedSeam<ComicCells> comicCellSeam{&seams};
    engine::ScopedSeam<ComicPlots> plotsSeam{&seams};
    engine::ScopedSeam<StoryLines> linesSeam{&seams};
    engine::ScopedSeam<PaintingRewards> rewardsSeam{&seams};
};

} // namespace cbn_test
