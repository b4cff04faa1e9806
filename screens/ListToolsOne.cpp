/*
 * Builds and runs one tab: Build makes the objects, InitListToolsOne binds them to a category, and
 * a tap goes through onClick to the tab strip and the pager. The static listOneNow is shared by
 * the tabs and holds the lit one; show() mutes the previous holder before taking its place. A tab
 * needs binding before it answers taps, because the click listener, the category and the index are
 * set there.
 */
#include "screens/ListToolsOne.h"

#include "app/AnimAssets.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/listXML.h"
#include "screens/HomeUICon.h"
#include "screens/MainTableAdapter.h"
#include "screens/TabCellBase.h"
#include "screens/UIMain.h"
#include "screens/seams/AchieveRewards.h"
#include "screens/seams/WelfareRewards.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Seam.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

template<typename T>
void show_object(Handle<T> const& h, bool on)
{
    if (auto* c = h.get(); c && c->active_self() != on)
        c->set_active(on);
}

} // namespace

Color ListToolsOne::lightColor() { return Brackwen::TabCellBase::lightColor(); }
Color ListToolsOne::disableColor() { return Brackwen::TabCellBase::disableColor(); }

ListToolsOne* ListToolsOne::Build(GameObject* parent)
{
    GameObject* root = create_ui_object("ListToolsOne", parent);
    root->add_component<RaycastArea>();
    auto* button = root->add_component<Button>();
    button->set_tint_enabled(false);
    Text* caption = ui_text("txtName", root, {}, "", kDisableSize, disableColor());
    rect_of(caption)->stretch_to_parent();
    rect_of(caption)->set_offset_min({0, 10});
    caption->set_horizontal_wrap(HorizontalWrap::Overflow);
    caption->set_raycast_target(false);
    auto* line =
        AnimAssets::CreateSkeleton("lineImage", root, {{56, 8}, {0, 18}, {0.5f, 0}, {0.5f, 0.5f}}, "tab_underline");
    // The underline and the dot below start hidden, so a tab not yet bound to a category shows
    // neither.
    line->game_object()->set_active(false);
    ui::Image* dot = ui_image("tip", root, {{18, 18}, {-14, -30}, {1, 1}}, hex_color("FF4D5E"), circle_sprite(18));
    dot->set_raycast_target(false);
    dot->game_object()->set_active(false);

    auto* cell = root->add_component<ListToolsOne>();
    cell->txtName = caption;
    cell->lineImage = line;
    cell->btnOne = button;
    cell->tip = dot->game_object();
    return cell;
}

void ListToolsOne::InitListToolsOne(listXML const& _xml, int _itemindex)
{
    // Only the address is kept, so _xml must outlive this tab's use of it.
    xml = &_xml;
    itemIndex = _itemindex;
    rectTfm = rect_of(game_object());
    if (auto* t = txtName.get())
        t->set_text(Language::GetCategoryName(_xml.id));
    if (auto* b = btnOne.get()) {
        // The listener holds a handle instead of `this`, so a click that arrives after the tab is
        // destroyed finds null and does nothing.
        Handle<ListToolsOne> self(this);
        b->on_click().set_listener([self] {
            if (auto* cell = self.get())
                cell->onClick();
        });
    }
    refreshTip();
    auto* strip = HomeUICon::inst ? HomeUICon::inst->TableAdapter() : nullptr;
    if (strip && _itemindex == strip->nowClass) {
        listOneNow = this;
        show();
    } else {
        // A tab bound again to a category that is not selected gives up listOneNow; otherwise the
        // static would name a muted tab.
        if (listOneNow.get() == this)
            listOneNow.reset();
        disable();
    }
}

void ListToolsOne::show()
{
    if (auto* now = listOneNow.get(); now && now != this)
        now->disable();
    listOneNow = this;
    Brackwen::TabCellBase::ShowChosen(txtName.get(), lineImage.get());
    if (!xml)
        return;
    // Showing category 10001 or 10000 clears the flag that refreshTip reads for the red dot.
    // Clearing it does not touch the dot itself, so HomeUICon is then asked to refresh this tab's
    // entry.
    if (xml->id == 10001) {
        if (auto* welfare = engine::seam<WelfareRewards>())
            welfare->SetWelfareNewSvg(false);
    } else if (xml->id == 10000) {
        if (auto* achievements = engine::seam<AchieveRewards>())
            achievements->SetAchieveNewSvg(false);
    }
    if ((xml->id == 10001 || xml->id == 10000) && HomeUICon::inst)
        HomeUICon::inst->reFreshTableOne(itemIndex);
}

void ListToolsOne::disable() { Brackwen::TabCellBase::ShowMuted(txtName.get(), lineImage.get()); }

void ListToolsOne::refreshTip()
{
    // Categories other than 10001 and 10000 leave this false, so a tab reused for one of them
    // loses a dot left from before. A missing reward service also counts as nothing new.
    bool on = false;
    if (xml && xml->id == 10001) {
        auto* welfare = engine::seam<WelfareRewards>();
        on = welfare && welfare->WelfareNewSvg();
    } else if (xml && xml->id == 10000) {
        auto* achievements = engine::seam<AchieveRewards>();
        on = achievements && achievements->AchieveNewSvg();
    }
    show_object(tip, on);
}

void ListToolsOne::onClick()
{
    if (!Engine::instance().focused())
        return;
    show();
    if (UIMain::inst)
        UIMain::inst->StopGuideEffect();
    if (HomeUICon::inst) {
        if (auto* strip = HomeUICon::inst->TableAdapter())
            strip->ChangeTable(itemIndex);
        HomeUICon::inst->PageTo(itemIndex);
    }
}
