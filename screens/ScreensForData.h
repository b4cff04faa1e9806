#pragma once
// The user-interface root's answers to the record store and the network-error window
// (UIMain.inst and its loading panel). Installed by the composition root.

#include "data/seams/LoginScreens.h"

class ScreensForData : public LoginScreens {
public:
    void StartNetLoad() override;
    void NetLoadError(int iwhere, int mbid) override;
    void ResetLoading(std::string const& text) override;
};
