// The theme page's lists: the outer list with its header and grid panel, and the picture grid
// with its drag and fling hand-off.
//
// [SECTION] Outer list      [SECTION] Header      [SECTION] Grid panel      [SECTION] Grid

#include "screens/ThemeDetailGridVS.h"
#include "screens/ThemeDetailListVS.h"
#include "screens/ThemeDetailUI.h"

#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "painting/SvgOne.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace engine::ui;

// [SECTION] Outer list

void ThemeDetailListVS::awake()
{
    RecyclerView::awake();
    Handle<ThemeDetailListVS> self(this);
    // The factory holds a Handle instead of this, so it can tell when the list is gone. In that
    // case, or when the prefab gives no object, the view goes back with a null root and no parts
    // bound, and topholder keeps its earlier value.
    add_template<ThemeTopModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<ThemeTopViewsHolder>();
        ThemeDetailListVS* list = self.get();
        GameObject* root = list ? list->headerPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (!root)
            return view;
        if (GameObject* o = root->find("Info/nameTxt"))
            view->nameTxt = o->get_component<Text>();
        if (GameObject* o = root->find("Info/descTxt"))
            view->descTxt = o->get_component<Text>();
        if (GameObject* o = root->find("Info/Prog/Bar"))
            view->progBar = rect_of(o);
        if (GameObject* o = root->find("Info/Prog/progTxt"))
            view->progTxt = o->get_component<Text>();
        view->imgComplete = root->find("Info/Prog/imgComplete");
        // Ownership leaves with the return below; the list keeps only this pointer, so that
        // SetData can refresh the header without waiting for a bind.
        list->topholder = view.get();
        return view;
    });
    add_template<ThemePanelModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<ThemeDetailListViewsHolder>();
        ThemeDetailListVS* list = self.get();
        GameObject* root = list ? list->panelPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (!root)
            return view;
        // A value of -1 means that no scroll position is saved; UpdateViews restores the position
        // only for another value.
        view->normalPos = -1;
        if (GameObject* o = root->find("OSAGrid"))
            view->grid = o->get_component<ThemeDetailGridVS>();
        if (auto* grid = view->grid.get()) {
            // The grid reaches the outer list through this link for the drag hand-off, the page's
            // list source and the title fade. It starts with an empty item set until UpdateViews
            // gives it a theme.
            grid->parentAdapter = list;
            grid->InitGridAdpter();
        }
        list->listholder = view.get();
        return view;
    });
}

// Shows a theme, by refreshing in place when its id equals the last one and both items exist, and
// by rebuilding both items otherwise. The header is item 0 and the panel item 1; the indices here
// and in late_step rely on that order.
void ThemeDetailListVS::SetData(listJXXML const& data)
{
    if (data.id == sOJXID && item_count() == 2) {
        // The same theme: both items stay and the list keeps its place; the views refresh.
        if (auto* top = item_as<ThemeDetailModel>(0))
            top->data = data.Clone();
        if (auto* panel = item_as<ThemeDetailModel>(1))
            panel->data = data;
        if (topholder)
            topholder->UpdateViews(data.Clone());
        if (listholder)
            listholder->UpdateViews(data);
    } else {
        auto top = std::make_shared<ThemeTopModel>();
        // The header's model takes the result of Clone() and the panel's the data as given.
        // update_view passes data.isclone to the holder, which decides by it whether it may show
        // the model.
        top->data = data.Clone();
        auto panel = std::make_shared<ThemePanelModel>();
        panel->data = data;
        reset_items({top, panel});
        // The header's height is a constant, but the panel's must be measured by its holder, and
        // there is none until a panel view has been made. On such a first call update_view sets
        // the panel's size instead.
        set_item_size(0, ThemeDetailUI::kHeaderHeight);
        if (listholder) {
            listholder->UpdateSize();
            set_item_size(1, listholder->height);
        }
        scroll_to(0, 0, 0);
    }
    // Written last, because the test at the top must compare with the theme shown before this
    // call.
    sOJXID = data.id;
}

// Fills a view from its model, then measures it. A view or model of another kind, or a holder that
// refuses the model, leaves the view and the item's size untouched.
void ThemeDetailListVS::update_view(ItemView& view, int index)
{
    auto* holder = dynamic_cast<ThemeDetailViewsHolder*>(&view);
    auto* model = item_as<ThemeDetailModel>(index);
    if (!holder || !model || !holder->CanPresentModelType(model->data.isclone))
        return;
    holder->UpdateViews(model->data);
    // The second layout pass: the list places its views again with the measured size.
    holder->UpdateSize();
    // The tolerance skips the size change when the height is already right, so a plain rebind does
    // not ask for another layout.
    if (std::fabs(item_size(index) - holder->height) > 0.01f)
        set_item_size(index, holder->height);
}

void ThemeDetailListVS::late_step()
{
    // A resized window resizes the panel.
    if (listholder && item_count() == 2) {
        // This comes before the base step, so that the base already works with the new height. The
        // half-unit threshold ignores rounding: 1500.3 against 1500 changes nothing, while 1501
        // resizes the panel.
        listholder->UpdateSize();
        if (std::fabs(item_size(1) - listholder->height) > 0.5f) {
            set_item_size(1, listholder->height);
            refresh_now();
        }
    }
    RecyclerView::late_step();
}

