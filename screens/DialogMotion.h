#pragma once
// What the reward dialogs share: the backdrop, card and title they are built of, the pop-up motion
// (the backdrop fades in while the card grows from nothing, and on closing the card shrinks away
// before the dialog hides) and the close cross.

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Component;
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace DialogMotion {

inline constexpr float kBackdropAlpha = 0.5f;

struct Card {
    engine::ui::Image* backdrop = nullptr;
    engine::ui::Image* card = nullptr;
    engine::ui::Text* title = nullptr;
};
// Under `root`: the dimmed backdrop "backBg" (it takes the touches meant for what lies behind),
// the centred card "contentRect" of `size` and its bold title line, named `title`, at the top.
Card MakeCard(engine::GameObject* root, engine::Vec2 size, std::string title);

// The cross in the card's top right corner.
engine::ui::Button* CloseButton(engine::GameObject* card, std::string name = "clsBtn");

void PopIn(engine::ui::Image* backdrop, engine::ui::RectTransform* card);
// Hides the dialog's object and clears the backdrop after the card has shrunk away; at once when
// `animate` is false, the card is missing or the dialog is not on screen.
void PopOut(engine::Component& dialog, engine::ui::Image* backdrop, engine::ui::RectTransform* card,
            bool animate = true);

// The rating windows (the store-rating prompt and the feedback dialog): the dialog's `body` fades
// in while its `window` fades in and its `card` settles from 1.2 to full size; closing, the card
// shrinks to 0.85 while the window fades out, and then the window's object hides. Each stops what
// the other still runs on them, so a window opened again while it closes stays open.
void WindowIn(engine::ui::CanvasGroup* body, engine::ui::CanvasGroup* window, engine::ui::RectTransform* card);
void WindowOut(engine::GameObject* window_object, engine::ui::CanvasGroup* window, engine::ui::RectTransform* card);

} // namespace DialogMotion
