/*
 * Builds the unlock dialog hidden, then shows and hides it on request. Create assembles the
 * backdrop, card and close button; InitGetAD stores the picture's details and activates the
 * dialog; Close, which the button also calls, deactivates it. Opening and closing both update the
 * level 3 entry of the window-type register, so it must go through these two methods to stay in
 * step.
 */
#include "platform/AdUnlock.h"

#include "platform/seams/MainInterface.h"

#include "app/UILook.h"
#include "engine/core/Seam.h"
#include "engine/ui/RaycastArea.h"

namespace ui = engine::ui;

namespace {

void set_window_type(std::string const& name)
{
    if (auto* screens = engine::seam<MainInterface>())
        screens->SetWindowType(3, name);
}

} // namespace

AdUnlock* AdUnlock::Create(engine::GameObject* parent)
{
    auto* root = ui::ui_stretch("AdUnlock", parent);
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));
    auto* self = root->add_component<AdUnlock>();
    ui::ui_rounded("Card", root, {{880, 560}}, UILook::Page(), UILook::kCorner);
    auto* close = ui::ui_rect("Close", root, {{UILook::kTouch, UILook::kTouch}, {380, 220}});
    close->add_component<ui::RaycastArea>();
    ui::ui_icon("Icon", close, {{UILook::kTouch, UILook::kTouch}}, U'\uf00d', 48, UILook::TextMuted());
    engine::Handle<AdUnlock> handle(self);
    // The handle is tested first because a click could arrive after the dialog's component has
    // gone.
    close->add_component<ui::Button>()->on_click().add_listener([handle] {
        if (handle)
            handle->Close();
    });
    root->set_active(false);
    return self;
}

void AdUnlock::InitGetAD(int id, int listtype, int listid, std::string const& typename_)
{
    mcid = id;
    listType = listtype;
    listId = listid;
    typeName = typename_;
    game_object()->set_active(true);
    set_window_type(kWindowName);
}

void AdUnlock::Close()
{
    game_object()->set_active(false);
    set_window_type("");
}
