#pragma once
// What the painting engine and the touch input ask of the painting screen (UIMain.inst.uiGame,
// UIGame) and of its loading overlay (UIMain.inst.uiSvgLoad, SvgLoadUI). The screen installs
// these hooks when it is built; until then nothing shows, the pan counter and its time live
// here, and leaving a picture ends the mission directly (CGameMain::OnBackWithoutScreen).

#include <functional>
#include <string>

struct GameScreenSeam {
    // UIGame.ShowGame, showGameButton, HideBtn, gameFinish.
    static inline std::function<void()> showGame;
    static inline std::function<void()> showGameButton;
    static inline std::function<void()> hideBtn;
    static inline std::function<void()> gameFinish;
    // UIGame.CheckRecoverBtn(zoom).
    static inline std::function<void(float)> checkRecoverBtn;
    // UIGame.OnShowTipLb(show): the hint tip.
    static inline std::function<void(bool)> onShowTipLb;
    // UIGame.ShowTipBlock(): the choose-a-colour tip.
    static inline std::function<void()> showTipBlock;
    // UIGame.SetSoftAnim(kind): 0 shows the first-picture hint animation, 2 closes it.
    static inline std::function<void(int)> setSoftAnim;
    // UIGame.ShowTipBlockChs(id, mbver, mbkind, mbid).
    static inline std::function<void(int, std::string const&, std::string const&, std::string const&)> showTipBlockChs;
    // UIGame.isMagicClick: the magic-pen button is being handled.
    static inline std::function<bool()> isMagicClick;
    // UIGame.OnBack(reason): hides the screen, clears level 3 and ends the mission.
    static inline std::function<void(std::string const&)> onBack;
    // The magic pen's running indicator: shown with its bar growing over `seconds`, or hidden.
    static inline std::function<void(float seconds)> showMagicPaintAnim;
    static inline std::function<void()> hideMagicPaintAnim;
    // SvgLoadUI.showLoadingSVG() and hideLoadingSVG().
    static inline std::function<void()> showLoadingSVG;
    static inline std::function<void()> hideLoadingSVG;

    // UIGame.moveCount and moveTime, kept here while there is no screen.
    static inline std::function<int&()> moveCount;
    static inline std::function<float&()> moveTime;

    static void Call(std::function<void()> const& f)
    {
        if (f)
            f();
    }
    static void CheckRecoverBtn(float zoom)
    {
        if (checkRecoverBtn)
            checkRecoverBtn(zoom);
    }
    static void OnShowTipLb(bool show)
    {
        if (onShowTipLb)
            onShowTipLb(show);
    }
    static void SetSoftAnim(int kind)
    {
        if (setSoftAnim)
            setSoftAnim(kind);
    }
    static bool IsMagicClick() { return isMagicClick && isMagicClick(); }
    static int& MoveCount()
    {
        static int s_count = 0;
        return moveCount ? moveCount() : s_count;
    }
    static float& MoveTime()
    {
        static float s_time = 0;
        return moveTime ? moveTime() : s_time;
    }
    static void Reset()
    {
        showGame = showGameButton = hideBtn = gameFinish = nullptr;
        checkRecoverBtn = nullptr;
        onShowTipLb = nullptr;
        showTipBlock = nullptr;
        setSoftAnim = nullptr;
        showTipBlockChs = nullptr;
        isMagicClick = nullptr;
        onBack = nullptr;
        showMagicPaintAnim = nullptr;
        hideMagicPaintAnim = nullptr;
        showLoadingSVG = hideLoadingSVG = nullptr;
        moveCount = nullptr;
        moveTime = nullptr;
        MoveCount() = 0;
        MoveTime() = 0;
    }
};
