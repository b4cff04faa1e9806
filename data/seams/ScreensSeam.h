#pragma once
// The screens' operations that the player records and the network-error window call: the
// user-interface root UIMain (login sync steps, loading panel), the painting screen UIGame and
// the painting engine CGameMain. Each owner installs its hooks when it comes up; until then the
// calls do nothing.

#include <functional>
#include <string>

struct ScreensSeam {
    // UIMain.StartNetLoad() and UIMain.NetLoadError(iwhere, mbid): the login sync goes on or
    // reports a failed step.
    static inline std::function<void()> startNetLoad;
    static inline std::function<void(int, int)> netLoadError;
    // The loading panel shown again at 0 with this text (LoadingUI.InitLoadingUI, then its text).
    static inline std::function<void(std::string const&)> resetLoading;
    // UIGame.OnBack(reason): leaves the picture.
    static inline std::function<void(std::string const&)> leavePicture;
    // CGameMain.OnHintOk(): a hint grant went through.
    static inline std::function<void()> onHintOk;

    static void StartNetLoad()
    {
        if (startNetLoad)
            startNetLoad();
    }
    static void NetLoadError(int iwhere, int mbid)
    {
        if (netLoadError)
            netLoadError(iwhere, mbid);
    }
    static void ResetLoading(std::string const& text)
    {
        if (resetLoading)
            resetLoading(text);
    }
    static void LeavePicture(std::string const& reason)
    {
        if (leavePicture)
            leavePicture(reason);
    }
    static void OnHintOk()
    {
        if (onHintOk)
            onHintOk();
    }
    static void Reset()
    {
        startNetLoad = nullptr;
        netLoadError = nullptr;
        resetLoading = nullptr;
        leavePicture = nullptr;
        onHintOk = nullptr;
    }
};
