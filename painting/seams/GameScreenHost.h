#pragma once
// What the painting screen and its palette bar ask of the user-interface root that holds them
// (UIMain.inst, screens/): the tablet layout, the fit rectangle and the settings gear. Without the
// root the layout is a phone's. The comic zoom transition is the comic screens' (ComicCells).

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
};
