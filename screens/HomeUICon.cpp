/*
 * Builds the home page as nested lists and fills them from the catalogue. Build sets up the outer
 * list with its two row templates, and LoadMainScrollData gives it one header row and one page
 * row. The Init...Data fillers are each handed an adapter, turn catalogue entries into models and
 * pass these over; those for strip, pager and carousel also keep the adapter, and the later
 * selecting and refreshing calls do nothing until it is there. InitScrollMain has to come before
 * the first load, because it sets inst and the page to start on.
 */
#include "screens/HomeUICon.h"

#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/XMLRoot.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "painting/SvgOne.h"
#include "screens/HomeViews.h"
#include "screens/ListToolsOne.h"
#include "screens/MainBannerAdapter.h"
#include "screens/MainGridAdapter.h"
#include "screens/MainListAdapter.h"
#include "screens/MainPageListAdapter.h"
#include "screens/MainTableAdapter.h"
#include "screens/MainThemeAdapter.h"
#include "screens/ThemeOne.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;
using namespace Brackwen;

// [SECTION] Templates
// [SECTION] Showing and hiding
// [SECTION] Fillers
// [SECTION] Selecting and refreshing

namespace {

// Canvas units of the 1080-wide reference: the carousel area scrolls away, the tab strip stays.
constexpr float kFreezeMoveHeight = 585;
constexpr float kStripHeight = 140;
// 585 + 140 = 725 units. The strip hangs directly below the part that scrolls away, so after 585
// units of scrolling only its own 140 are left in view.
constexpr float kHeaderHeight = kFreezeMoveHeight + kStripHeight;
constexpr float kGridPadding = 28;
constexpr float kGridSpacing = 24;
constexpr float kThemeCardHeight = 640;

// The banner carousel: slides as wide as the page, at the 2:1 shape of the banner pictures.
constexpr float kBannerHeight = 540;
constexpr float kDotSize = 20;
constexpr float kDotSpacing = 16;

// [SECTION] Templates

GameObject* build_header(GameObject* parent)
{
    GameObject* root = create_ui_object("FrameBanner", parent);
    // The content has its own object below root because FrameBannerView moves it to the pin holder
    // and back, while root stays in the outer list as the row.
    GameObject* banner = ui_stretch("Banner", root);

    // The carousel spans the page's width; a soft panel with the app's mark shows when there
    // are no banners, and slides cover it.
    GameObject* carousel = ui_rect("OSABanner", banner, {{0, kBannerHeight}, {0, 0}, {0.5f, 1}, {0.5f, 1}});
    // Anchors from 0 to 1 across tie the width to the parent. The size delta of 0 below then means
    // full width, and only the height stays fixed. The strip, the line and the pin holder use the
    // same pattern.
    rect_of(carousel)->set_anchors({0, 1}, {1, 1});
    rect_of(carousel)->set_size_delta({0, kBannerHeight});
    carousel->add_component<ui::Image>()->set_color(UILook::Soft());
    ui_icon("Mark", carousel, {{200, 200}, {0, 50}}, 0xf1fc, 150, UILook::Accent())->set_raycast_target(false);
    ui_text("Name", carousel, {{900, 90}, {0, -110}}, "Colour by Number", UILook::kTitle, UILook::TextDark())
        ->set_raycast_target(false);
    auto* slides = carousel->add_component<MainBannerAdapter>();
    RecyclerView::Params bp;
    bp.orientation = RecyclerView::Orientation::Horizontal;
    bp.default_item_size = 1080;
    // The carousel lies inside the vertical outer list; this lets drags that begin on a slide
    // reach that list.
    bp.forward_drags_to_parent = true;
    slides->set_params(bp);
    slides->_params.itemPrefab = {[](GameObject* p) { return build_banner_slide(p, "BannerItem"); },
                                  {1080, kBannerHeight}};
    GameObject* dots = ui_rect("PointGroup", carousel, {{0, kDotSize}, {0, 32}, {0.5f, 0}, {0.5f, 0}});
    rect_of(dots)->set_anchors({0, 0}, {1, 0});
    rect_of(dots)->set_size_delta({0, kDotSize});
    slides->PointGroupRect = rect_of(dots);
    // The stated width is dot plus gap, 20 + 16 = 36, while the dot itself is built at 20.
    slides->OnePointPrefab = {[](GameObject* p) { return build_banner_dot(p, "PointOne", kDotSize); },
                              {kDotSize + kDotSpacing, kDotSize}};

    GameObject* table =
        ui_rect("TableParent", banner, {{0, kStripHeight}, {0, -kFreezeMoveHeight}, {0.5f, 1}, {0.5f, 1}});
    // The strip starts 585 below the header's top, which leaves 45 units free under the 540-high
    // carousel, and it ends at 725, the header's full height.
    rect_of(table)->set_anchors({0, 1}, {1, 1});
    rect_of(table)->set_size_delta({0, kStripHeight});
    table->add_component<ui::Image>()->set_color(UILook::Page());
    GameObject* strip_object = ui_stretch("OSATable", table);
    auto* strip = strip_object->add_component<MainTableAdapter>();
    RecyclerView::Params sp;
    sp.orientation = RecyclerView::Orientation::Horizontal;
    // Tabs may differ in width, so the 160 given below is a default and not a fixed tab size.
    sp.variable_sizes = true;
    sp.padding_start = 16;
    sp.padding_end = 16;
    sp.default_item_size = 160;
    sp.forward_drags_to_parent = true;
    strip->set_params(sp);
    strip->cellPrefab = {[](GameObject* p) { return ListToolsOne::Build(p)->game_object(); }, {160, kStripHeight}};

    ui::Image* line =
        ui_image("ImageLine", banner, {{0, 2}, {0, -kHeaderHeight}, {0.5f, 1}, {0.5f, 0}}, hex_color("EDEDF2"));
    rect_of(line)->set_anchors({0, 1}, {1, 1});
    rect_of(line)->set_size_delta({0, 2});
    return root;
}

GameObject* build_grid_cell(GameObject* parent)
{
    GameObject* root = create_ui_object("MainGridItem", parent);
    SvgOne::Build(root);
    return root;
}

GameObject* build_grid_page(GameObject* parent)
{
    // The home page's own white shows through: a page draws only its grid.
    GameObject* root = create_ui_object("PageListView1", parent);
    GameObject* grid_object = ui_stretch("OSAGrid", root);
    auto* grid = grid_object->add_component<MainGridAdapter>();
    RecyclerView::Params gp;
    gp.columns = 2;
    gp.cross_padding = kGridPadding;
    gp.cross_spacing = kGridSpacing;
    gp.spacing = kGridSpacing;
    gp.padding_start = 24;
    gp.padding_end = 48;
    // Two columns share what the side paddings and the gap leave of the width: (1080 - 2 * 28 -
    // 24) / 2 = 500. Cells are square, so the same number is used for their height; a change of
    // padding or column count has to be carried into this formula.
    gp.default_item_size = (1080 - 2 * kGridPadding - kGridSpacing) / 2;
    gp.forward_drags_to_parent = true;
    grid->set_params(gp);
    grid->cellPrefab = {build_grid_cell, {gp.default_item_size, gp.default_item_size}};

    // PageListView1 finds this panel and its parts by path, such as
    // none/TextNone/Vlg/IconText/TitleText, so renaming or moving an object here breaks that
    // lookup. The panel stays hidden until a fill leaves the grid without items.
    GameObject* none = ui_stretch("none", root);
    none->set_active(false);
    // The empty state: an icon, why the page is empty and, for the lists that fill by the user's
    // doing, a button that leads there (the whole panel takes the tap).
    GameObject* button = ui_rect("TextNone", none, {{880, 500}, {0, 160}, {0.5f, 0.5f}});
    // The icon, text and pill below give up their raycast targets, so this area takes the tap
    // wherever it lands on the panel.
    button->add_component<RaycastArea>();
    button->add_component<Button>()->set_tint_enabled(false);
    ui_icon("Icon", button, {{160, 160}, {0, 160}}, 0xf03e, 120, UILook::TextMuted())->set_raycast_target(false);
    GameObject* vlg = ui_rect("Vlg", button, {{880, 160}, {0, 0}});
    GameObject* icon_text = ui_stretch("IconText", vlg);
    Text* text = ui_text("TitleText", icon_text, {{860, 160}}, "", UILook::kBody, UILook::TextMuted());
    text->set_raycast_target(false);
    ui::Image* action = ui_rounded("Action", button, {{520, 100}, {0, -170}}, UILook::Accent(), UILook::kCorner);
    action->set_raycast_target(false);
    ui_text("Text", action->game_object(), {{480, 100}}, "", UILook::kBody, Color::white())->set_raycast_target(false);
    // Hidden by default, because only some empty pages lead anywhere; PageListView1::UpdateViews
    // shows it and sets its text for those.
    action->game_object()->set_active(false);
    return root;
}

GameObject* build_theme_page(GameObject* parent)
{
    GameObject* root = create_ui_object("PageListView2", parent);
    GameObject* list_object = ui_stretch("OSATheme", root);
    auto* list = list_object->add_component<MainThemeAdapter>();
    RecyclerView::Params tp;
    tp.cross_padding = kGridPadding;
    tp.spacing = 32;
    tp.padding_start = 24;
    tp.padding_end = 48;
    tp.default_item_size = kThemeCardHeight;
    tp.forward_drags_to_parent = true;
    list->set_params(tp);
    // 1024 is the page width less the two side paddings: 1080 - 2 * 28.
    list->cellPrefab = {[](GameObject* p) { return ThemeOne::Build(p)->game_object(); }, {1024, kThemeCardHeight}};
    return root;
}

GameObject* build_page_frame(GameObject* parent)
{
    GameObject* root = create_ui_object("FramePageMain", parent);
    GameObject* pager_object = ui_stretch("OSAPager", root);
    auto* pager = pager_object->add_component<MainPageListAdapter>();
    RecyclerView::Params pp;
    pp.orientation = RecyclerView::Orientation::Horizontal;
    pp.pager = true;
    pp.forward_drags_to_parent = true;
    pager->set_params(pp);
    // The grid page holds the OSAGrid that PageListView1 looks up, the theme page the OSATheme
    // that PageListView2 looks up. InitPageData decides between the two model classes by the
    // category's type.
    pager->prefabs.pageType1Prefab = {build_grid_page, {1080, 0}};
    pager->prefabs.pageType2Prefab = {build_theme_page, {1080, 0}};
    return root;
}

} // namespace

