#pragma once
// QQPortalAward: the invitation to the app's QQ group, UIMain::inst->uiPortalAward. One picture
// (the configuration's qqPoralIcon, loaded once per run) and a close button; tapping the
// picture asks the Android side to open the group, reports the tap and closes. The settings
// page's QQ group row opens it. While shown it holds "QQPortalAward" in level 4 of the
// window-type register.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

class SwiperGrid;

class QQPortalAward : public engine::Component {
public:
    engine::Handle<engine::ui::Image> backBg;
    engine::Handle<SwiperGrid> iconGrid;
    engine::Handle<engine::ui::Button> iconBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    bool inited = false;

    // Builds the pop-up (hidden) under `parent`, covering it, with its taps bound.
    static QQPortalAward* Create(engine::GameObject* parent);

    void ShowQQPortal();
    void OnClose(engine::GameObject* obj);
    void OnIconEnter(engine::GameObject* obj);
    void Open() { ShowQQPortal(); }
    void Close() { OnClose(nullptr); }

protected:
    void update() override;

private:
    void Bind();
};
