/*
 * Builds a static notice card over a dimmed full-size backdrop and shows or hides it as a whole.
 * Create lays out the card and leaves the window inactive; OnShowWin binds the close button on its
 * first call and activates the window, and Close deactivates it, so the same objects serve again
 * at the next opening.
 */
#include "screens/AgeAppropriateTips.h"

#include "app/Language.h"
#include "app/UILook.h"

#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

AgeAppropriateTips* AgeAppropriateTips::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("AgeAppropriateTips", parent);
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));
    ui::Image* card = ui_rounded("bg", root, {{920, 1000}}, UILook::Page(), UILook::kCorner);
    GameObject* c = card->game_object();
    ui_icon("Badge", c, {{200, 200}, {0, 370}}, 0xf132, 150, UILook::Accent())->set_raycast_target(false);
    ui_text("Title", c, {{800, 80}, {0, 230}}, Language::GetLang(2447), UILook::kTitle, UILook::TextDark())
        ->set_font_style(FontStyle::Bold);
    // The text box reaches from 160 down to -280 around the card's centre, between the title's
    // lower edge at 190 and the button face's upper edge at -350.
    Text* body = ui_text("Desc", c, {{780, 440}, {0, -60}}, Language::GetLang(2448), 34, UILook::TextDark(),
                         TextAnchor::UpperLeft);
    body->set_line_spacing(1.2f);

    GameObject* close = ui_rect("closeBtn", c, {{640, UILook::kTouch}, {0, -400}});
    // The touch area is the closeBtn rectangle; Face and its label are drawn inside it with their
    // own raycasts off.
    close->add_component<RaycastArea>();
    ui::Image* face = ui_rounded("Face", close, {{640, 100}}, UILook::Accent(), UILook::kCorner);
    face->set_raycast_target(false);
    ui_text("Text", close, {{600, 100}}, Language::GetLang(1011), UILook::kBody, Color::white())
        ->set_raycast_target(false);
    auto* ui = root->add_component<AgeAppropriateTips>();
    ui->closeBtn = close->add_component<Button>();
    ui->closeBtn->set_target_graphic(face);
    root->set_active(false);
    return ui;
}

void AgeAppropriateTips::OnShowWin()
{
    if (!inited) {
        // The listener holds a handle, not a raw pointer, and checks it, so a click does nothing
        // once the window component is gone.
        Handle<AgeAppropriateTips> self(this);
        if (auto* b = closeBtn.get())
            b->on_click().set_listener([self] {
                if (auto* s = self.get())
                    s->Close();
            });
        inited = true;
    }
    game_object()->set_active(true);
}

void AgeAppropriateTips::Close() { game_object()->set_active(false); }
