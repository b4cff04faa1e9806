#pragma once
// The main interface's answers to the start-up loader (UIMain.inst: the loading panel, the
// network-error window and the update prompt). Installed by the composition root.

#include "content/seams/StartupScreens.h"

class ScreensForContent : public StartupScreens {
public:
    void SetLoadingText(std::string const& text) override;
    void SetLoadingSlider(float value) override;
    void ShowNetworkError(int type, int type2) override;
    bool HasUpdatePrompt() override;
    void InitUpdate(std::string const& store) override;
};
