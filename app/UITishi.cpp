/*
 * Builds a strip 160 units high at the top of its parent. Create leaves it inactive with an empty
 * text, reachable through txt.
 */
#include "app/UITishi.h"

#include "app/UILook.h"

using namespace engine;
using namespace engine::ui;

UITishi* UITishi::Create(GameObject* parent)
{
    GameObject* root = ui_rect("UITishi", parent, {{0, 160}, {0, 0}, {0.5f, 1}, {0.5f, 1}});
    // Anchored to both top corners, the strip's width of 0 means the full width of the parent.
    rect_of(root)->set_anchors({0, 1}, {1, 1});
    ui_image("Strip", root, {}, UILook::Page())->game_object()->transform_as<RectTransform>()->stretch_to_parent();
    Text* t = ui_text("Text", root, {}, "", UILook::kBody, UILook::TextDark());
    rect_of(t)->stretch_to_parent();
    auto* ui = root->add_component<UITishi>();
    ui->txt = t;
    root->set_active(false);
    return ui;
}

void UITishi::Hide() { game_object()->set_active(false); }
