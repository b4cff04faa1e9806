/*
 * Builds the tabs and theme cards of the my-works page and handles their taps. A tab is made by
 * Build and bound by InitListToolsOne; the tabs share listOneNow, the one that is highlighted, and
 * a tap moves the highlight before it tells the strip and the pager. A card is bound by
 * InitTheme2One, which resets it first, and it reacts to taps only after SetRawImage has delivered
 * its thumbnail.
 */
#include "screens/MyWorkCells.h"

#include "app/AnimAssets.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/listJXXML.h"
#include "screens/MyListScrollView.h"
#include "screens/MyWorkLists.h"
#include "screens/TabCellBase.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;
using namespace Brackwen;

// [SECTION] MineTableOne
// [SECTION] Theme2One

// [SECTION] MineTableOne

Color MineTableOne::lightColor() { return Brackwen::TabCellBase::lightColor(); }
Color MineTableOne::disableColor() { return Brackwen::TabCellBase::disableColor(); }

// InitListToolsOne treats 0 as no caption and then leaves the cell's text as it was.
int MineTableOne::CaptionOf(int type_id)
{
    switch (type_id) {
    case 2:
        return 1205;
    case 1:
        return 1206;
    case 3:
        return 1211;
    case 4:
        return 1036;
    default:
        return 0;
    }
}

MineTableOne* MineTableOne::Build(GameObject* parent)
{
    GameObject* root = create_ui_object("MineTableOne", parent);
    root->add_component<RaycastArea>();
    auto* button = root->add_component<Button>();
    // The chosen and muted looks come from show() and disable(), so the button must not add a tint
    // of its own.
    button->set_tint_enabled(false);
    Text* caption = ui_text("txtName", root, {}, "", kDisableSize, disableColor());
    rect_of(caption)->stretch_to_parent();
    // Raising only the bottom edge moves the caption's area up, away from the underline, which
    // lies 14 to 22 units above the cell's bottom.
    rect_of(caption)->set_offset_min({0, 10});
    caption->set_horizontal_wrap(HorizontalWrap::Overflow);
    caption->set_raycast_target(false);
    auto* line =
        AnimAssets::CreateSkeleton("lineImage", root, {{56, 8}, {0, 18}, {0.5f, 0}, {0.5f, 0.5f}}, "tab_underline");
    line->game_object()->set_active(false);

    auto* cell = root->add_component<MineTableOne>();
    cell->txtName = caption;
    cell->lineImage = line;
    cell->btnOne = button;
    return cell;
}

// Binds the cell to a tab and may run again on a recycled cell, so it sets the look in both cases,
// chosen or muted. Without the page or its strip the cell is muted.
void MineTableOne::InitListToolsOne(int type_id, int _itemindex, int)
{
    id = type_id;
    itemIndex = _itemindex;
    if (int caption = CaptionOf(type_id); caption != 0) {
        if (auto* t = txtName.get())
            t->set_text(Language::GetLang(caption));
    }
    if (auto* b = btnOne.get()) {
        Handle<MineTableOne> self(this);
        b->on_click().set_listener([self] {
            if (auto* cell = self.get())
                cell->onClick();
        });
    }
    auto* strip = MyListScrollView::inst ? MyListScrollView::inst->TableAdapter() : nullptr;
    if (strip && _itemindex == strip->nowClass) {
        // Set before show(), which then finds this cell as the current one and does not mute the
        // former holder. On a click the handle still points to the old tab, and show() mutes it.
        listOneNow = this;
        show();
    } else {
        // A recycled cell that showed the selected tab before.
        if (listOneNow.get() == this)
            listOneNow.reset();
        disable();
    }
}

// The former tab is muted before the handle moves on, as it could not be found afterwards. Showing
// the current tab again skips that step.
void MineTableOne::show()
{
    if (auto* now = listOneNow.get(); now && now != this)
        now->disable();
    listOneNow = this;
    Brackwen::TabCellBase::ShowChosen(txtName.get(), lineImage.get());
}

void MineTableOne::disable() { Brackwen::TabCellBase::ShowMuted(txtName.get(), lineImage.get()); }

void MineTableOne::onClick()
{
    // Clicks that arrive while the app is not in focus are dropped.
    if (!Engine::instance().focused())
        return;
    show();
    MyListScrollView* works = MyListScrollView::inst.get();
    if (!works)
        return;
    // The strip and the pager get the same position, not the type id, so tabs and pages must be in
    // the same order.
    if (auto* strip = works->TableAdapter())
        strip->ChangeTable(itemIndex);
    if (auto* pager = works->PageAdapter())
        pager->JumpTo(itemIndex);
}

// [SECTION] Theme2One

