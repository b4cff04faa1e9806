// ThemeDetailUI, building the page: the cover behind the outer list, the header and grid panel
// templates, the title bar and the back button, in drawing order (later siblings in front).

#include "screens/ThemeDetailUI.h"

#include "app/UILook.h"
#include "painting/SvgOne.h"
#include "screens/ThemeDetailGridVS.h"
#include "screens/ThemeDetailListVS.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Canvas units of the 1080-wide reference.
constexpr float kCoverHeight = 600;
constexpr float kInfoHeight = 345;
constexpr float kSide = 48;
constexpr float kCellWidth = listJXXML::CellWidth;
constexpr float kGridSpacing = 24;
// Two cells and the gap between them, centred on the reference width.
constexpr float kGridPadding = (1080 - 2 * kCellWidth - kGridSpacing) / 2;

// A rectangle along the top of its parent: `height` tall, its top `top` below the parent's top,
// inset by `side` on the left and right.
GameObject* top_band(std::string name, GameObject* parent, float height, float top, float side)
{
    GameObject* o = ui_rect(std::move(name), parent, {{0, height}, {0, -top}, {0.5f, 1}, {0.5f, 1}});
    rect_of(o)->set_anchors({0, 1}, {1, 1});
    rect_of(o)->set_size_delta({-2 * side, height});
    return o;
}

Text* band_text(std::string name, GameObject* parent, float height, float top, float size, Color color)
{
    GameObject* band = top_band(name, parent, height, top, kSide);
    auto* text = band->add_component<Text>();
    text->set_font_size(size);
    text->set_color(color);
    text->set_alignment(TextAnchor::UpperLeft);
    text->set_raycast_target(false);
    return text;
}

GameObject* build_header(GameObject* parent)
{
    // The top of the header is clear, so the cover behind the list shows through it.
    GameObject* root = create_ui_object("ThemeTop", parent);
    GameObject* info = ui_rect("Info", root, {{0, kInfoHeight}, {0, 0}, {0.5f, 0}, {0.5f, 0}});
    rect_of(info)->set_anchors({0, 0}, {1, 0});
    rect_of(info)->set_size_delta({0, kInfoHeight});
    ui::Image* card = info->add_component<ui::Image>();
    card->set_sprite(rounded_rect_sprite(48));
    card->set_type(ui::Image::Type::Sliced);
    card->set_color(UILook::Page());

    Text* name = band_text("nameTxt", info, 76, 44, UILook::kTitle, UILook::TextDark());
    name->set_font_style(FontStyle::Bold);
    name->set_horizontal_wrap(HorizontalWrap::Overflow);
    Text* desc = band_text("descTxt", info, 104, 128, 36, UILook::TextMuted());
    desc->set_line_spacing(1.1f);

    GameObject* prog = top_band("Prog", info, 48, 252, kSide);
    ui::Image* track = ui_rounded("Track", prog, {{ThemeTopViewsHolder::kBarWidth, 16}, {0, 0}, {0, 0.5f}, {0, 0.5f}},
                                  UILook::Soft(), 8);
    track->set_raycast_target(false);
    ui::Image* bar = ui_rounded("Bar", prog, {{0, 16}, {0, 0}, {0, 0.5f}, {0, 0.5f}}, UILook::Accent(), 8);
    bar->set_raycast_target(false);
    Text* count = ui_text("progTxt", prog, {{240, 48}, {ThemeTopViewsHolder::kBarWidth + 24, 0}, {0, 0.5f}, {0, 0.5f}},
                          "", 36, UILook::TextDark(), TextAnchor::MiddleLeft);
    count->set_raycast_target(false);
    Text* done = ui_icon("imgComplete", prog, {{48, 48}, {0, 0}, {1, 0.5f}, {1, 0.5f}}, 0xf058, 44, UILook::Accent());
    done->set_raycast_target(false);
    return root;
}

GameObject* build_cell(GameObject* parent)
{
    GameObject* root = create_ui_object("ThemeGridItem", parent);
    SvgOne::Build(root);
    return root;
}

GameObject* build_panel(GameObject* parent)
{
    GameObject* root = create_ui_object("ThemeDetailList", parent);
    root->add_component<ui::Image>()->set_color(UILook::Page());
    GameObject* grid_object = ui_stretch("OSAGrid", root);
    auto* grid = grid_object->add_component<ThemeDetailGridVS>();
    RecyclerView::Params gp;
    gp.columns = 2;
    gp.cross_padding = kGridPadding;
    gp.cross_spacing = kGridSpacing;
    gp.spacing = kGridSpacing;
    gp.padding_start = 8;
    gp.padding_end = 64;
    gp.default_item_size = kCellWidth;
    gp.forward_drags_to_parent = true;
    grid->set_params(gp);
    grid->cellPrefab = {build_cell, {kCellWidth, kCellWidth}};
    return root;
}

} // namespace

ThemeDetailUI* ThemeDetailUI::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("ThemeDetailUI", parent);
    // The page is opaque and takes the touches meant for the page it covers.
    root->add_component<ui::Image>()->set_color(UILook::Page());

    GameObject* cover = top_band("backgroundImage", root, kCoverHeight, 0, 0);
    auto* cover_image = cover->add_component<RawImage>();
    cover_image->set_raycast_target(false);

    GameObject* list_object = ui_stretch("detailList", root);
    auto* list = list_object->add_component<ThemeDetailListVS>();
    RecyclerView::Params lp;
    lp.default_item_size = kHeaderHeight;
    list->set_params(lp);
    list->headerPrefab = {build_header, {1080, kHeaderHeight}};
    list->panelPrefab = {build_panel, {1080, 0}};

    // The title bar covers the header's last strip once the header has collapsed.
    GameObject* bar = top_band("Title", root, kStrip, 0, 0);
    auto* group = bar->add_component<CanvasGroup>();
    group->set_alpha(0);
    bar->add_component<ui::Image>()->set_color(UILook::Page());
    ui::Image* line = ui_image("Line", bar, {{0, 2}, {0, 0}, {0.5f, 0}, {0.5f, 0}}, hex_color("EDEDF2"));
    rect_of(line)->set_anchors({0, 0}, {1, 0});
    rect_of(line)->set_size_delta({0, 2});
    Text* title = ui_text("titleTxt", bar, {{720, 80}}, "", 48, UILook::TextDark());
    title->set_font_style(FontStyle::Bold);
    title->set_raycast_target(false);

    // The back button stays over the cover and the title bar alike.
    ui::Image* back_face = ui_image("btnBack", root, {{104, 104}, {40 + 52, -kStrip / 2}, {0, 1}},
                                    Color{1, 1, 1, 0.85f}, circle_sprite(104));
    Text* back_icon = ui_icon("Icon", back_face->game_object(), {{104, 104}, {-4, 0}}, 0xf104, 64, UILook::TextDark());
    back_icon->set_raycast_target(false);
    auto* back = back_face->game_object()->add_component<Button>();
    back->set_target_graphic(back_face);

    auto* page = root->add_component<ThemeDetailUI>();
    page->detailList = list;
    page->backgroundImage = cover_image;
    page->titleCvs = group;
    page->titleTxt = title;
    page->btnBack = back;
    list->page = page;
    Handle<ThemeDetailUI> self(page);
    back->on_click().set_listener([self] {
        if (auto* p = self.get())
            p->OnClickBack();
    });
    root->set_active(false);
    return page;
}
