/*
 * Builds and runs a popup with one large picture that leads to a QQ group. Create assembles the
 * whole tree in code, binds the buttons and leaves it inactive; ShowQQPortal activates it and
 * starts the picture load the first time. update watches the grid for the finished load and then
 * reveals the picture. Tapping the picture or the close button ends in OnClose, which hides the
 * popup and clears its window name in UIMain.
 */
#include "screens/QQPortalAward.h"

#include "app/EventTriggerListener.h"
#include "app/SwiperGrid.h"
#include "app/UILook.h"
#include "content/XMLRoot.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "screens/UIMain.h"

#include "engine/ui/RawImage.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Vec2 kIconSize{800, 1000};
constexpr int kTapReason = 3;

} // namespace

QQPortalAward* QQPortalAward::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("QQPortalAward", parent);
    auto* ui = root->add_component<QQPortalAward>();
    auto* back = root->add_component<ui::Image>();
    back->set_color(UILook::Backdrop(0.6f));
    ui->backBg = back;

    // The picture over a plain card with its spinner; the button lies over both. The picture
    // stays clear until its texture has come.
    ui::Image* placeholder = ui_rounded("Card", root, {kIconSize, {0, 80}}, UILook::Soft(), UILook::kCorner);
    placeholder->set_raycast_target(false);
    GameObject* cell = ui_rect("iconGrid", root, {kIconSize, {0, 80}});
    auto* icon = cell->add_component<RawImage>();
    icon->set_color(Color::clear());
    icon->set_raycast_target(false);
    Text* spinner = ui_icon("loadImg", cell, {{160, 160}}, 0xf1ce, 110, UILook::TextMuted());
    spinner->set_raycast_target(false);
    auto* grid = cell->add_component<SwiperGrid>();
    grid->iconImg = icon;
    grid->loadImg = spinner->game_object();
    ui->iconGrid = grid;
    GameObject* tap = ui_stretch("iconBtn", cell);
    // The card, picture and spinner ignore raycasts, so this invisible area is what receives the
    // tap on the picture.
    tap->add_component<RaycastArea>();
    ui->iconBtn = tap->add_component<Button>();

    // The vertical position is 80 - 500 - 110 = -530: from the card's centre at 80 down half its
    // height, then 110 more. It follows kIconSize if that changes.
    GameObject* close = ui_rect("closeBtn", root, {{UILook::kTouch, UILook::kTouch}, {0, 80 - kIconSize.y / 2 - 110}});
    ui::Image* ring = ui_image("Face", close, {{96, 96}}, Color(1, 1, 1, 0.25f), circle_sprite(96));
    ring->set_raycast_target(false);
    ui_icon("Icon", close, {{96, 96}}, 0xf00d, 52, Color::white())->set_raycast_target(false);
    close->add_component<RaycastArea>();
    ui->closeBtn = close->add_component<Button>();

    // Bind reads closeBtn and iconBtn, so both must be assigned by now.
    ui->Bind();
    root->set_active(false);
    return ui;
}

void QQPortalAward::Bind()
{
    Handle<QQPortalAward> self(this);
    if (auto* l = EventTriggerListener::Get(closeBtn.get()))
        l->onClick = [self](GameObject* obj) {
            if (auto* s = self.get())
                s->OnClose(obj);
        };
    if (auto* l = EventTriggerListener::Get(iconBtn.get()))
        l->onClick = [self](GameObject* obj) {
            if (auto* s = self.get())
                s->OnIconEnter(obj);
        };
}

void QQPortalAward::ShowQQPortal()
{
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "QQPortalAward";
    game_object()->set_active(true);
    // Later openings stop here and reuse the picture requested the first time.
    if (inited)
        return;
    inited = true;
    if (auto* grid = iconGrid.get()) {
        XMLRoot* root = XMLRoot::inst.get();
        // Falls back to configJson() when XMLRoot or its config is not there yet.
        grid->iconUrl = root && root->config ? root->config->qqPoralIcon : configJson().qqPoralIcon;
        grid->LoadIcon();
    }
}

void QQPortalAward::OnIconEnter(GameObject* obj)
{
    if (auto* bridge = CVornel::inst.get())
        bridge->joinQQGroup();
    if (CAnalytics::inst)
        CAnalytics::inst->QQGroupEvent(kTapReason);
    // Closes even when the bridge or the analytics object is absent.
    OnClose(obj);
}

void QQPortalAward::OnClose(GameObject*)
{
    game_object()->set_active(false);
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "";
}

void QQPortalAward::update()
{
    if (auto* grid = iconGrid.get(); grid && grid->loadok) {
        // Zero alpha marks a picture not yet revealed, so the colour is set once and later frames
        // leave it alone.
        if (auto* icon = grid->iconImg.get(); icon && icon->color().a == 0)
            icon->set_color(Color::white());
    }
}
