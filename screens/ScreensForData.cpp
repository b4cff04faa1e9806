/*
 * Passes loading and network-error calls on to the live root, dropping them when it is absent.
 */
#include "screens/ScreensForData.h"

#include "app/LoadingUI.h"
#include "screens/UIMain.h"

void ScreensForData::StartNetLoad()
{
    if (UIMain* root = UIMain::inst.get())
        root->StartNetLoad();
}

void ScreensForData::NetLoadError(int iwhere, int mbid)
{
    if (UIMain* root = UIMain::inst.get())
        root->NetLoadError(iwhere, mbid);
}

void ScreensForData::ResetLoading(std::string const& text)
{
    UIMain* root = UIMain::inst.get();
    if (LoadingUI* loading = root ? root->uiLoading.get() : nullptr) {
        // The reset comes first, so that it cannot overwrite the new text.
        loading->InitLoadingUI();
        loading->SetText(text);
    }
}
