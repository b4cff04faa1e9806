/*
 * Fills a grid with picture cells and runs two timed jobs from the inner list's late step.
 * OnDataRetrieved replaces the items and restores the saved position; GridCellBase then binds and
 * clears the cells as they come and go. CheckGuideEffect runs before the list's own step and
 * builds the path of the tap hint, and CheckVisitTimeout runs after it and passes on the visible
 * cells. The hint state lives in UIMain, so touching the grid or filling it stops the hint there.
 */
#include "screens/MainGridAdapter.h"

#include "app/Fun.h"
#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "data/ABData.h"
#include "painting/SvgOne.h"
#include "screens/GridCellBase.h"
#include "screens/HomeViews.h"
#include "screens/UIMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainGridAdapter::awake()
{
    MainInnerAdapter::awake();
    Handle<MainGridAdapter> self(this);
    add_template<MainGridItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<MainGridItemViewsHolder>();
        MainGridAdapter* grid = self.get();
        GameObject* root = grid ? grid->cellPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (GameObject* cell = root ? root->find("listone") : nullptr)
            view->listone = cell->get_component<SvgOne>();
        return view;
    });
}

void MainGridAdapter::InitGridAdpter()
{
    reset_items({});
    if (UIMain::inst)
        UIMain::inst->InitDelayTime();
}

void MainGridAdapter::OnDataRetrieved(std::vector<std::shared_ptr<MainGridItemModel>> newItems)
{
    reset_items({newItems.begin(), newItems.end()});
    if (UIMain::inst)
        UIMain::inst->StopGuideEffect();
    // Restored only after the items are in, since a normalized position means nothing for an empty
    // list.
    set_normalized_position(_lastpos);
    // The first report waits a full visit_time after the fill instead of firing on the next step.
    lastVisittime = Time::time() + visit_time;
}

void MainGridAdapter::update_view(ItemView& view, int index)
{
    auto* model = item_as<MainGridItemModel>(index);
    GridCellBase::Show(view, model, 1, model ? model->listid : 0);
}

void MainGridAdapter::on_before_recycle(ItemView& view)
{
    GridCellBase::Clear(view);
    MainInnerAdapter::on_before_recycle(view);
}

void MainGridAdapter::OnGesture()
{
    if (UIMain::inst)
        UIMain::inst->StopGuideEffect();
}

void MainGridAdapter::CheckVisitTimeout()
{
    float now = Time::time();
    if (!(now > lastVisittime))
        return;
    lastVisittime = now + visit_time;
    GridCellBase::CheckVisits(visible_views());
}

std::vector<int> MainGridAdapter::GuideOrder(int n)
{
    std::vector<int> order(size_t(std::max(n, 0)));
    for (int j = 0; j < n; ++j)
        order[size_t(j)] = j;
    // Swaps the pairs at 2 and 6, the second and fourth rows. Eight cells give 0, 1, 3, 2, 4, 5,
    // 7, 6. With three cells, index 3 does not exist and the order stays 0, 1, 2.
    for (int a : {2, 6}) {
        if (a + 1 < n)
            std::swap(order[size_t(a)], order[size_t(a + 1)]);
    }
    return order;
}

void MainGridAdapter::CheckGuideEffect()
{
    UIMain* ui = UIMain::inst.get();
    if (!ui || ABData::getAB(ABKeys::GuideEffect) != 0 || ui->aGuideList || !(Time::time() > ui->lastVisitDelaytime))
        return;
    // The delay restarts before the search, so a search that finds no cell is tried again after
    // the next delay, not on every step.
    ui->InitDelayTime();
    auto* canvas = ui->oGuideCanves ? rect_of(ui->oGuideCanves.get()) : nullptr;
    RectTransform* viewport_rt = viewport();
    if (!canvas || !viewport_rt)
        return;

    // A cell qualifies when it lies wholly below the grid's top edge and above the tab bar, in
    // the hint canvas's units (the canvas height stands for the screen height).
    float top = viewport_rt->rect().y_max();
    float floor = float(Fun::MenuHeight) - canvas->rect().height * 0.5f;
    // Distance from the grid's middle to the middle of a column: half the width less 12, halved
    // again. A width of 1012 gives 506, then 494, then 247.
    float half_row = (viewport_rt->rect().width * 0.5f - 12) * 0.5f;
    struct Found {
        int index;
        float y;
        Handle<RectTransform> cell;
    };
    std::vector<Found> found;
    for (ItemView* view : visible_views()) {
        RectTransform* rt = view->rect();
        if (!rt || !view->root->active_in_hierarchy())
            continue;
        Vec3 cell_top = viewport_rt->inverse_transform_point(rt->transform_point({0, rt->rect().y_max(), 0}));
        if (cell_top.y > top)
            continue;
        Vec3 centre = rt->transform_point({rt->rect().center().x, rt->rect().center().y, 0});
        float y = canvas->inverse_transform_point(centre).y;
        if (y < floor)
            continue;
        found.push_back({view->item_index, y, rt});
    }
    if (found.empty())
        return;
    // The order of visible_views is not relied on. Sorting by item index makes the place in
    // `found` match reading order, which the left and right choice below needs.
    std::sort(found.begin(), found.end(), [](Found const& a, Found const& b) { return a.index < b.index; });
    // Cell j sits on the left of its row for even j; the hand visits the cells in GuideOrder.
    std::vector<UIMain::GuideStep> steps;
    aList.clear();
    for (int j : GuideOrder(int(found.size()))) {
        float x = j % 2 == 0 ? -half_row : half_row;
        steps.push_back({{x, found[size_t(j)].y, 0}, found[size_t(j)].cell});
        aList.push_back(steps.back().position);
    }
    // While this list is set, the check at the top of the method keeps a second hint from being
    // built over it.
    ui->aGuideList = steps;
    ui->CheckPlayGuideEffect();
}

} // namespace Brackwen
