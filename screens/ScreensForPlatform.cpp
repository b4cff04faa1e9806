/*
 * Carries the platform layer's calls for toasts, login, the phone-setup tip and picture saving to
 * the root's panels. Small helpers look a panel up on each call and give null when either the root
 * or the panel is absent, so one test covers both. The saving calls return whether there was a
 * panel to take the call, not whether the saving worked.
 */
#include "screens/ScreensForPlatform.h"

#include "screens/UIFinish.h"
#include "screens/UILogin.h"
#include "screens/UIMain.h"
#include "screens/UISvgInfo.h"

#include "app/PhoneSetTip.h"
#include "app/UITextHint.h"

namespace {

UIMain* root() { return UIMain::inst.get(); }

UILogin* login()
{
    UIMain* ui = root();
    return ui ? ui->uiLogin.get() : nullptr;
}

PhoneSetTip* phone_set()
{
    UIMain* ui = root();
    return ui ? ui->phoneSet.get() : nullptr;
}

UISvgInfo* svg_info()
{
    UIMain* ui = root();
    return ui ? ui->uiSvgInfo.get() : nullptr;
}

} // namespace

void ScreensForPlatform::ShowToast(std::string const& text)
{
    UIMain* ui = root();
    if (UITextHint* hint = ui ? ui->uiTextHint.get() : nullptr)
        hint->ShowHint(text);
}

bool ScreensForPlatform::LoginExists() { return login() != nullptr; }

void ScreensForPlatform::commlogin(std::string const& state, std::string const& code)
{
    if (UILogin* l = login())
        l->commlogin(state, code);
}

void ScreensForPlatform::ShowLogin(std::string const& router)
{
    if (UILogin* l = login())
        l->ShowMain(router);
}

std::string ScreensForPlatform::loginType()
{
    UILogin* l = login();
    // An empty string can also mean that the login panel is absent; LoginExists tells the two
    // apart.
    return l ? l->loginType : std::string();
}

void ScreensForPlatform::ShowPhoneSetTip(std::string const& title, std::string const& text)
{
    if (PhoneSetTip* tip = phone_set())
        tip->OnShow(title, text);
}

void ScreensForPlatform::ClosePhoneSetTip()
{
    if (PhoneSetTip* tip = phone_set())
        tip->Close();
}

bool ScreensForPlatform::onbtnSavepic()
{
    UIMain* ui = root();
    UIFinish* finish = ui ? ui->uiFinish.get() : nullptr;
    if (!finish)
        return false;
    // Runs the button's own handler with null in place of the tapped object, so that handler must
    // not rely on its argument.
    finish->onbtnSavepic(nullptr);
    return true;
}

bool ScreensForPlatform::LoadSaveImageOK()
{
    UISvgInfo* info = svg_info();
    if (!info)
        return false;
    info->LoadSaveImageOK();
    return true;
}

bool ScreensForPlatform::onbtnSave()
{
    UISvgInfo* info = svg_info();
    if (!info)
        return false;
    // Null again stands for the tapped object, as no button was touched.
    info->onbtnSave(nullptr);
    return true;
}

void ScreensForPlatform::SetWindowType(int level, std::string const& name)
{
    if (UIMain* ui = root())
        ui->WindowType(level) = name;
}