Theme2One* Theme2One::Build(GameObject* parent)
{
    // The root's own image is the coloured border: the face covers it except for a ring 6 units
    // wide, and InitTheme2One gives that ring the theme's colour.
    GameObject* root = ui_stretch("listone", parent);
    ui::Image* frame = root->add_component<ui::Image>();
    frame->set_sprite(rounded_rect_sprite(UILook::kCorner));
    frame->set_type(ui::Image::Type::Sliced);
    ui::Image* face = ui_rounded("Face", root, {}, UILook::Page(), 18);
    rect_of(face)->stretch_to_parent();
    rect_of(face)->set_offset_min({6, 6});
    rect_of(face)->set_offset_max({-6, -6});
    face->set_raycast_target(false);

    // The thumbnail is square, as wide as the bar, over the name and the bar.
    GameObject* thumb = ui_rect("mainImage", root, {{kBarWidth, kBarWidth}, {0, -22}, {0.5f, 1}, {0.5f, 1}});
    auto* raw = thumb->add_component<RawImage>();
    raw->set_color(UILook::Soft());
    raw->set_raycast_target(false);
    Text* spinner = ui_icon("loadImg", thumb, {{96, 96}}, 0xf110, 64, UILook::TextMuted());
    spinner->set_raycast_target(false);

    Text* name = ui_text("nameTxt", root, {{kBarWidth, 60}, {0, 74}, {0.5f, 0}}, "", 36, UILook::TextDark(),
                         TextAnchor::MiddleLeft);
    name->set_horizontal_wrap(HorizontalWrap::Overflow);
    name->set_raycast_target(false);

    ui::Image* rail = ui_rounded("Track", root, {{kBarWidth, 12}, {0, 32}, {0.5f, 0}}, UILook::Soft(), 6);
    rail->set_raycast_target(false);
    // The bar grows from the rail's left end.
    ui::Image* bar =
        ui_rounded("progBar", rail->game_object(), {{0, 12}, {0, 0}, {0, 0.5f}, {0, 0.5f}}, UILook::Accent(), 6);
    bar->set_raycast_target(false);

    auto* button = root->add_component<Button>();
    button->set_target_graphic(frame);
    // The parts on top have their raycasts off, so that a tap anywhere on the card reaches the
    // root, where the button is.
    button->set_tint_enabled(false);

    auto* card = root->add_component<Theme2One>();
    card->btnBegin = button;
    card->mainImage = raw;
    card->kuangCol = frame;
    card->loadImg = spinner;
    card->progBar = bar;
    card->nameTxt = name;
    return card;
}

// Keeps a pointer to the theme, not a copy, so the argument must outlive the card's use of it and
// may not be a temporary. Clearing first keeps a reused card from opening its former theme or
// showing that picture.
void Theme2One::InitTheme2One(listJXXML const& _xml)
{
    Clear();
    xml = &_xml;
    id = _xml.id;
    headPath = "team" + _xml.thumbnail;
    if (auto* spinner = loadImg.get())
        spinner->game_object()->set_active(true);
    if (auto* frame = kuangCol.get())
        frame->set_color(_xml.kuangcolor);
    // With 3 of 12 finished the name ends in 3/12. At the full number a fixed text replaces the
    // fraction, and so it does for a theme with no pictures, as 0 is not below 0.
    int f = _xml.GetFinishNum();
    std::string count =
        f < _xml.totalNum ? std::to_string(f) + "/" + std::to_string(_xml.totalNum) : Language::GetLang(1039);
    if (auto* t = nameTxt.get())
        t->set_text(_xml.title + "（" + count + "）");
    // A theme without pictures shows an empty bar.
    if (auto* bar = progBar.get()) {
        // For 3 of 12 this gives 3 * 456 / 12 = 114 units. The count becomes a float before the
        // division, so fractions of a unit are kept.
        float width = _xml.totalNum > 0 ? float(f) * kBarWidth / float(_xml.totalNum) : 0.0f;
        rect_of(bar)->set_size_with_current_anchors(Axis::Horizontal, width);
    }
    if (auto* b = btnBegin.get()) {
        Handle<Theme2One> self(this);
        b->on_click().set_listener([self] {
            if (auto* card = self.get())
                card->onClick();
        });
    }
}

// Either the null theme or the false loadok is enough to make onClick return. The name, border and
// bar keep their old look until the next InitTheme2One, which also turns the spinner back on.
void Theme2One::Clear()
{
    loadok = false;
    if (auto* b = btnBegin.get())
        b->on_click().remove_all_listeners();
    xml = nullptr;
    if (auto* raw = mainImage.get()) {
        raw->set_texture(nullptr);
        raw->set_color(UILook::Soft());
    }
}

// The first texture wins and later ones are ignored until Clear resets loadok. A null texture
// leaves the spinner visible and the card closed to taps.
void Theme2One::SetRawImage(std::shared_ptr<Texture> const& texture)
{
    if (loadok || !texture)
        return;
    if (auto* spinner = loadImg.get())
        spinner->game_object()->set_active(false);
    loadok = true;
    if (auto* raw = mainImage.get()) {
        raw->set_texture(texture);
        // The colour multiplies the texture, so the placeholder's tint has to give way to white.
        raw->set_color(Color::white());
    }
}

void Theme2One::onClick()
{
    if (!loadok || !xml)
        return;
    UIMain* ui = UIMain::inst.get();
    if (!ui)
        return;
    if (auto* page = ui->themeDetailUI.get())
        page->SetData(*xml, 4);
    // The menu is closed after the theme page has its data, and also when there is no such page.
    if (auto* menu = ui->uiMenu.get())
        menu->Close();
}
