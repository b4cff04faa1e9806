#pragma once
// UIWenJuan: the questionnaire invitation, UIMain::inst->uiWenJuan. The painting mission shows
// it once per player when the finished-picture count reaches the configuration's nShowWenJ
// (through the painting library's MissionScreens interface); its yes button opens
// the questionnaire page in the system browser. While shown it holds "UIWenJuan" in level 4 of
// the window-type register.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine::ui

class UIWenJuan : public engine::Component {
public:
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::ui::Button> btnYes;
    engine::Handle<engine::ui::CanvasGroup> heiBg_CanvasGroup;
    engine::Handle<engine::ui::RectTransform> contentWin;
    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::Text> txtDesc;
    bool inited = false;
    // The questionnaire page: the setting "questionnaire", else the built-in address.
    std::string surl;

    // Builds the dialog (hidden) under `parent`, covering it.
    static UIWenJuan* Create(engine::GameObject* parent);

    void OnShowUI();
    void Close();
    void Open() { OnShowUI(); }
    void onbtnYes();
    void onbtnClose();

protected:
    void awake() override;

private:
    void init();
};
