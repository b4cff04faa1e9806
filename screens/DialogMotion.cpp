/*
 * Builds the common parts of a dialog card and runs two pairs of opening and closing motions on
 * them. PopIn and PopOut scale a card from and to nothing over a backdrop; WindowIn and WindowOut
 * fade a canvas group while its card settles or shrinks. The functions keep no state of their own:
 * each motion first kills the tweens on the objects it is about to animate, which lets an opening
 * interrupt a closing and the reverse.
 */
#include "screens/DialogMotion.h"

#include "app/UILook.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace DialogMotion {

using namespace engine;

Card MakeCard(GameObject* root, Vec2 size, std::string title)
{
    Card made;
    made.backdrop = ui::ui_stretch("backBg", root)->add_component<ui::Image>();
    made.backdrop->set_color(UILook::Backdrop(kBackdropAlpha));
    made.card = ui::ui_rounded("contentRect", root, {size}, UILook::Page(), UILook::kCorner);
    // The title is 260 narrower than the card, 130 on either side, which leaves room for the close
    // cross in the corner: a card 920 wide gets a title line of 660.
    made.title = ui::ui_text(std::move(title), made.card->game_object(), {{size.x - 260, 90}, {0, -100}, {0.5f, 1}}, "",
                             UILook::kTitle, UILook::TextDark());
    made.title->set_font_style(ui::FontStyle::Bold);
    return made;
}

ui::Button* CloseButton(GameObject* card, std::string name)
{
    GameObject* close = ui::ui_rect(std::move(name), card, {{UILook::kTouch, UILook::kTouch}, {-70, -70}, {1, 1}});
    close->add_component<ui::RaycastArea>();
    ui::Text* cross = ui::ui_icon("Icon", close, {{UILook::kTouch, UILook::kTouch}}, 0xf00d, 52, UILook::TextMuted());
    cross->set_raycast_target(false);
    auto* button = close->add_component<ui::Button>();
    button->set_target_graphic(cross);
    return button;
}

// Animates but does not activate: the caller has to make the dialog's object active itself.
void PopIn(ui::Image* backdrop, ui::RectTransform* card)
{
    if (backdrop) {
        TweenManager::kill(backdrop);
        backdrop->set_alpha(0);
        do_fade(*backdrop, kBackdropAlpha, 0.2f);
    }
    if (card) {
        // Stops a shrink still running from PopOut, whose completion would hide the dialog that is
        // being opened.
        TweenManager::kill(card);
        card->set_local_scale({0, 0, 0});
        do_scale(*card, 1.0f, 0.3f).set_ease(Ease::OutQuad);
    }
}

void PopOut(Component& dialog, ui::Image* backdrop, ui::RectTransform* card, bool animate)
{
    // The hide step may run 0.3 seconds later, so it holds handles and checks them in case the
    // dialog or backdrop has been destroyed meanwhile.
    Handle<Component> self(&dialog);
    Handle<ui::Image> back(backdrop);
    auto hide = [self, back] {
        if (ui::Image* b = back.get()) {
            // On the immediate path the 0.2 second fade-in may still be running and would raise
            // the alpha again after it is cleared.
            TweenManager::kill(b);
            b->set_alpha(0);
        }
        if (Component* d = self.get())
            d->game_object()->set_active(false);
    };
    if (!card || !animate || !dialog.game_object()->active_in_hierarchy()) {
        // Leaves the card at the same zero scale that the animated path ends with.
        if (card) {
            TweenManager::kill(card);
            card->set_local_scale({0, 0, 0});
        }
        hide();
        return;
    }
    TweenManager::kill(card);
    do_scale(*card, 0.0f, 0.3f).set_ease(Ease::OutQuad).on_complete(hide);
}

void WindowIn(ui::CanvasGroup* body, ui::CanvasGroup* window, ui::RectTransform* card)
{
    if (body) {
        TweenManager::kill(body);
        body->set_alpha(0);
        do_fade(*body, 1, 0.4f);
    }
    if (window) {
        TweenManager::kill(window);
        // Made transparent before it is activated, so the window does not appear at its old alpha
        // before the fade starts.
        window->set_alpha(0);
        window->game_object()->set_active(true);
        do_fade(*window, 1, 0.4f);
    }
    if (card) {
        TweenManager::kill(card);
        card->set_local_scale({1.2f, 1.2f, 1});
        do_scale(*card, Vec3{1, 1, 1}, 0.4f);
    }
}

void WindowOut(GameObject* window_object, ui::CanvasGroup* window, ui::RectTransform* card)
{
    // The tweens are stopped even when the window turns out to be hidden already and the function
    // returns below.
    if (window)
        TweenManager::kill(window);
    if (card)
        TweenManager::kill(card);
    if (!window_object || !window_object->active_self())
        return;
    if (card)
        do_scale(*card, Vec3{0.85f, 0.85f, 1}, 0.3f);
    // Without a canvas group there is no fade whose end could hide the window, so it hides at
    // once.
    if (!window) {
        window_object->set_active(false);
        return;
    }
    Handle<GameObject> hide(window_object);
    // Lasts as long as the card's shrink, 0.3 seconds, so the window hides when both are done.
    do_fade(*window, 0, 0.3f).on_complete([hide] {
        if (GameObject* w = hide.get())
            w->set_active(false);
    });
}

} // namespace DialogMotion
