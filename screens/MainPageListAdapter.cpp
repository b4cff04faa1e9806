/*
 * Connects a horizontal pager to the home screen. The Owner overrides forward the base class's
 * requests to HomeUICon and do nothing, or answer 0, while there is none. GetLastPos writes the
 * scroll position into the current page's model, so it outlasts the page's view.
 */
#include "screens/MainPageListAdapter.h"

#include "screens/HomeUICon.h"
#include "screens/HomeViews.h"
#include "screens/MainTableAdapter.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainPageListAdapter::awake()
{
    // The base class is set up first, then each model type is tied to its view type and prefab.
    RecyclerView::awake();
    AddPageTemplate<PageListModel1, PageListView1>(&MainPageParamsWithPrefab::pageType1Prefab);
    AddPageTemplate<PageListModel2, PageListView2>(&MainPageParamsWithPrefab::pageType2Prefab);
    FollowSwipes();
}

bool MainPageListAdapter::HasOwner() const { return HomeUICon::inst != nullptr; }

int MainPageListAdapter::OwnerDefaultClass() const { return HomeUICon::inst ? HomeUICon::inst->DefaultClass() : 0; }

void MainPageListAdapter::OwnerCurrentAdapter(RecyclerView* inner)
{
    if (HomeUICon::inst)
        HomeUICon::inst->CurrentAdapter(inner);
}

void MainPageListAdapter::OwnerChangeTable(int index)
{
    if (HomeUICon::inst && HomeUICon::inst->TableAdapter())
        HomeUICon::inst->TableAdapter()->ChangeTable(index);
}

void MainPageListAdapter::GetLastPos(bool toTop)
{
    // nowClass can lie outside the list, for example while the pager is empty, so it is checked
    // before it is used as an index.
    if (nowClass < 0 || nowClass >= item_count())
        return;
    auto* model = item_as<PageListModelBase>(nowClass);
    if (!model)
        return;
    auto* page = dynamic_cast<PageListViewBase*>(visible_view(nowClass));
    RecyclerView* inner = page ? page->InnerList() : nullptr;
    // Position 1 is the top. The reset needs only the model, so it works for a page with no view;
    // storing needs the inner list, and without one the model keeps its earlier value.
    if (toTop)
        model->lastpos = 1;
    else if (inner)
        model->lastpos = inner->normalized_position();
}

} // namespace Brackwen
