#pragma once
// What the reward dialogs share: the pop-up motion (the backdrop fades in while the card grows
// from nothing, and on closing the card shrinks away before the dialog hides) and the close cross.

namespace engine {
class Component;
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

namespace DialogMotion {

inline constexpr float kBackdropAlpha = 0.5f;

// The cross in the card's top right corner, named "clsBtn".
engine::ui::Button* CloseButton(engine::GameObject* card);

void PopIn(engine::ui::Image* backdrop, engine::ui::RectTransform* card);
// Hides the dialog's object and clears the backdrop after the card has shrunk away; at once when
// `animate` is false, the card is missing or the dialog is not on screen.
void PopOut(engine::Component& dialog, engine::ui::Image* backdrop, engine::ui::RectTransform* card,
            bool animate = true);

} // namespace DialogMotion