HomeUICon* HomeUICon::Build(GameObject* parent)
{
    GameObject* page = ui_stretch("HomeUICon", parent);
    page->add_component<ui::Image>()->set_color(UILook::Page());

    GameObject* list_object = ui_stretch("MainList", page);
    auto* outer = list_object->add_component<MainListAdapter>();
    RecyclerView::Params op;
    op.default_item_size = kHeaderHeight;
    outer->set_params(op);
    outer->prefabs.bannerFramePrefab = {build_header, {1080, kHeaderHeight}};
    // The height is left at 0 here because it depends on the viewport; LoadMainScrollData works it
    // out and passes it in the row's modelSize.
    outer->prefabs.pageFramePrefab = {build_page_frame, {1080, 0}};

    // The pin holder: the header's content moves here while the outer list is at its end.
    GameObject* freeze =
        ui_rect("bannerFreeze", page, {{0, kHeaderHeight}, {0, kFreezeMoveHeight}, {0.5f, 1}, {0.5f, 1}});
    // The holder stands 585 units above the page's top edge. Header content moved into it without
    // a shift of its own has the strip at 585 - 585 = 0, flush with the top, and the carousel's
    // place beyond the edge.
    rect_of(freeze)->set_anchors({0, 1}, {1, 1});
    rect_of(freeze)->set_size_delta({0, kHeaderHeight});

    auto* home = page->add_component<HomeUICon>();
    home->theRectTransform = rect_of(page);
    home->mainAdapter = outer;
    home->bannerFreeze = rect_of(freeze);
    home->_freezeMoveHeight = kFreezeMoveHeight;
    page->set_active(false);
    return home;
}

