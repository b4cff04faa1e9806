/*
 * Lays out the dialog once, hidden, and fills in its captions and click handlers when it is first
 * shown. Each button handler does its own work, if it has any, and then goes through Close, which
 * frees the window register and fades the dialog out. The root stays active until that fade
 * completes, so opening again during it has to cancel the running close.
 */
#include "screens/UIFeedBack.h"

#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "data/UserData.h"
#include "platform/CVornel.h"
#include "screens/DialogMotion.h"
#include "screens/SettingUI.h"
#include "screens/SettingWidgets.h"
#include "screens/UIMain.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCardWidth = 880;
constexpr float kButtonWidth = 640;

// Accepts the result of a handle lookup directly; a null target is skipped.
void stop(Object const* target)
{
    if (target)
        TweenManager::kill(target);
}

} // namespace

UIFeedBack* UIFeedBack::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIFeedBack", parent);
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));
    auto* ui = root->add_component<UIFeedBack>();
    ui->pjbody_CanvasGroup = root->add_component<CanvasGroup>();

    GameObject* win = ui_stretch("pingfenwin", root);
    ui->pingfenwin = win;
    // This group covers the card and its contents, while the one on the root also covers the
    // backdrop. The open and close motions are given the two separately.
    ui->pingjiawin_CanvasGroup = win->add_component<CanvasGroup>();
    ui::Image* card = ui_rounded("ani_BG_pingjiawin", win, {{kCardWidth, 850}}, UILook::Page(), UILook::kCorner);
    ui->ani_BG_pingjiawin = rect_of(card);
    GameObject* c = card->game_object();

    ui_icon("Icon", c, {{160, 160}, {0, -60}, {0.5f, 1}, {0.5f, 1}}, 0xf005, 120, UILook::Accent())
        ->set_raycast_target(false);
    ui->txtTitle =
        ui_text("txtTitle", c, {{760, 80}, {0, -236}, {0.5f, 1}, {0.5f, 1}}, "", UILook::kTitle, UILook::TextDark());
    ui->txtTitle->set_font_style(FontStyle::Bold);
    ui->txtDesc = ui_text("txtDesc", c, {{760, 100}, {0, -330}, {0.5f, 1}, {0.5f, 1}}, "", UILook::kBody,
                          UILook::TextMuted(), TextAnchor::UpperCenter);
    // MakeButton hands its text back through this variable and each call overwrites it, so the
    // label has to be stored before the next button is made.
    Text* label = nullptr;
    ui->btnPingjia = SettingWidgets::MakeButton("btnPingjia", c, {{kButtonWidth, UILook::kTouch}, {0, -500}, {0.5f, 1}},
                                                100, UILook::Accent(), Color::white(), label);
    ui->txtPingjia = label;
    ui->btnFankui = SettingWidgets::MakeButton("btnFankui", c, {{kButtonWidth, UILook::kTouch}, {0, -630}, {0.5f, 1}},
                                               100, UILook::Soft(), UILook::TextDark(), label);
    ui->txtFankui = label;
    ui->btnClose = SettingWidgets::MakeButton("btnClose", c, {{kButtonWidth, UILook::kTouch}, {0, -760}, {0.5f, 1}},
                                              100, Color::clear(), UILook::TextMuted(), label);
    ui->txtClose = label;
    root->set_active(false);
    return ui;
}

void UIFeedBack::init()
{
    // OnShowUI calls this on every opening; the flag keeps the captions and handlers to a single
    // pass.
    if (inited)
        return;
    inited = true;
    struct Caption {
        // The caption refers to the member handle instead of copying it, which is fine for a list
        // that lives only as long as the loop below.
        Handle<Text> const& text;
        int id;
    };
    for (auto const& c : {Caption{txtTitle, 3200}, Caption{txtDesc, 3201}, Caption{txtPingjia, 3206},
                          Caption{txtFankui, 3207}, Caption{txtClose, 3204}}) {
        if (auto* t = c.text.get())
            t->set_text(Language::GetLang(c.id));
    }
    Handle<UIFeedBack> self(this);
    // Ties a button to a member function. A button without a listener is passed over, and a click
    // that arrives after the dialog is gone finds an empty handle and does nothing.
    auto bind = [self](Component* target, void (UIFeedBack::*handler)(GameObject*)) {
        if (auto* l = EventTriggerListener::Get(target))
            l->onClick = [self, handler](GameObject* obj) {
                if (auto* s = self.get())
                    (s->*handler)(obj);
            };
    };
    bind(btnPingjia.get(), &UIFeedBack::onbtnYes);
    bind(btnFankui.get(), &UIFeedBack::onbtnFankui);
    bind(btnClose.get(), &UIFeedBack::onbtnNo);
}

void UIFeedBack::OnShowUI()
{
    init();
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "UIFeedBack";
    game_object()->set_active(true);
    // A close still running must not hide the dialog once it has opened again.
    DialogMotion::WindowIn(pjbody_CanvasGroup.get(), pingjiawin_CanvasGroup.get(), ani_BG_pingjiawin.get());
}

void UIFeedBack::onbtnYes(GameObject*)
{
    if (auto* bridge = CVornel::inst.get())
        bridge->showStore();
    // The flag records that the button was pressed, not that a rating was given; it is set even
    // when there is no bridge to open the store.
    if (UserData::inst)
        UserData::inst->nIsPingJia = 1;
    Close();
}

void UIFeedBack::onbtnFankui(GameObject*)
{
    SettingUI::OpenFeedBackUrl();
    Close();
}

void UIFeedBack::onbtnNo(GameObject*) { Close(); }

void UIFeedBack::Close()
{
    // The register is emptied before the fade starts, so the dialog no longer counts as the open
    // window while it is still disappearing.
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "";
    // An opening fade may still be raising this group's alpha and would work against the fade to 0
    // below.
    stop(pjbody_CanvasGroup.get());
    DialogMotion::WindowOut(pingfenwin.get(), pingjiawin_CanvasGroup.get(), ani_BG_pingjiawin.get());
    auto* body = pjbody_CanvasGroup.get();
    // With no group to fade there is no completion to wait for, so the dialog is hidden right
    // away.
    if (!body) {
        game_object()->set_active(false);
        return;
    }
    // The completion runs 0.3 seconds later, so it holds a handle to the object and checks that it
    // still exists.
    Handle<GameObject> dialog(game_object());
    do_fade(*body, 0, 0.3f).on_complete([dialog] {
        if (auto* d = dialog.get())
            d->set_active(false);
    });
}
