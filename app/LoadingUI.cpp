#include "app/LoadingUI.h"

#include "app/UILook.h"
#include "engine/ui/RaycastArea.h"

using namespace engine;
using namespace engine::ui;

LoadingUI* LoadingUI::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UILoading", parent);
    // The page takes every touch so nothing behind it can be pressed during start-up.
    root->add_component<engine::ui::Image>()->set_color(UILook::Page());

    // A brush mark and the app's name in the upper middle.
    ui_icon("Logo", root, {{240, 240}, {0, 260}}, 0xf1fc, 200, UILook::Accent());
    ui_text("Title", root, {{900, 90}, {0, 60}}, "Colour by Number", UILook::kTitle, UILook::TextDark());

    // The bar: a soft track, the accent fill anchored along it.
    GameObject* bar = ui_rect("Slider", root, {{720, 24}, {0, -420}});
    ui_rounded("Background", bar, {{720, 24}}, UILook::Soft(), 12);
    GameObject* area = ui_stretch("Fill Area", bar);
    engine::ui::Image* fill = ui_rounded("Fill", area, {}, UILook::Accent(), 12);
    rect_of(fill)->stretch_to_parent();
    auto* s = bar->add_component<Slider>();
    s->set_fill_rect(rect_of(fill));
    s->set_interactable(false);
    s->set_tint_enabled(false);

    Text* line = ui_text("Text", root, {{900, 60}, {0, -500}}, "", UILook::kBody, UILook::TextMuted());

    auto* ui = root->add_component<LoadingUI>();
    ui->slider = s;
    ui->txt = line;
    ui->InitLoadingUI();
    return ui;
}

void LoadingUI::InitLoadingUI()
{
    if (auto* s = slider.get())
        s->set_value(0);
    if (!game_object()->active_self())
        game_object()->set_active(true);
}

void LoadingUI::SetText(std::string const& str)
{
    if (auto* t = txt.get())
        t->set_text(str);
}

void LoadingUI::SetSlider(float x)
{
    if (auto* s = slider.get())
        s->set_value(x);
    if (x >= 1)
        OnClose();
}

void LoadingUI::OnClose() { game_object()->set_active(false); }
