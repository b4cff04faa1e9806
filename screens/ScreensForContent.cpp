/*
 * Forwards each call to a panel looked up afresh through the live root, so no pointer is kept
 * between calls. When the root or the panel is absent, the setters do nothing and the question
 * answers false.
 */
#include "screens/ScreensForContent.h"

#include "app/LoadingUI.h"
#include "data/UINetErr.h"
#include "screens/UIMain.h"
#include "screens/UIUpdate.h"

namespace {

UIMain* root() { return UIMain::inst.get(); }

} // namespace

void ScreensForContent::SetLoadingText(std::string const& text)
{
    if (LoadingUI* loading = root() ? root()->uiLoading.get() : nullptr)
        loading->SetText(text);
}

void ScreensForContent::SetLoadingSlider(float value)
{
    if (LoadingUI* loading = root() ? root()->uiLoading.get() : nullptr)
        loading->SetSlider(value);
}

void ScreensForContent::ShowNetworkError(int type, int type2)
{
    if (UINetErr* window = root() ? root()->uiNetErr.get() : nullptr)
        window->ShowNetworkError(type, type2);
}

// Worth asking before InitUpdate, which drops the store text silently when there is no prompt.
bool ScreensForContent::HasUpdatePrompt() { return root() && root()->uiUpdate; }

void ScreensForContent::InitUpdate(std::string const& store)
{
    if (UIUpdate* prompt = root() ? root()->uiUpdate.get() : nullptr)
        prompt->InitUpdate(store);
}
