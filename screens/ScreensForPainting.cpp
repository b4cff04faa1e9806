// ScreensForPainting
//   [SECTION] The screens around a mission
//   [SECTION] The completion and info screens
//   [SECTION] The painting screen's host
//   [SECTION] The picture cells

#include "screens/ScreensForPainting.h"

#include "screens/MyListScrollView.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIFinish.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"
#include "screens/UISvgInfo.h"
#include "screens/UIWenJuan.h"

#include "app/Fun.h"
#include "app/LoadingUI.h"
#include "data/UINetErr.h"
#include "painting/CGameMain.h"
#include "platform/AdUnlock.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

UIMain* root() { return UIMain::inst.get(); }

// A page of the root: null without the root or the page.
template<typename T>
T* page(engine::Handle<T> UIMain::*member)
{
    // The member pointer picks the handle, so page(&UIMain::uiMenu) gives the menu or null and a
    // caller needs one test for both the root and the page. Look the page up again for each call
    // rather than keeping the pointer.
    UIMain* ui = root();
    return ui ? (ui->*member).get() : nullptr;
}

} // namespace

// [SECTION] The screens around a mission

void ScreensForPainting::InitUIMain()
{
    if (UIMain* ui = root())
        ui->InitUIMain();
}

void ScreensForPainting::SetWindowType(int level, std::string const& name)
{
    // The assignment replaces the name held at that level. An empty name clears it, as the
    // settings page does with level 3 when it closes.
    if (UIMain* ui = root())
        ui->WindowType(level) = name;
}

void ScreensForPainting::ShowNetworkError(int type, int type2)
{
    if (UINetErr* window = page(&UIMain::uiNetErr))
        window->ShowNetworkError(type, type2);
}

void ScreensForPainting::CloseMenu()
{
    if (UIMenu* menu = page(&UIMain::uiMenu))
        menu->Close();
}

void ScreensForPainting::ShowMain()
{
    if (UIMenu* menu = page(&UIMain::uiMenu))
        menu->ShowMain();
}

void ScreensForPainting::CloseThemeDetail()
{
    if (ThemeDetailUI* theme = page(&UIMain::themeDetailUI))
        theme->Close();
}

void ScreensForPainting::OpenThemeDetail()
{
    if (ThemeDetailUI* theme = page(&UIMain::themeDetailUI))
        theme->Open();
}

void ScreensForPainting::NeedReloadData()
{
    // The works list is found through its own static handle, so this call does not depend on the
    // root.
    if (MyListScrollView* works = MyListScrollView::inst.get())
        works->NeedReloadData();
}

bool ScreensForPainting::CheckOpenPingJia(int type)
{
    // A missing root gives false, which a caller cannot tell from a root that answered no.
    UIMain* ui = root();
    return ui && ui->CheckOpenPingJia(type);
}

void ScreensForPainting::ShowWenJuan()
{
    if (UIWenJuan* questionnaire = page(&UIMain::uiWenJuan))
        questionnaire->OnShowUI();
}

// [SECTION] The completion and info screens

void ScreensForPainting::InitFinish(levelXML const& entry, bool show)
{
    if (UIFinish* finish = page(&UIMain::uiFinish))
        finish->InitFinish(entry, show);
}

void ScreensForPainting::playFinish()
{
    if (UIFinish* finish = page(&UIMain::uiFinish))
        finish->playFinish();
}

void ScreensForPainting::SetShouldShowReplay()
{
    // This only raises a flag on the finish page. If the page is absent the request is lost, not
    // kept for a later page.
    if (UIFinish* finish = page(&UIMain::uiFinish))
        finish->shouldShowReplay = true;
}

// A static call, so it gives an answer even before the root or the finish page exists.
std::string ScreensForPainting::GetPlotObjName(levelXML const& entry) { return UIFinish::GetPlotObjName(entry); }

void ScreensForPainting::LoadSaveImageOK()
{
    // A missing info page is passed over in silence here, while ScreensForPlatform's call of the
    // same name reports it by returning false.
    if (UISvgInfo* info = page(&UIMain::uiSvgInfo))
        info->LoadSaveImageOK();
}

void ScreensForPainting::ShowJvg()
{
    if (UISvgInfo* info = page(&UIMain::uiSvgInfo))
        info->ShowJvg();
}

// [SECTION] The painting screen's host

bool ScreensForPainting::isPad()
{
    UIMain* ui = root();
    return ui && ui->isPad;
}

void ScreensForPainting::SetFitRectImage(bool enabled)
{
    // fitRect is held as a RectTransform, so the image has to be fetched from its object. The
    // root, the rect or the image may each be absent, and then nothing happens. Only the image
    // component is switched; the object itself stays as it was.
    engine::ui::RectTransform* fit = page(&UIMain::fitRect);
    if (auto* image = fit ? fit->game_object()->get_component<engine::ui::Image>() : nullptr)
        image->set_enabled(enabled);
}

void ScreensForPainting::SetBtnSetup()
{
    if (UIMain* ui = root())
        ui->SetBtnSetup();
}

// [SECTION] The picture cells

void ScreensForPainting::StopGuideEffect()
{
    if (UIMain* ui = root())
        ui->StopGuideEffect();
}

void ScreensForPainting::SetLoadingText(std::string const& text)
{
    if (LoadingUI* loading = page(&UIMain::uiLoading))
        loading->SetText(text);
}

void ScreensForPainting::MarkNormalPos(bool del)
{
    if (ThemeDetailUI* theme = page(&UIMain::themeDetailUI))
        theme->MarkNormalPos(del);
}

bool ScreensForPainting::OpenSvgInfo(std::string const& category, int id, int stat, std::string const& page_name,
                                     int listtype, int listid)
{
    // The result tells the caller whether there was an info page to take the picture, not whether
    // anything was shown in the end.
    UISvgInfo* info = page(&UIMain::uiSvgInfo);
    if (!info)
        return false;
    // InitGetAD is not given the category, so typeName has to hold it before that call; set
    // afterwards, the page could start with the previous picture's category.
    info->typeName = category;
    info->InitGetAD(id, stat, page_name, listtype, listid);
    return true;
}

void ScreensForPainting::OpenAdUnlock(int id, int listtype, int listid, std::string const& typeName)
{
    // Here the type name travels as an argument, and a missing page is not reported back as it is
    // in OpenSvgInfo.
    if (AdUnlock* unlock = page(&UIMain::uiAdUnlock))
        unlock->InitGetAD(id, listtype, listid, typeName);
}