// [SECTION] Header

void ThemeTopViewsHolder::UpdateViews(listJXXML const& theme)
{
    xmldata = theme;
    sid = theme.id;
    int finished = theme.GetFinishNum();
    if (auto* t = nameTxt.get())
        t->set_text(theme.title);
    if (auto* t = descTxt.get())
        t->set_text(theme.detail);
    if (auto* bar = progBar.get()) {
        float width = 0;
        // The inner max keeps the division off zero. 3 of 12 gives a quarter of kBarWidth, unless
        // kBarMin is larger; a count of 0 skips this line and keeps width 0. The min below caps a
        // count above the total at the full bar.
        if (finished > 0)
            width = std::max(kBarMin, float(finished) / float(std::max(theme.totalNum, 1)) * kBarWidth);
        bar->set_size_delta({std::min(width, kBarWidth), bar->size_delta().y});
    }
    if (auto* t = progTxt.get())
        t->set_text(std::to_string(finished) + "/" + std::to_string(theme.totalNum));
    if (auto* mark = imgComplete.get())
        mark->set_active(finished >= theme.totalNum);
}

void ThemeTopViewsHolder::UpdateSize() { height = ThemeDetailUI::kHeaderHeight; }

// [SECTION] Grid panel

void ThemeDetailListViewsHolder::UpdateViews(listJXXML const& theme)
{
    ThemeDetailGridVS* g = grid.get();
    if (g && theme.id == sid) {
        // The same theme keeps its items and only the visible cells are bound again; a position
        // saved by MarkNormalPos is then put back.
        g->rebind_visible();
        if (normalPos != -1)
            g->set_normalized_position(normalPos);
    } else if (g) {
        // Recording the id sends the next call for this theme into the branch above. The scroll
        // follows SetData because item 0 must exist first.
        sid = theme.id;
        g->SetData(theme);
        g->scroll_to(0, 30, 0);
    }
    // A saved position serves one refresh. Clearing it on every path keeps a later refresh from
    // jumping back to an old place.
    normalPos = -1;
}

void ThemeDetailListViewsHolder::UpdateSize()
{
    // The panel fills the screen below the header's strip once the header has collapsed.
    float screen = UIMain::inst ? float(UIMain::inst->UIHeight()) : 0;
    // Without UIMain, or while it reports no height, the parent's rect stands in. If that is
    // missing too, screen stays 0 and the max below gives a height of 0 instead of a negative one.
    if (screen <= 0) {
        if (auto* rt = rect())
            if (auto* content = rt->parent_rect())
                screen = content->rect().height;
    }
    height = std::max(0.0f, screen - ThemeDetailUI::kStrip);
}

// Saves the grid's scroll position for the next UpdateViews, or drops it when del is true. Without
// a grid, an earlier value stays as it was.
void ThemeDetailListViewsHolder::MarkNormalPos(bool del)
{
    if (del)
        normalPos = -1;
    else if (auto* g = grid.get())
        normalPos = g->normalized_position();
}

// [SECTION] Grid

void ThemeDetailGridVS::awake()
{
    RecyclerView::awake();
    Handle<ThemeDetailGridVS> self(this);
    // A cell prefab without a "listone" child still gives a view, with listone unset; update_view
    // then passes over it.
    add_template<ThemeDetailGridItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<ThemeDetailGridItemViewsHolder>();
        ThemeDetailGridVS* grid = self.get();
        GameObject* root = grid ? grid->cellPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (GameObject* cell = root ? root->find("listone") : nullptr)
            view->listone = cell->get_component<SvgOne>();
        return view;
    });
}

void ThemeDetailGridVS::InitGridAdpter() { reset_items({}); }

// Makes one model for each id in the first list of svglist; an empty svglist leaves the grid
// empty. The heights are collected beside the models, index for index, because sizes can be set
// only once reset_items has put the items in place.
void ThemeDetailGridVS::SetData(listJXXML const& mi)
{
    std::vector<std::shared_ptr<ListModel>> items;
    std::vector<float> heights;
    XMLRoot const* root = XMLRoot::inst.get();
    if (!mi.svglist.empty()) {
        for (int id : mi.svglist[0]) {
            auto model = std::make_shared<ThemeDetailGridItemModel>();
            model->id = id;
            items.push_back(std::move(model));
            levelXML const* level = root ? root->levelXMLDict.find(id) : nullptr;
            // An id that the catalogue lacks, or one without a positive showH, takes the default
            // size, so both vectors keep the same length.
            heights.push_back(level && level->showH > 0 ? float(level->showH) : params().default_item_size);
        }
    }
    reset_items(std::move(items));
    // The cells' heights come from the catalogue, so the whole grid is laid out exactly at once.
    for (size_t i = 0; i < heights.size(); ++i)
        set_item_size(int(i), heights[i]);
    refresh_now();
}

