/*
 * Builds a bottom sheet in code and moves it in and out. Create assembles backdrop and panel,
 * wires both buttons through Attach and leaves the root inactive. OnShow fills the texts,
 * activates the root and starts a fade and a slide together; OnClose runs both the other way and
 * deactivates the root when the slide ends, while Close does so at once. All three stop the
 * running tweens, because a close still under way would otherwise deactivate a tip that has just
 * been shown again.
 */
#include "app/PhoneSetTip.h"

#include "app/UILook.h"
#include "app/seams/AndroidBridge.h"
#include "engine/core/Seam.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RaycastArea.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr float kSlide = 0.3f;
// With the pivot on the bottom edge, the 460-unit panel starts only 120 units below its resting
// place of 0. It is a short slide, and deactivating the root is what takes the panel out of sight.
constexpr float kHidden = -120;
constexpr float kPanelHeight = 460;
} // namespace

PhoneSetTip* PhoneSetTip::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("PhoneSetTip", parent);

    GameObject* back = ui_stretch("bgRect", root);
    auto* back_img = back->add_component<engine::ui::Image>();
    back_img->set_color(UILook::Backdrop(0));
    auto* back_btn = back->add_component<Button>();
    back_btn->set_tint_enabled(false);

    // The panel, anchored to the bottom edge; its face runs past the edge so only the top
    // corners show rounded.
    GameObject* panel = ui_rect("txtTip", root, {{0, kPanelHeight}, {0, 0}, {0.5f, 0}, {0.5f, 0}});
    rect_of(panel)->set_anchors({0, 0}, {1, 0});
    panel->add_component<RaycastArea>();
    engine::ui::Image* face = ui_rounded("Face", panel, {}, UILook::Page(), UILook::kCorner);
    rect_of(face)->stretch_to_parent();
    // Twice the corner radius, 2 * 24 = 48 units below the panel's bottom edge.
    rect_of(face)->set_offset_min({0, -2.0f * UILook::kCorner});
    face->set_raycast_target(false);
    ui_icon("Icon", panel, {{120, 120}, {0, -110}, {0.5f, 1}, {0.5f, 0.5f}}, 0xf013, 72, UILook::Accent());
    Text* t1 =
        ui_text("txt1", panel, {{960, 70}, {0, -200}, {0.5f, 1}, {0.5f, 0.5f}}, "", UILook::kTitle, UILook::TextDark());
    t1->set_font_style(FontStyle::Bold);
    Text* t2 = ui_text("txt2", panel, {{960, 120}, {0, -310}, {0.5f, 1}, {0.5f, 0.5f}}, "", UILook::kBody,
                       UILook::TextMuted());
    auto* panel_btn = panel->add_component<Button>();
    panel_btn->set_tint_enabled(false);

    auto* ui = root->add_component<PhoneSetTip>();
    ui->bgRect = back_btn;
    ui->txtTip = panel_btn;
    ui->txt1 = t1;
    ui->txt2 = t2;
    // Attach reads bgRect and txtTip, so it must follow the assignments above.
    ui->Attach();
    root->set_active(false);
    return ui;
}

void PhoneSetTip::Attach()
{
    // The listeners hold a handle rather than `this`, so a tap that arrives after the component is
    // gone does nothing.
    Handle<PhoneSetTip> self(this);
    if (auto* b = bgRect.get())
        b->on_click().add_listener([self] {
            if (auto* s = self.get())
                s->OnClose();
        });
    if (auto* b = txtTip.get())
        b->on_click().add_listener([self] {
            if (auto* s = self.get())
                s->OnTipBtn();
        });
}

void PhoneSetTip::StopTweens()
{
    // Tweens are stopped by their target: the slide runs on the panel's rect and the fade on the
    // backdrop's graphic, the same objects OnShow and OnClose animate.
    if (auto* b = txtTip.get())
        TweenManager::kill(rect_of(b));
    if (auto* b = bgRect.get())
        if (Graphic* g = b->target_graphic())
            TweenManager::kill(g);
}

void PhoneSetTip::OnShow(std::string const& str1, std::string const& str2)
{
    if (auto* t = txt1.get())
        t->set_text(str1);
    if (auto* t = txt2.get())
        t->set_text(str2);
    game_object()->set_active(true);
    StopTweens();
    RectTransform* panel = txtTip ? rect_of(txtTip.get()) : nullptr;
    // The slide starts from the bottom on each show, while the fade carries on from whatever alpha
    // the backdrop has.
    if (panel)
        panel->set_anchored_y(kHidden);
    if (auto* b = bgRect.get())
        if (Graphic* g = b->target_graphic())
            do_fade(*g, 0.7f, kSlide).set_ease(Ease::Linear);
    if (panel)
        do_anchor_pos_y(*panel, 0, kSlide).set_ease(Ease::Linear);
}

void PhoneSetTip::OnClose()
{
    StopTweens();
    if (auto* b = bgRect.get())
        if (Graphic* g = b->target_graphic())
            do_fade(*g, 0.1f, kSlide).set_ease(Ease::Linear);
    RectTransform* panel = txtTip ? rect_of(txtTip.get()) : nullptr;
    // Without a panel there is no slide whose end could hide the tip, so it is hidden here.
    if (!panel) {
        game_object()->set_active(false);
        return;
    }
    Handle<PhoneSetTip> self(this);
    do_anchor_pos_y(*panel, kHidden, kSlide).set_ease(Ease::Linear).on_complete([self] {
        if (auto* s = self.get())
            s->game_object()->set_active(false);
    });
}

void PhoneSetTip::Close()
{
    StopTweens();
    game_object()->set_active(false);
}

void PhoneSetTip::OnTipBtn()
{
    if (auto* bridge = engine::seam<AndroidBridge>())
        bridge->doAppSetting();
}
