/*
 * Builds the overlay once, hidden, and from then on only switches it on and off. Create keeps
 * handles to the tip box, its text and the turning arc; showLoadingSVG puts a random configured
 * tip into the box and fits the box to it, hideLoadingSVG switches the root off, and update turns
 * the arc. Create also makes the new overlay the shared instance, which on_destroy gives up again.
 */
#include "painting/SvgLoadUI.h"

#include "painting/UIGameLook.h"

#include "app/CFunc.h"
#include "app/UILook.h"
#include "content/XMLRoot.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>

namespace ui = engine::ui;
using engine::GameObject;
using engine::Handle;

namespace {

constexpr float kTipIcon = 84;
constexpr float kTipPadding = 48;
constexpr float kTipMaxWidth = 960;

void show(GameObject* go, bool on)
{
    if (go && go->active_self() != on)
        go->set_active(on);
}

} // namespace

SvgLoadUI* SvgLoadUI::Create(GameObject* parent)
{
    GameObject* root = ui::ui_stretch("SvgLoadUI", parent);
    // Below the painting screen's top row, so its back button stays in reach.
    ui::rect_of(root)->set_offset_max({0, -220});
    root->add_component<ui::Image>()->set_color(UILook::Page());

    GameObject* spin = ui::ui_rect("Anim", root, {{200, 200}, {0, 120}});
    ui::ui_image("Track", spin, {{200, 200}}, ui::hex_color("E2E2E8"), UIGameLook::RingSprite(200, 18))
        ->set_raycast_target(false);
    ui::Image* arc = ui::ui_image("Arc", spin, {{200, 200}}, UILook::Accent(), UIGameLook::RingSprite(200, 18));
    arc->set_type(ui::Image::Type::Filled);
    arc->set_fill_method(ui::Image::FillMethod::Radial360);
    arc->set_fill_origin(2);
    arc->set_fill_amount(0.3f);
    arc->set_raycast_target(false);
    ui::ui_icon("Brush", spin, {{120, 120}}, 0xf1fc, 80, UILook::Accent())->set_raycast_target(false);

    ui::Image* box = ui::ui_rounded("Tips", root, {{600, 110}, {0, -120}}, UILook::Soft(), 40);
    box->set_raycast_target(false);
    ui::ui_icon("Icon", box->game_object(), {{kTipIcon, kTipIcon}, {kTipPadding / 2 + 12, 0}, {0, 0.5f}, {0, 0.5f}},
                0xf0eb, 50, UILook::Accent())
        ->set_raycast_target(false);
    ui::Text* text = ui::ui_text("Text", box->game_object(), {{400, 90}}, "", UILook::kBody - 2, UILook::TextDark(),
                                 ui::TextAnchor::MiddleLeft);
    auto* trt = ui::rect_of(text);
    trt->set_anchors({0, 0}, {1, 1});
    // The left and right insets, 108 and 24, add up to kTipIcon + kTipPadding, the 132 that
    // showLoadingSVG adds to the text's width. Change them together, or a tip meant for one line
    // gets too little room or too much.
    trt->set_offset_min({kTipIcon + kTipPadding / 2, 10});
    trt->set_offset_max({-kTipPadding / 2, -10});
    text->set_raycast_target(false);

    auto* load = root->add_component<SvgLoadUI>();
    load->tipsRect = ui::rect_of(box);
    load->tipsTxt = text;
    load->spinner = ui::rect_of(arc);
    show(root, false);

    inst = load;
    return load;
}

void SvgLoadUI::on_destroy()
{
    // A newer overlay may have taken over inst by now, so only the current one clears it.
    if (inst.get() == this)
        inst.reset();
}

void SvgLoadUI::showLoadingSVG()
{
    // Comes before the checks below, so the overlay appears even when there is no tip to show.
    show(game_object(), true);
    XMLRoot* root = XMLRoot::inst.get();
    auto const* tips = root ? &root->Config().tips : nullptr;
    ui::RectTransform* box = tipsRect.get();
    ui::Text* text = tipsTxt.get();
    if (!box || !text)
        return;
    // No tips in the configuration: no tip box.
    if (!tips || !tips->is_array() || tips->empty()) {
        show(box->game_object(), false);
        return;
    }
    int index = CFunc::myRandom(0, int(tips->size()));
    auto const& entry = (*tips)[size_t(index)];
    // A tip that is not a string is shown as its JSON text.
    text->set_text(entry.is_string() ? entry.get<std::string>() : entry.dump());
    show(box->game_object(), true);
    // As wide as the text in one line, up to the screen's width; a longer tip wraps.
    float width = std::min(text->preferred_width() + kTipIcon + kTipPadding, kTipMaxWidth);
    box->set_size_with_current_anchors(ui::Axis::Horizontal, width);
    // Set after the width, because the height of a wrapped text depends on it. The 20 makes up for
    // the text's insets of 10 above and below: a text 130 high gives a box of 150, while one of 60
    // stays at the minimum of 110.
    box->set_size_with_current_anchors(ui::Axis::Vertical, std::max(110.0f, text->preferred_height() + 20));
}

void SvgLoadUI::hideLoadingSVG()
{
    if (game_object()->active_self())
        show(game_object(), false);
}

void SvgLoadUI::update()
{
    if (auto* s = spinner.get()) {
        engine::Vec3 e = s->local_euler_angles();
        // One turn a second at any frame rate: a frame of 0.05 s takes 18 degrees off z.
        s->set_local_euler_angles({e.x, e.y, e.z - 360 * engine::Time::delta_time()});
    }
}