// Gives the cells the list type of the page they are on. The page comes from the outer list, or
// from UIMain when that link is not set; with neither, FeatureHome is the answer.
int ThemeDetailGridVS::ListSource() const
{
    ThemeDetailListVS const* outer = parentAdapter.get();
    ThemeDetailUI const* page = outer ? outer->page.get() : nullptr;
    if (!page && UIMain::inst)
        page = UIMain::inst->themeDetailUI.get();
    return page ? page->nType : ListSourceType::FeatureHome;
}

void ThemeDetailGridVS::update_view(ItemView& view, int index)
{
    if (index >= item_count())
        return;
    auto* holder = dynamic_cast<ThemeDetailGridItemViewsHolder*>(&view);
    auto* model = item_as<ThemeDetailGridItemModel>(index);
    SvgOne* cell = holder ? holder->listone.get() : nullptr;
    XMLRoot const* root = XMLRoot::inst.get();
    // An id that is not in the catalogue gives no level, and the cell then keeps what it showed
    // before.
    levelXML const* level = model && root ? root->levelXMLDict.find(model->id) : nullptr;
    if (!cell || !level)
        return;
    // The cell's size (the picture's showW by showH) is the grid's: its columns and item sizes.
    cell->InitListOne(*level, ListSource(), 0);
    // The width test keeps the division off zero, so a picture without a width counts as not tall.
    // A picture 400 wide and 600 high gives 1.5 to compare with kTallShape.
    bool tall = level->showW > 0 && float(level->showH) / float(level->showW) > kTallShape;
    if (root) {
        // Frames from the main atlas; without them the cell keeps its own.
        auto frame = root->GetAtlasSprite(tall ? "home_conten_img_bg3b" : "home_conten_img_bg1b");
        auto tint = root->GetAtlasSprite(tall ? "home_conten_img_bg3a" : "home_conten_img_bg1a");
        if (frame && cell->kuangImg)
            cell->kuangImg->set_sprite(frame);
        if (tint && cell->kuangCol)
            cell->kuangCol->set_sprite(tint);
    }
    if (LoadRoot::inst)
        LoadRoot::inst->ListOneLoad(level->fullpath, "png", Handle<Component>(cell), true);
}

// Drags -----------------------------------------------------------------------------------------

RecyclerView* ThemeDetailGridVS::OuterList() const { return parentAdapter.get(); }

// Decides at each drag step which list moves. For a positive delta.y the outer list goes first
// until its start inset has come down to topFreezeSize; then the grid moves while its end inset is
// at most kEdge, and the outer list after that. For a zero or negative delta.y the grid goes first
// while its start inset is at most kEdge, and otherwise the outer list.
void ThemeDetailGridVS::VerticalDrag(PointerEventData& e, RecyclerView& outer)
{
    if (e.delta.y > 0) {
        if (outer.content_inset_from_viewport_start() > ThemeDetailUI::topFreezeSize) {
            HandOver(e, outer, true);
            return;
        }
        if (content_inset_from_viewport_end() <= kEdge) {
            // An earlier step may have handed the drag to the outer list, so it is taken back
            // before the grid moves itself.
            TakeBack(e, outer);
            OwnDrag(e);
            return;
        }
        HandOver(e, outer);
        return;
    }
    if (content_inset_from_viewport_start() <= kEdge) {
        OwnDrag(e);
        return;
    }
    HandOver(e, outer);
}

// Late step -------------------------------------------------------------------------------------

void ThemeDetailGridVS::late_step()
{
    if (ThemeDetailListVS* outer = parentAdapter.get()) {
        Vec2 v = velocity();
        // A fling with negative y velocity that brings the grid to its start goes on in the outer
        // list. The velocity was read into v beforehand, so stopping the grid does not lose it.
        if (v.y < 0 && content_inset_from_viewport_start() > kEdge) {
            outer->set_velocity(v);
            stop_movement();
        }
        // A fling that carries the outer list past topFreezeSize ends there, and both lists stop.
        // The return also skips the base step and the title fade for this frame.
        if (outer->velocity().y > 0 && outer->content_inset_from_viewport_start() < ThemeDetailUI::topFreezeSize) {
            set_velocity({0, 0});
            outer->stop_movement();
            return;
        }
    }
    RecyclerView::late_step();
    FadeTitle();
}

void ThemeDetailGridVS::FadeTitle()
{
    ThemeDetailListVS* outer = parentAdapter.get();
    ThemeDetailUI* page = outer ? outer->page.get() : nullptr;
    CanvasGroup* title = page ? page->titleCvs.get() : nullptr;
    if (!title)
        return;
    // The alpha is the share of the way to topFreezeSize: an inset of 0 gives 0, half of
    // topFreezeSize gives 0.5. The clamp holds it in range when the list is pulled beyond either
    // end.
    double a = outer->content_inset_from_viewport_start() / ThemeDetailUI::topFreezeSize;
    title->set_alpha(float(std::clamp(a, 0.0, 1.0)));
    // A bar that shows at all takes the touches on it, so nothing under it is tapped unseen.
    title->set_blocks_raycasts(title->alpha() > 0);
}
