/*
 * Decides for each vertical drag whether an inner grid or the outer list moves, and fills the
 * picture and theme cells. A page gives its grid the outer list through SetParentOSA, then passes
 * items to OnDataRetrieved; update_view later draws a cell per item and on_before_recycle clears
 * it. The late step passes a fling outward before the base step, and the picture grid then uses
 * the same step for its timed visit check.
 */
#include "screens/MyWorkGrids.h"

#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "painting/SvgOne.h"
#include "screens/GridCellBase.h"
#include "screens/MyListScrollView.h"
#include "screens/MyWorkCells.h"
#include "screens/MyWorkLists.h"
#include "screens/MyWorkViews.h"

#include "engine/core/Time.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

// [SECTION] Hand-off
// [SECTION] MyGridAdapter
// [SECTION] MyGridThemeAdapter

// [SECTION] Hand-off

RecyclerView* MyInnerAdapter::OuterList() const { return _mainAdapter.get(); }

void MyInnerAdapter::VerticalDrag(PointerEventData& e, RecyclerView& outer)
{
    // Insets are negative while content is hidden past an edge, so kNotAtEdge leaves 3 units of
    // slack: an end inset of -2 hands the drag over, -40 keeps it in the grid. A zero delta takes
    // the downward path below.
    if (e.delta.y > 0) {
        // Only a grid whose pictures overflow it hands an upward drag on, at its end.
        if (content_inset_from_viewport_end() > kNotAtEdge && content_size() > viewport_size()) {
            HandOver(e, outer);
            return;
        }
        TakeBack(e, outer);
        OwnDrag(e);
        return;
    }
    if (content_inset_from_viewport_start() <= kNotAtEdge) {
        OwnDrag(e);
        return;
    }
    HandOver(e, outer);
}

void MyInnerAdapter::late_step()
{
    MyStudioAdapter* outer = _mainAdapter.get();
    bool current = MyListScrollView::inst && MyListScrollView::inst->CurrentAdapter() == this;
    if (outer && current) {
        Vec2 v = velocity();
        // The fling is moved, not copied: v is read first, then stop_movement keeps the grid from
        // running on with the same speed. At -0.01 the start test is much tighter than the drag's
        // 3 units.
        if (v.y < -kStill && content_inset_from_viewport_start() > kAtStart) {
            outer->SetVelocity({v.x, v.y, 0});
            stop_movement();
        }
    }
    RecyclerView::late_step();
    AfterOwnLateStep();
}

// [SECTION] MyGridAdapter

void MyGridAdapter::awake()
{
    MyInnerAdapter::awake();
    Handle<MyGridAdapter> self(this);
    add_template<MainGridItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<MainGridItemViewsHolder>();
        MyGridAdapter* grid = self.get();
        GameObject* root = grid ? grid->cellPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (GameObject* cell = root ? root->find("listone") : nullptr)
            view->listone = cell->get_component<SvgOne>();
        return view;
    });
}

void MyGridAdapter::OnDataRetrieved(std::vector<std::shared_ptr<MainGridItemModel>> newItems)
{
    items_changed({newItems.begin(), newItems.end()});
    // Despite its name, lastVisittime holds when the next check is due: data arriving at 42 s puts
    // it at 52 s.
    lastVisittime = Time::time() + visit_time;
}

void MyGridAdapter::update_view(ItemView& view, int index)
{
    auto* model = item_as<MainGridItemModel>(index);
    GridCellBase::Show(view, model, ListSourceType::Studio, 0);
}

void MyGridAdapter::on_before_recycle(ItemView& view)
{
    GridCellBase::Clear(view);
    MyInnerAdapter::on_before_recycle(view);
}

void MyGridAdapter::CheckVisitTimeout()
{
    float now = Time::time();
    if (!(now > lastVisittime))
        return;
    // Counting from now rather than from the old deadline means a long pause leads to one check,
    // not a backlog.
    lastVisittime = now + visit_time;
    GridCellBase::CheckVisits(visible_views());
}

// [SECTION] MyGridThemeAdapter

void MyGridThemeAdapter::awake()
{
    MyInnerAdapter::awake();
    Handle<MyGridThemeAdapter> self(this);
    add_template<MyThemeGridItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<MyThemeGridItemViewsHolder>();
        MyGridThemeAdapter* grid = self.get();
        GameObject* root = grid ? grid->cellPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (GameObject* cell = root ? root->find("listone") : nullptr)
            view->listone = cell->get_component<Theme2One>();
        return view;
    });
}

void MyGridThemeAdapter::OnDataRetrieved(std::vector<std::shared_ptr<MyThemeGridItemModel>> newItems)
{
    reset_items({newItems.begin(), newItems.end()});
    // The position goes in after the items, and _lastpos must already be set through Lastpos; its
    // default is 1.
    set_normalized_position(_lastpos);
}

void MyGridThemeAdapter::update_view(ItemView& view, int index)
{
    auto* holder = dynamic_cast<MyThemeGridItemViewsHolder*>(&view);
    auto* model = item_as<MyThemeGridItemModel>(index);
    Theme2One* card = holder ? holder->listone.get() : nullptr;
    // A theme key missing from the dictionary leaves the card as it is, without an error.
    listJXXML const* theme = model && XMLRoot::inst ? XMLRoot::inst->listJXXMLDict.find(model->idx) : nullptr;
    if (!card || !theme)
        return;
    card->InitTheme2One(*theme);
    if (LoadRoot::inst)
        LoadRoot::inst->cdnLoad(card->headPath, Handle<Component>(card), true);
}

void MyGridThemeAdapter::on_before_recycle(ItemView& view)
{
    if (auto* holder = dynamic_cast<MyThemeGridItemViewsHolder*>(&view); holder && holder->listone)
        holder->listone->Clear();
    MyInnerAdapter::on_before_recycle(view);
}

} // namespace Brackwen
