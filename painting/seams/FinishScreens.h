#pragma once
// What the painting engine asks of the screens that show a finished or previewed picture
// (screens/): the completion screen UIFinish and the picture info screen UISvgInfo. Before a
// screen exists its calls do nothing and a picture has no plot object name.

#include <string>

class levelXML;

class FinishScreens {
public:
    static constexpr char const* seam_name = "FinishScreens";
    virtual ~FinishScreens() = default;

    // UIFinish.InitFinish(entry, show), UIFinish.playFinish() and UIFinish.shouldShowReplay =
    // true.
    virtual void InitFinish(levelXML const& entry, bool show) = 0;
    virtual void playFinish() = 0;
    virtual void SetShouldShowReplay() = 0;
    // UIFinish.GetPlotObjName(entry): the story object of the picture's episode, "" for none.
    virtual std::string GetPlotObjName(levelXML const& entry) = 0;
    // UISvgInfo.LoadSaveImageOK() and UISvgInfo.ShowJvg().
    virtual void LoadSaveImageOK() = 0;
    virtual void ShowJvg() = 0;
};