MainTableAdapter* HomeUICon::TableAdapter() const { return _tableAdapter.get(); }
MainPageListAdapter* HomeUICon::PageAdapter() const { return _pageAdapter.get(); }

// The window-controller hooks, for a caller that opens the home page as a window: the first open
// fills the outer list, an open shows the page as the tab bar does, hiding and closing leave it
// as the tab bar does (keeping the page's place).
void HomeUICon::OnInit()
{
    // Needed before the load: filling the pager scrolls to _defaultClass, and the page views find
    // the home page through inst.
    InitScrollMain();
    LoadMainScrollData();
}
void HomeUICon::OnOpen(std::any) { MenuShowMain(); }
void HomeUICon::OnHide() { CloseUI(); }
void HomeUICon::OnClose() { CloseUI(); }

// [SECTION] Showing and hiding

void HomeUICon::InitScrollMain()
{
    inst = this;
    // Used later as an index into the pager's pages, not as a category id.
    _defaultClass = listXML::defaultTable;
}

void HomeUICon::MenuShowMain()
{
    if (!game_object()->active_self())
        game_object()->set_active(true);
    // The lists are filled once; later openings keep them, and with them the user's place.
    if (!inited)
        LoadMainScrollData();
    // Binding the visible pages again lets them take up what changed while the page was hidden,
    // such as pictures finished since.
    if (auto* pager = _pageAdapter.get())
        pager->rebind_visible();
}

