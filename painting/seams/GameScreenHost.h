#pragma once
// What the painting screen and its palette bar ask of the user-interface root that holds them
// (UIMain.inst, screens/): the tablet layout, the fit rectangle, the settings gear and the
// comic zoom transition. Without the root the layout is a phone's and there is no transition to
// wait for.

class GameScreenHost {
public:
    static constexpr char const* seam_name = "GameScreenHost";
    virtual ~GameScreenHost() = default;

    // UIMain.inst.isPad.
    virtual bool isPad() = 0;
    // UIMain.inst.fitRect's image: enabled or not.
    virtual void SetFitRectImage(bool enabled) = 0;
    // UIMain.inst.SetBtnSetup().
    virtual void SetBtnSetup() = 0;
    // UIMain.inst.fourTransition: aniCompleted (true without a transition), and
    // UIFourFrameTransition.CloseTransition().
    virtual bool TransitionCompleted() = 0;
    virtual void CloseTransition() = 0;
};
