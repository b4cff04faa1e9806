// MyListScrollView, building the page: the outer list with its header and pager frame
// templates, the pin holder that takes the header's content, and the templates of the pages,
// tabs and cells.

#include "screens/MyListScrollView.h"

#include "app/UILook.h"
#include "painting/SvgOne.h"
#include "screens/MyUserInfo.h"
#include "screens/MyWorkCells.h"
#include "screens/MyWorkGrids.h"
#include "screens/MyWorkLists.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;
using namespace Brackwen;

namespace {

// Canvas units of the 1080-wide reference. The header is pinned for the run, so the outer list
// has no travel of its own: a drag handed to it at a grid's edge only stretches the page.
constexpr float kFreezeMoveHeight = 0;
constexpr float kProfileHeight = 520;
// The coloured band of the header art: it holds the login block and the sync status line, and
// the white settings gear of the screen's top right corner sits on it.
constexpr float kBandHeight = 275;
constexpr float kStripHeight = 140;
constexpr float kHeaderHeight = kProfileHeight + kStripHeight;
constexpr float kModeButton = 96;
constexpr float kGridPadding = 28;
constexpr float kGridSpacing = 24;
constexpr float kHalfCell = (1080 - 2 * kGridPadding - kGridSpacing) / 2;
constexpr float kFullCell = 1080 - 2 * kGridPadding;
constexpr float kThemeCardHeight = 600;

Button* mode_button(char const* name, GameObject* parent, float x, char32_t icon)
{
    ui::Image* face = ui_rounded(
        name, parent, {{kModeButton, kModeButton}, {x, -kProfileHeight - kStripHeight * 0.5f}, {1, 1}, {0.5f, 0.5f}},
        Color::white(), 20);
    Text* glyph = ui_icon("Icon", face->game_object(), {{kModeButton, kModeButton}}, icon, 44, UILook::TextDark());
    glyph->set_raycast_target(false);
    auto* button = face->game_object()->add_component<Button>();
    button->set_target_graphic(face);
    button->set_tint_enabled(false);
    return button;
}

GameObject* build_header(GameObject* parent)
{
    GameObject* root = create_ui_object("FrameMyTop", parent);
    GameObject* top = ui_stretch("BannerTop", root);
    top->add_component<ui::Image>()->set_color(UILook::Page());

    // The header art: a band from the accent to a deeper shade under the profile, so the gear the
    // page tints white shows on it.
    GameObject* band = ui_rect("RawImage", top, {{0, kBandHeight}, {}, {0.5f, 1}, {0.5f, 1}});
    rect_of(band)->set_anchors({0, 1}, {1, 1});
    rect_of(band)->set_size_delta({0, kBandHeight});
    auto* raw = band->add_component<RawImage>();
    raw->set_raycast_target(false);
    auto* shade = band->add_component<UIGradient>();
    shade->set_direction(UIGradient::Direction::Horizontal);
    shade->set_colors(UILook::Accent(), UILook::AccentDeep());

    // The profile header across the top.
    GameObject* profile = MyUserInfo::Create(top)->game_object();
    rect_of(profile)->set_anchors({0, 1}, {1, 1});
    rect_of(profile)->set_size_delta({0, kProfileHeight});

    // The tab strip on the left of its row, the mode buttons on the right.
    constexpr float buttons = 2 * kModeButton + 3 * 24;
    GameObject* table = ui_rect("TableParent", top, {{0, kStripHeight}, {}, {0.5f, 1}, {0.5f, 1}});
    rect_of(table)->set_anchors({0, 1}, {1, 1});
    rect_of(table)->set_size_delta({-buttons, kStripHeight});
    rect_of(table)->set_anchored_position({-buttons * 0.5f, -kProfileHeight});
    GameObject* strip_object = ui_stretch("OSATable", table);
    auto* strip = strip_object->add_component<MyTableAdapter>();
    RecyclerView::Params sp;
    sp.orientation = RecyclerView::Orientation::Horizontal;
    sp.variable_sizes = true;
    sp.padding_start = 16;
    sp.padding_end = 16;
    sp.default_item_size = 180;
    strip->set_params(sp);
    strip->cellPrefab = {[](GameObject* p) { return MineTableOne::Build(p)->game_object(); }, {180, kStripHeight}};

    mode_button("onebtn", top, -(24 + kModeButton * 1.5f + 24), 0xf0c8);
    mode_button("twobtn", top, -(24 + kModeButton * 0.5f), 0xf009);

    ui::Image* line = ui_image("ImageLine", top, {{0, 2}, {}, {0.5f, 0}, {0.5f, 0}}, hex_color("EDEDF2"));
    rect_of(line)->set_anchors({0, 0}, {1, 0});
    rect_of(line)->set_size_delta({0, 2});
    return root;
}

// The empty state of a page, over its grid.
void build_none(GameObject* page, char32_t icon)
{
    GameObject* none = ui_stretch("none", page);
    none->set_active(false);
    GameObject* panel = ui_rect("TextNone", none, {{880, 360}, {0, 120}, {0.5f, 0.5f}});
    ui_icon("Icon", panel, {{160, 160}, {0, 90}}, icon, 120, UILook::TextMuted())->set_raycast_target(false);
    GameObject* vlg = ui_rect("Vlg", panel, {{880, 160}, {0, -70}});
    GameObject* icon_text = ui_stretch("IconText", vlg);
    Text* text = ui_text("TitleText", icon_text, {{860, 160}}, "", UILook::kBody, UILook::TextMuted());
    text->set_raycast_target(false);
}

RecyclerView::Params grid_params(int columns, float cell)
{
    RecyclerView::Params gp;
    gp.columns = columns;
    gp.cross_padding = kGridPadding;
    gp.cross_spacing = kGridSpacing;
    gp.spacing = kGridSpacing;
    gp.padding_start = 24;
    gp.padding_end = 48;
    gp.default_item_size = cell;
    gp.forward_drags_to_parent = true;
    return gp;
}

GameObject* build_grid_cell(GameObject* parent)
{
    GameObject* root = create_ui_object("MainGridItem", parent);
    SvgOne::Build(root);
    return root;
}

GameObject* build_picture_page(GameObject* parent, char const* name, int columns, float cell)
{
    GameObject* root = create_ui_object(name, parent);
    GameObject* grid_object = ui_stretch("OSAGrid", root);
    auto* grid = grid_object->add_component<MyGridAdapter>();
    grid->set_params(grid_params(columns, cell));
    grid->cellPrefab = {build_grid_cell, {cell, cell}};
    build_none(root, 0xf03e);
    return root;
}

GameObject* build_theme_page(GameObject* parent)
{
    GameObject* root = create_ui_object("PageListView12", parent);
    GameObject* grid_object = ui_stretch("OSAGridTheme", root);
    auto* grid = grid_object->add_component<MyGridThemeAdapter>();
    grid->set_params(grid_params(2, kThemeCardHeight));
    grid->cellPrefab = {[](GameObject* p) {
                            GameObject* cell = create_ui_object("MyThemeGridItem", p);
                            Theme2One::Build(cell);
                            return cell;
                        },
                        {kHalfCell, kThemeCardHeight}};
    build_none(root, 0xf0c5);
    return root;
}

GameObject* build_page_frame(GameObject* parent)
{
    GameObject* root = create_ui_object("FramePageMine", parent);
    GameObject* pager_object = ui_stretch("OSAPager", root);
    auto* pager = pager_object->add_component<MyPageListAdapter>();
    RecyclerView::Params pp;
    pp.orientation = RecyclerView::Orientation::Horizontal;
    pp.pager = true;
    pp.forward_drags_to_parent = true;
    pager->set_params(pp);
    pager->prefabs.pageType11Prefab = {
        [](GameObject* p) { return build_picture_page(p, "PageListView11", 2, kHalfCell); }, {1080, 0}};
    pager->prefabs.pageType13Prefab = {
        [](GameObject* p) { return build_picture_page(p, "PageListView13", 1, kFullCell); }, {1080, 0}};
    pager->prefabs.pageType12Prefab = {build_theme_page, {1080, 0}};
    return root;
}

} // namespace

