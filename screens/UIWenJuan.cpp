/*
 * Builds a survey invitation, animates it in and out, and opens the survey page on yes. Create
 * leaves it hidden with its handles set; OnShowUI wires the buttons on first use and starts a fade
 * and a scale together. Both buttons end in Close, which fades and shrinks the dialog and
 * deactivates it once the fade is done. Opening and closing animate the same two objects, so each
 * kills the tweens the other may have left running before it starts its own.
 */
#include "screens/UIWenJuan.h"

#include "app/Language.h"
#include "app/UILook.h"
#include "screens/SettingWidgets.h"
#include "screens/UIMain.h"

#include "engine/core/Settings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCardWidth = 880;
constexpr float kButtonWidth = 640;
// The invitation's own texts: title, body and the yes caption; the close caption is 3204.
constexpr int kTitleText = 3560;
constexpr int kDescText = 3561;
constexpr int kYesText = 3562;
constexpr int kCloseText = 3204;

constexpr char const* kDefaultSurvey = "https://survey.colorbynumber.example/questionnaire";

} // namespace

UIWenJuan* UIWenJuan::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIWenJuan", parent);
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));
    auto* ui = root->add_component<UIWenJuan>();
    ui->heiBg_CanvasGroup = root->add_component<CanvasGroup>();

    ui::Image* card = ui_rounded("contentWin", root, {{kCardWidth, 760}}, UILook::Page(), UILook::kCorner);
    ui->contentWin = rect_of(card);
    GameObject* c = card->game_object();
    ui_icon("Icon", c, {{160, 160}, {0, -60}, {0.5f, 1}, {0.5f, 1}}, 0xf0ea, 110, UILook::Accent())
        ->set_raycast_target(false);
    ui->txtTitle = ui_text("txtTitle", c, {{760, 80}, {0, -236}, {0.5f, 1}, {0.5f, 1}}, Language::GetLang(kTitleText),
                           UILook::kTitle, UILook::TextDark());
    ui->txtTitle->set_font_style(FontStyle::Bold);
    ui->txtDesc = ui_text("txtDesc", c, {{760, 120}, {0, -330}, {0.5f, 1}, {0.5f, 1}}, Language::GetLang(kDescText),
                          UILook::kBody, UILook::TextMuted(), TextAnchor::UpperCenter);
    // Both MakeButton calls report their caption through this one pointer, so each text must be
    // set before the next call overwrites it.
    Text* label = nullptr;
    ui->btnYes = SettingWidgets::MakeButton("btnYes", c, {{kButtonWidth, UILook::kTouch}, {0, -520}, {0.5f, 1}}, 100,
                                            UILook::Accent(), Color::white(), label);
    label->set_text(Language::GetLang(kYesText));
    ui->btnClose = SettingWidgets::MakeButton("btnClose", c, {{kButtonWidth, UILook::kTouch}, {0, -660}, {0.5f, 1}},
                                              100, Color::clear(), UILook::TextMuted(), label);
    label->set_text(Language::GetLang(kCloseText));
    root->set_active(false);
    return ui;
}

void UIWenJuan::awake() { surl = Settings::instance().get_string("questionnaire", kDefaultSurvey); }

void UIWenJuan::init()
{
    // OnShowUI calls this on every opening; without the guard each one would add another pair of
    // listeners, and a click would run its handler several times.
    if (inited)
        return;
    inited = true;
    Handle<UIWenJuan> self(this);
    if (auto* b = btnClose.get())
        b->on_click().add_listener([self] {
            if (auto* s = self.get())
                s->onbtnClose();
        });
    if (auto* b = btnYes.get())
        b->on_click().add_listener([self] {
            if (auto* s = self.get())
                s->onbtnYes();
        });
}

void UIWenJuan::OnShowUI()
{
    init();
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "UIWenJuan";
    game_object()->set_active(true);
    if (auto* bg = heiBg_CanvasGroup.get()) {
        // A fade-out from Close may still be running, and its completion would hide the dialog
        // just reopened.
        TweenManager::kill(bg);
        bg->set_alpha(0);
        do_fade(*bg, 1, 0.4f);
    }
    if (auto* win = contentWin.get()) {
        TweenManager::kill(win);
        win->set_local_scale({1.2f, 1.2f, 1.2f});
        do_scale(*win, Vec3{1, 1, 1}, 0.4f);
    }
}

void UIWenJuan::onbtnYes()
{
    SettingWidgets::OpenURL(surl);
    Close();
}

void UIWenJuan::onbtnClose() { Close(); }

void UIWenJuan::Close()
{
    // The register is cleared at once, while the dialog itself normally stays active for the 0.3
    // seconds of the fade.
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "";
    if (auto* win = contentWin.get()) {
        TweenManager::kill(win);
        do_scale(*win, Vec3{0.85f, 0.85f, 0.85f}, 0.3f);
    }
    auto* bg = heiBg_CanvasGroup.get();
    // Without the canvas group there is no fade whose end could hide the dialog, so it is hidden
    // right away.
    if (!bg) {
        game_object()->set_active(false);
        return;
    }
    TweenManager::kill(bg);
    // The dialog may be destroyed during the fade; the callback then finds an empty handle and
    // does nothing.
    Handle<GameObject> dialog(game_object());
    do_fade(*bg, 0, 0.3f).on_complete([dialog] {
        if (auto* d = dialog.get())
            d->set_active(false);
    });
}