void HomeUICon::CloseUI()
{
    // Deactivating the page leads to on_disable, where the pager is asked for the last positions.
    game_object()->set_active(false);
    if (UIMain::inst)
        UIMain::inst->SetBtnSetup();
}

void HomeUICon::LoadMainScrollData()
{
    MainListAdapter* outer = mainAdapter.get();
    if (!outer)
        return;
    // The list gets its pin holder and pin distance before its rows are handed over.
    outer->InitMainListAdapter(bannerFreeze.get(), freezeMoveHeight());
    // The viewport's height is known once the canvas has its size.
    if (auto* canvas = Canvas::root_of(game_object()))
        canvas->update_root();
    float header = outer->prefabs.bannerFramePrefab.size.y;
    auto banner = std::make_shared<FrameBannerModel>();
    banner->dataType = 1;
    banner->modelSize = header;
    auto pages = std::make_shared<FramePageMainModel>();
    pages->dataType = 1;
    // The page row fills the viewport below the pinned strip. With a viewport of 1920 it is 1920 -
    // (725 - 585) = 1780 high; both rows make 725 + 1780 = 2505, so the list can scroll 2505 -
    // 1920 = 585, exactly the pin distance. Any other height would make the list end before or
    // after the point where the header is pinned.
    pages->modelSize = float(outer->viewport_size()) - (header - freezeMoveHeight());
    outer->OnDataRetrieved({banner, pages});
    // Not reached when the outer list is missing, so the next MenuShowMain tries the load again.
    inited = true;
}

// [SECTION] Fillers

void HomeUICon::InitTableData(MainTableAdapter* _Adapter)
{
    _tableAdapter = _Adapter;
    std::vector<std::shared_ptr<MainTableItemModel>> items;
    if (XMLRoot::inst) {
        // Tabs follow the catalogue's order, and InitPageData makes the same walk, so tab n and
        // page n belong to the same category. Filtering or sorting only one of them would break
        // PageIdTo, which uses one index for both.
        for (auto& [id, list] : XMLRoot::inst->listXMLDict) {
            auto model = std::make_shared<MainTableItemModel>();
            // Points at the catalogue's own entry, hence the loop by reference; the address of a
            // copy would be dead after this pass.
            model->xml = &list;
            items.push_back(std::move(model));
        }
    }
    if (_Adapter)
        _Adapter->OnDataRetrieved(std::move(items));
}

void HomeUICon::InitPageData(MainPageListAdapter* adapter)
{
    _pageAdapter = adapter;
    // Emptied first, so that a category no longer in the catalogue does not keep an old index.
    pageDict.clear();
    std::vector<std::shared_ptr<ListModel>> items;
    if (XMLRoot::inst) {
        int i = 0;
        for (auto& [id, list] : XMLRoot::inst->listXMLDict) {
            std::shared_ptr<PageListModelBase> model;
            if (list.type == 2)
                model = std::make_shared<PageListModel2>();
            else
                model = std::make_shared<PageListModel1>();
            model->cid = list.id;
            model->type = list.type;
            model->title = list.listname();
            // If the catalogue lists the ids 10, 4 and 7 in that order, they map to the pages 0, 1
            // and 2, and PageIdTo(7) goes to page 2.
            pageDict[list.id] = i++;
            items.push_back(std::move(model));
        }
    }
    if (!adapter)
        return;
    adapter->items_changed(std::move(items));
    // Comes after the items are set, since the index refers to the new pages.
    adapter->scroll_to(_defaultClass, 0, 0);
}

void HomeUICon::InitBannerData(MainBannerAdapter* _Adapter, int pageid)
{
    _bannerAdapter = _Adapter;
    std::vector<std::shared_ptr<MainBannerItemModel>> items;
    if (XMLRoot::inst) {
        // An unknown pageid leaves items empty. The empty list is still passed on, so the carousel
        // learns that there are no banners.
        if (auto const* list = XMLRoot::inst->listXMLDict.find(pageid)) {
            for (auto const& b : list->banner) {
                auto model = std::make_shared<MainBannerItemModel>();
                model->xml = b;
                items.push_back(std::move(model));
            }
        }
    }
    if (_Adapter)
        _Adapter->OnDataRetrieved(std::move(items));
}

