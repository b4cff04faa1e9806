#include "screens/MainPageListAdapter.h"

#include "screens/HomeUICon.h"
#include "screens/HomeViews.h"
#include "screens/MainTableAdapter.h"

#include "engine/core/Log.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainPageListAdapter::awake()
{
    RecyclerView::awake();
    Handle<MainPageListAdapter> self(this);
    add_template<PageListModel1>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<PageListView1>();
        MainPageListAdapter* pager = self.get();
        view->root = pager ? pager->prefabs.pageType1Prefab.instantiate(parent) : nullptr;
        view->Collect();
        return view;
    });
    add_template<PageListModel2>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<PageListView2>();
        MainPageListAdapter* pager = self.get();
        view->root = pager ? pager->prefabs.pageType2Prefab.instantiate(parent) : nullptr;
        view->Collect();
        return view;
    });
    // The pager settles a swipe by its own snapping; follow the page it lands on.
    on_page_changed().add_listener([self](int page) {
        if (auto* pager = self.get())
            pager->OnSwipedTo(page);
    });
}

void MainPageListAdapter::late_step()
{
    // Pages are one viewport wide, and the pager is filled before its frame has a size; lay the
    // pages out again whenever the viewport changes, and show the current page.
    double size = viewport_size();
    if (size > 0 && size != m_pageSize) {
        m_pageSize = size;
        set_params(params());
        if (nowClass >= 0 && nowClass < item_count())
            scroll_to(nowClass, 0, 0);
    }
    RecyclerView::late_step();
}

void MainPageListAdapter::InitPageAdpter()
{
    nowClass = HomeUICon::inst ? HomeUICon::inst->DefaultClass() : 0;
    reset_items({});
}

void MainPageListAdapter::update_view(ItemView& view, int index)
{
    auto* page = dynamic_cast<PageListViewBase*>(&view);
    auto* model = item_as<PageListModelBase>(index);
    if (!page || !model)
        return;
    page->UpdateViews(*model);
    GetNowAdpter(index);
}

void MainPageListAdapter::GetNowAdpter(int no)
{
    if (no != nowClass || !HomeUICon::inst)
        return;
    auto* page = dynamic_cast<PageListViewBase*>(visible_view(no));
    if (page && page->InnerList())
        HomeUICon::inst->CurrentAdapter(page->InnerList());
}

void MainPageListAdapter::GetLastPos(bool toTop)
{
    if (nowClass < 0 || nowClass >= item_count())
        return;
    auto* model = item_as<PageListModelBase>(nowClass);
    if (!model)
        return;
    auto* page = dynamic_cast<PageListViewBase*>(visible_view(nowClass));
    RecyclerView* inner = page ? page->InnerList() : nullptr;
    if (toTop)
        model->lastpos = 1;
    else if (inner)
        model->lastpos = inner->normalized_position();
}

void MainPageListAdapter::JumpTo(int index)
{
    GetLastPos(false);
    nowClass = index;
    GetLastPos(true);
    GetNowAdpter(index);
    scroll_to(index, 0, 0);
}

void MainPageListAdapter::SmoothScrollTo(int index, float duration)
{
    GetLastPos(false);
    nowClass = index;
    GetNowAdpter(index);
    if (HomeUICon::inst && HomeUICon::inst->TableAdapter())
        HomeUICon::inst->TableAdapter()->ChangeTable(index);
    smooth_scroll_to(index, duration, 0, 0);
}

void MainPageListAdapter::OnSwipedTo(int page)
{
    if (page == nowClass)
        return;
    GetLastPos(false);
    nowClass = page;
    GetNowAdpter(page);
    if (HomeUICon::inst && HomeUICon::inst->TableAdapter())
        HomeUICon::inst->TableAdapter()->ChangeTable(page);
}

} // namespace Brackwen
