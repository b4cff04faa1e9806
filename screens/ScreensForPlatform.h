#pragma once
// ScreensForPlatform: the user-interface root's answers to the platform layer (MainInterface),
// forwarded to UIMain.inst and its panels; before the root or the panel exists a call does
// nothing and a question answers no or "".

#include "platform/seams/MainInterface.h"

class ScreensForPlatform : public MainInterface {
public:
    void ShowToast(std::string const& text) override;
    bool LoginExists() override;
    void commlogin(std::string const& state, std::string const& code) override;
    void ShowLogin(std::string const& router) override;
    std::string loginType() override;
    void ShowPhoneSetTip(std::string const& title, std::string const& text) override;
    void ClosePhoneSetTip() override;
    bool onbtnSavepic() override;
    bool LoadSaveImageOK() override;
    bool onbtnSave() override;
    void SetWindowType(int level, std::string const& name) override;
};
