#pragma once
// What the Android-side bridge and the analytics layer ask of the user-interface root (UIMain.inst,
// screens/) and its panels: a toast, the login window, the settings tip, the saves that waited
// for the storage permission and the window-type register. Before the root or the panel exists a
// call does nothing and a question answers no or "", as the bridge does with messages that
// arrive before the interface.

#include <string>

class MainInterface {
public:
    static constexpr char const* seam_name = "MainInterface";
    virtual ~MainInterface() = default;

    // UIMain.inst.ShowToast(text): the short notice that fades by itself.
    virtual void ShowToast(std::string const& text) = 0;

    // UIMain.inst.uiLogin exists; its commlogin(state, code), ShowMain(router) and loginType.
    virtual bool LoginExists() = 0;
    virtual void commlogin(std::string const& state, std::string const& code) = 0;
    virtual void ShowLogin(std::string const& router) = 0;
    virtual std::string loginType() = 0;

    // UIMain.inst.phoneSet: PhoneSetTip.OnShow(title, text) and PhoneSetTip.Close().
    virtual void ShowPhoneSetTip(std::string const& title, std::string const& text) = 0;
    virtual void ClosePhoneSetTip() = 0;

    // The saves that wait for the storage permission: UIMain.inst.uiFinish.onbtnSavepic,
    // uiSvgInfo.LoadSaveImageOK and uiSvgInfo.onbtnSave. False when the screen is not there.
    virtual bool onbtnSavepic() = 0;
    virtual bool LoadSaveImageOK() = 0;
    virtual bool onbtnSave() = 0;

    // UIMain.inst.nowWindowType1..4 (level 1 to 4).
    virtual void SetWindowType(int level, std::string const& name) = 0;
};
