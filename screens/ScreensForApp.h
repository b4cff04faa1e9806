#pragma once
// The user-interface root's answers to the app's dialogs (UIMain.inst). Installed by the
// composition root.

#include "app/seams/WindowRegister.h"

class ScreensForApp : public WindowRegister {
public:
    void SetWindowType(int level, std::string const& name) override;
    std::string WindowType(int level) override;
};
