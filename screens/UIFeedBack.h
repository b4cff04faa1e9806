#pragma once
// UIFeedBack: the feedback dialog over the settings page, UIMain::inst->uiFeedBack. Three
// buttons: rate the app in the store, write feedback on the feedback web page, or close. While
// shown it holds "UIFeedBack" in level 4 of the window-type register, so the back key closes it
// and leaves the settings page beneath.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine::ui

class UIFeedBack : public engine::Component {
public:
    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::Text> txtDesc;
    engine::Handle<engine::ui::Text> txtPingjia;
    engine::Handle<engine::ui::Text> txtFankui;
    engine::Handle<engine::ui::Text> txtClose;
    engine::Handle<engine::ui::Button> btnPingjia;
    engine::Handle<engine::ui::Button> btnFankui;
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::GameObject> pingfenwin;
    engine::Handle<engine::ui::CanvasGroup> pingjiawin_CanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> pjbody_CanvasGroup;
    engine::Handle<engine::ui::RectTransform> ani_BG_pingjiawin;
    bool inited = false;

    // Builds the dialog (hidden) under `parent`, covering it.
    static UIFeedBack* Create(engine::GameObject* parent);

    void OnShowUI();
    void Close();
    void Open() { OnShowUI(); }
    void onbtnYes(engine::GameObject* obj);
    void onbtnFankui(engine::GameObject* obj);
    void onbtnNo(engine::GameObject* obj);

private:
    void init();
};
