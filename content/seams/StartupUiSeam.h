#pragma once
// The panels of the main interface that start-up drives (UIMain.inst: the loading panel
// LoadingUI, the network-error window UINetErr, the update prompt UIUpdate). The interface
// installs them when it is built; until then start-up moves nothing on screen.

#include <functional>
#include <string>

struct StartupUiSeam {
    // LoadingUI.SetText(text) and LoadingUI.SetSlider(value).
    static inline std::function<void(std::string const&)> setLoadingText;
    static inline std::function<void(float)> setLoadingSlider;
    // UINetErr.ShowNetworkError(type, type2).
    static inline std::function<void(int, int)> showNetworkError;
    // UIMain.inst.uiUpdate exists, and UIUpdate.InitUpdate(store name).
    static inline std::function<bool()> hasUpdatePrompt;
    static inline std::function<void(std::string const&)> initUpdate;

    static void SetLoadingText(std::string const& text)
    {
        if (setLoadingText)
            setLoadingText(text);
    }
    static void SetLoadingSlider(float value)
    {
        if (setLoadingSlider)
            setLoadingSlider(value);
    }
    static void ShowNetworkError(int type, int type2)
    {
        if (showNetworkError)
            showNetworkError(type, type2);
    }
    static bool HasUpdatePrompt() { return hasUpdatePrompt && hasUpdatePrompt(); }
    static void InitUpdate(std::string const& store)
    {
        if (initUpdate)
            initUpdate(store);
    }
    static void Reset()
    {
        setLoadingText = nullptr;
        setLoadingSlider = nullptr;
        showNetworkError = nullptr;
        hasUpdatePrompt = nullptr;
        initUpdate = nullptr;
    }
};