void HomeUICon::InitGridData(MainGridAdapter* _gridAdapter, int pageid)
{
    if (!_gridAdapter)
        return;
    std::vector<std::shared_ptr<MainGridItemModel>> items;
    XMLRoot* root = XMLRoot::inst.get();
    if (root) {
        // This list is refreshed before the lookup below, so each fill of its page reads the
        // current entries.
        if (pageid == 10000)
            root->RefreshRewardList();
        if (auto* list = root->listXMLDict.find(pageid)) {
            auto const& rows = list->GetSvgList(pageid);
            bool hide_finished = UserData::inst && UserData::inst->SetupOkFinishShow == 1;
            // Only the first row goes into the grid, and a category may have none, so the check
            // has to come before rows[0].
            if (!rows.empty()) {
                for (int p : rows[0]) {
                    // With hiding on, a picture at 99 stays and one at 100 is left out. When this
                    // removes every picture, the page shows its empty state.
                    if (hide_finished && NetLiving::ProgressOf(p) >= 100)
                        continue;
                    auto model = std::make_shared<MainGridItemModel>();
                    model->idx = p;
                    model->listid = pageid;
                    items.push_back(std::move(model));
                }
            }
        }
    }
    // Passed on even when empty: PageListView1::UpdateViews reads the grid's item count straight
    // after this call to choose between grid and empty panel.
    _gridAdapter->OnDataRetrieved(std::move(items));
}

void HomeUICon::InitThemeData(MainThemeAdapter* _Adapter, int)
{
    if (!_Adapter)
        return;
    std::vector<std::shared_ptr<MainThemeItemModel>> items;
    if (XMLRoot::inst) {
        // The page id is ignored, so every theme page gets all themes. A model carries only the
        // key, and the theme itself is looked up by it.
        for (auto const& [key, theme] : XMLRoot::inst->listJXXMLDict) {
            auto model = std::make_shared<MainThemeItemModel>();
            model->idx = key;
            items.push_back(std::move(model));
        }
    }
    _Adapter->OnDataRetrieved(std::move(items));
}

// [SECTION] Selecting and refreshing

void HomeUICon::PageIdTo(int id)
{
    // An id without a page, or a call before the pager was filled, changes nothing.
    auto it = pageDict.find(id);
    if (it == pageDict.end())
        return;
    if (auto* strip = _tableAdapter.get())
        strip->ChangeTable(it->second);
    if (auto* pager = _pageAdapter.get())
        pager->JumpTo(it->second);
}

void HomeUICon::PageTo(int index)
{
    // Takes a page index, not a category id as PageIdTo does, and does not touch the strip itself.
    if (auto* pager = _pageAdapter.get())
        pager->JumpTo(index);
}

void HomeUICon::SmoothToTop()
{
    // The inner list of the current page, set from outside through CurrentAdapter; with none set,
    // or with the home page hidden, no scroll is started.
    RecyclerView* current = _currentAdapter.get();
    MainListAdapter* outer = mainAdapter.get();
    if (!current || !outer || !outer->game_object()->active_in_hierarchy())
        return;
    // Offsets past the list's start bring it to rest exactly at its start.
    float offset = dynamic_cast<MainGridAdapter*>(current) ? 30.0f : 10.0f;
    // Both lists go to their first item with the same 0.5, so the header comes back while the
    // page's own list rewinds.
    current->smooth_scroll_to(0, 0.5f, offset, 0);
    outer->smooth_scroll_to(0, 0.5f, 0, 0);
}

void HomeUICon::GetLastPagePos()
{
    // Also called from on_disable, which can happen before a pager has been handed in, so the
    // check is needed.
    if (auto* pager = _pageAdapter.get())
        pager->GetLastPos(false);
}

void HomeUICon::reFreshTable()
{
    Fun::Log("reFreshTable");
    if (auto* strip = _tableAdapter.get())
        strip->rebind_visible();
}

void HomeUICon::reFreshTableOne(int item)
{
    Fun::Log("reFreshTableOne:" + std::to_string(item));
    if (auto* strip = _tableAdapter.get())
        strip->RefreshOne(item);
}

void HomeUICon::RefreshBannerData()
{
    // Refills the carousel already in use from list 0, whatever pageid it was first filled with.
    if (auto* carousel = _bannerAdapter.get())
        InitBannerData(carousel, 0);
}