MyListScrollView* MyListScrollView::Build(GameObject* parent)
{
    GameObject* page = ui_stretch("MyListScrollView", parent);
    page->add_component<ui::Image>()->set_color(UILook::Page());

    GameObject* list_object = ui_stretch("MainList", page);
    auto* outer = list_object->add_component<MyStudioAdapter>();
    RecyclerView::Params op;
    op.default_item_size = kHeaderHeight;
    outer->set_params(op);
    outer->prefabs.myTopFramePrefab = {build_header, {1080, kHeaderHeight}};
    outer->prefabs.myPageFramePrefab = {build_page_frame, {1080, 0}};

    // The pin holder, in front of the outer list: the header's content moves here for the run.
    GameObject* freeze =
        ui_rect("bannerFreeze", page, {{0, kHeaderHeight}, {0, kFreezeMoveHeight}, {0.5f, 1}, {0.5f, 1}});
    rect_of(freeze)->set_anchors({0, 1}, {1, 1});
    rect_of(freeze)->set_size_delta({0, kHeaderHeight});

    auto* works = page->add_component<MyListScrollView>();
    works->theRectTransform = rect_of(page);
    works->mainAdapter = outer;
    works->bannerFreeze = rect_of(freeze);
    works->_freezeMoveHeight = kFreezeMoveHeight;
    works->_defaultClass = 0;
    page->set_active(false);
    return works;
}
