#pragma once
// What the painting screen and its palette bar ask of the subsystems above painting: the
// user-interface root (UIMain.inst: tablet layout, fit rectangle, settings gear, the comic zoom
// transition, the reward notice's icons), the item layer
// (ItemManager) and the story-line manager (PlotManager). Each owner installs its hooks when it
// comes up; until then the calls do nothing and the questions answer "no", nothing or empty.

#include "painting/PlotDetails.h"

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct UIGameSeams {
    // UIMain.inst.isPad.
    static inline std::function<bool()> isPad;
    // UIMain.inst.fitRect's image: enabled or not.
    static inline std::function<void(bool)> setFitRectImage;
    // UIMain.inst.SetBtnSetup().
    static inline std::function<void()> setBtnSetup;
    // UIMain.inst.fourTransition: aniCompleted, and CloseTransition(). Without a transition the
    // wait ends at once.
    static inline std::function<bool()> transitionCompleted;
    static inline std::function<void()> closeTransition;
    // World position of the reward notice's hint-bulb icon (hint true) or magic-pen icon.
    static inline std::function<std::optional<engine::Vec3>(bool hint)> awardIconPosition;
    // ItemManager.OnAddItem(item, num, reason, true).
    static inline std::function<void(std::string const&, int, std::string const&, bool)> onAddItem;

    // PlotManager: keyNum, conversations, AddCompleteNum, RemoveHasCompletedNum, FinishClear,
    // the head of needCarriedOutList, isAnimation and SequentialExecutionPlot.
    static inline std::function<std::vector<int>()> keyNum;
    static inline std::function<std::vector<PlotDetails>()> conversations;
    static inline std::function<void(int)> addCompleteNum;
    static inline std::function<void(int)> removeHasCompletedNum;
    static inline std::function<void()> finishClear;
    static inline std::function<void()> popCarriedOut;
    static inline std::function<void(bool)> setIsAnimation;
    static inline std::function<void()> sequentialExecutionPlot;

    static void Call(std::function<void()> const& f)
    {
        if (f)
            f();
    }
    static bool IsPad() { return isPad && isPad(); }
    static std::vector<int> KeyNum() { return keyNum ? keyNum() : std::vector<int>{}; }
    static bool KeyNumContains(int n)
    {
        for (int k : KeyNum())
            if (k == n)
                return true;
        return false;
    }
    static std::vector<PlotDetails> Conversations()
    {
        return conversations ? conversations() : std::vector<PlotDetails>{};
    }

    static void Reset()
    {
        isPad = nullptr;
        setFitRectImage = nullptr;
        setBtnSetup = nullptr;
        transitionCompleted = nullptr;
        closeTransition = nullptr;
        awardIconPosition = nullptr;
        onAddItem = nullptr;
        keyNum = nullptr;
        conversations = nullptr;
        addCompleteNum = nullptr;
        removeHasCompletedNum = nullptr;
        finishClear = nullptr;
        popCarriedOut = nullptr;
        setIsAnimation = nullptr;
        sequentialExecutionPlot = nullptr;
    }
};
