/*
 * Builds and drives a hidden error window with one retry button, whose action depends on the mode
 * kept in errorType. Create assembles the interface tree, fills the handles and then binds the
 * button. ShowNetworkError stores the mode, shows the window and sets the caption; a tap goes
 * through the listener to onbtnRetry, which acts for that mode and ends in OnClose.
 */
#include "data/UINetErr.h"

#include "app/EventTriggerListener.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "data/seams/CatalogueHolder.h"
#include "data/seams/LoginScreens.h"
#include "data/seams/OpenPicture.h"
#include "data/seams/UserAnalytics.h"
#include "engine/core/Seam.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

using namespace engine::ui;

UINetErr* UINetErr::Create(engine::GameObject* parent)
{
    engine::GameObject* root = ui_stretch("UINetErr", parent);
    // The dimmed backdrop takes the touches meant for what lies behind the window.
    root->add_component<Image>()->set_color(UILook::Backdrop(0.5f));
    Image* card = ui_rounded("bg", root, {{880, 500}}, UILook::Page(), UILook::kCorner);
    engine::GameObject* c = card->game_object();

    Text* title = ui_text("txtNetworkError", c, {{736, 80}, {0, -72}, {0.5f, 1}, {0.5f, 1}}, "", UILook::kTitle,
                          UILook::TextDark(), TextAnchor::UpperCenter);
    title->set_font_style(FontStyle::Bold);
    Text* message = ui_text("txt2", c, {{736, 160}, {0, -178}, {0.5f, 1}, {0.5f, 1}}, "", UILook::kBody,
                            UILook::TextMuted(), TextAnchor::UpperCenter);
    message->set_line_spacing(1.15f);

    // The touch area is a full touch target around a rounded face.
    engine::GameObject* button_object = ui_rect("btnRetry", c, {{640, UILook::kTouch}, {0, 64}, {0.5f, 0}, {0.5f, 0}});
    button_object->add_component<RaycastArea>();
    Image* face = ui_rounded("Face", button_object, {{640, 100}}, UILook::Accent(), UILook::kCorner);
    // The face ignores touches, leaving them to the RaycastArea on its parent, which is kTouch
    // high and carries the button.
    face->set_raycast_target(false);
    Text* caption = ui_text("txtRetry", button_object, {{600, 100}}, "", UILook::kBody, engine::Color::white());
    auto* button = button_object->add_component<Button>();
    button->set_target_graphic(face);

    root->set_active(false);
    auto* window = root->add_component<UINetErr>();
    window->btnRetry = button;
    window->txtRetry = caption;
    window->txtNetworkError = title;
    window->txt2 = message;
    // The handles are filled only after add_component has returned, so the binding is called by
    // hand here.
    window->awake_texts();
    return window;
}

void UINetErr::awake() { awake_texts(); }

void UINetErr::awake_texts()
{
    if (m_bound)
        return;
    if (auto* t = txtNetworkError.get())
        t->set_text(Language::GetLang(1002));
    if (auto* t = txt2.get())
        t->set_text(Language::GetLang(1043));
    // m_bound is set only when a listener was obtained, so a call that gets none leaves the next
    // call free to try again.
    if (auto* listener = EventTriggerListener::Get(btnRetry.get())) {
        // The lambda holds a handle, not this, so a tap arriving after the window is gone finds
        // null and does nothing.
        engine::Handle<UINetErr> self(this);
        listener->onClick = [self](engine::GameObject* go) {
            if (auto* window = self.get())
                window->onbtnRetry(go);
        };
        m_bound = true;
    }
}

void UINetErr::ShowNetworkError(int type, int type2)
{
    // With a type other than 1 or 2 the window still opens, the caption stays as it was, and a tap
    // only logs and closes.
    errorType = type;
    if (game_object() && !game_object()->active_self())
        game_object()->set_active(true);
    if (type == 2) {
        if (auto* t = txtRetry.get())
            t->set_text(Language::GetLang(1044));
    } else if (type == 1) {
        if (auto* t = txtRetry.get())
            t->set_text(Language::GetLang(1003));
        auto* catalogue = engine::seam<CatalogueHolder>();
        if (auto* analytics = engine::seam<UserAnalytics>())
            analytics->AnalyticNetworkError(catalogue ? catalogue->errornum() : 0, type2);
    }
}

void UINetErr::onbtnRetry(engine::GameObject* go)
{
    Fun::Log("onbtnretry====" + std::to_string(errorType));
    if (errorType == 2) {
        if (auto* picture = engine::seam<OpenPicture>())
            picture->OnBack("neterr");
    } else if (errorType == 1) {
        if (auto* screens = engine::seam<LoginScreens>())
            screens->ResetLoading(Language::GetLang(1220));
        if (auto* catalogue = engine::seam<CatalogueHolder>()) {
            catalogue->LoadCdnVer();
            catalogue->AddErrorNum();
        }
    }
    OnClose();
}

void UINetErr::OnClose()
{
    // 0 is neither mode, so onbtnRetry has nothing to restart until ShowNetworkError sets a mode
    // again.
    errorType = 0;
    if (game_object())
        game_object()->set_active(false);
}
