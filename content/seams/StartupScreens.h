#pragma once
// What the start-up loader asks of the main interface (UIMain.inst, screens/): its loading panel
// (uiLoading, LoadingUI), its network-error window (uiNetErr, UINetErr) and its update prompt
// (uiUpdate, UIUpdate, which may be absent). Before the interface is built nothing moves on
// screen and there is no update prompt.

#include <string>

class StartupScreens {
public:
    static constexpr char const* seam_name = "StartupScreens";
    virtual ~StartupScreens() = default;

    // LoadingUI.SetText(text) and LoadingUI.SetSlider(value).
    virtual void SetLoadingText(std::string const& text) = 0;
    virtual void SetLoadingSlider(float value) = 0;
    // UINetErr.ShowNetworkError(type, type2).
    virtual void ShowNetworkError(int type, int type2) = 0;
    // UIMain.inst.uiUpdate exists.
    virtual bool HasUpdatePrompt() = 0;
    // UIUpdate.InitUpdate(store name).
    virtual void InitUpdate(std::string const& store) = 0;
};
