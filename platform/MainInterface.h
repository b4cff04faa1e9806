#pragma once
// What the platform layer asks of the user-interface root (UIMain.inst, screens/) and its
// panels. The root installs these hooks when it comes up and clears them when it goes; while a
// hook is missing, the call is dropped, as the bridge does with messages that arrive before the
// interface exists.

#include <functional>
#include <string>

struct MainInterface {
    // UIMain.inst exists.
    static inline std::function<bool()> exists;
    // A toast with the text (Part of the dialogs: the short notice that fades by itself).
    static inline std::function<void(std::string const&)> showToast;
    // UIMain.inst.uiLogin exists; its commlogin(state, code), ShowMain(router) and loginType.
    static inline std::function<bool()> loginExists;
    static inline std::function<void(std::string const&, std::string const&)> commlogin;
    static inline std::function<void(std::string const&)> showLogin;
    static inline std::function<std::string()> loginType;
    // UIMain.inst.phoneSet: PhoneSetTip.OnShow(title, text) and PhoneSetTip.Close().
    static inline std::function<void(std::string const&, std::string const&)> showPhoneSetTip;
    static inline std::function<void()> closePhoneSetTip;
    // The saves that wait for the storage permission: UIMain.inst.uiFinish.onbtnSavepic,
    // uiSvgInfo.LoadSaveImageOK and uiSvgInfo.onbtnSave.
    static inline std::function<void()> finishSavePicture;
    static inline std::function<void()> infoSaveHighResolution;
    static inline std::function<void()> infoSaveProgress;
    // The window-type register: UIMain.nowWindowType1..4.
    static inline std::function<void(int, std::string const&)> setWindowType;
    static inline std::function<std::string(int)> windowType;

    static bool Exists() { return exists && exists(); }
    static bool LoginExists() { return Exists() && loginExists && loginExists(); }
    static std::string LoginType() { return LoginExists() && loginType ? loginType() : std::string(); }
    static void SetWindowType(int level, std::string const& name)
    {
        if (setWindowType)
            setWindowType(level, name);
    }
    static std::string WindowType(int level) { return windowType ? windowType(level) : std::string(); }
    static void Reset();
};

inline void MainInterface::Reset()
{
    exists = nullptr;
    showToast = nullptr;
    loginExists = nullptr;
    commlogin = nullptr;
    showLogin = nullptr;
    loginType = nullptr;
    showPhoneSetTip = nullptr;
    closePhoneSetTip = nullptr;
    finishSavePicture = nullptr;
    infoSaveHighResolution = nullptr;
    infoSaveProgress = nullptr;
    setWindowType = nullptr;
    windowType = nullptr;
}
