#pragma once
// Helpers for building canvas trees in code. Panels build their trees with these; a "template"
// is a factory function that builds one subtree under a parent and returns its root.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

using Template = std::function<GameObject*(GameObject* parent)>;

inline GameObject* instantiate(Template const& t, GameObject* parent) { return t ? t(parent) : nullptr; }

// A colour from hexadecimal "RRGGBB" (or "RRGGBBAA"); white for malformed text.
Color hex_color(std::string_view hex, float alpha = 1);

struct Place {
    Vec2 size{100, 100};
    Vec2 position;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};

// An element with a rectangle at a fixed size, anchored at one point of the parent.
GameObject* ui_rect(std::string name, GameObject* parent, Place const& place);
// An element filling its parent, inset by `inset` on every side.
GameObject* ui_stretch(std::string name, GameObject* parent, float inset = 0);

Image* ui_image(std::string name, GameObject* parent, Place const& place, Color color,
                std::shared_ptr<Sprite> sprite = nullptr);
// A rounded card: a sliced rounded-rectangle sprite of the given corner radius.
Image* ui_rounded(std::string name, GameObject* parent, Place const& place, Color color, int radius);
Text* ui_text(std::string name, GameObject* parent, Place const& place, std::string content, float font_size,
              Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
// A FontAwesome glyph by code point.
Text* ui_icon(std::string name, GameObject* parent, Place const& place, char32_t code_point, float size, Color color);

} // namespace engine::ui
