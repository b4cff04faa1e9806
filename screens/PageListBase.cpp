/*
 * Keeps nowClass, the owner's current inner list and the tab strip in step while pages change by
 * jump, smooth scroll or swipe. Each way calls OnLeavePage while nowClass still names the old
 * page, then changes it and reports the new page's inner list.
 */
#include "screens/PageListBase.h"

#include "screens/HomeViews.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void PageListBase::FollowSwipes()
{
    Handle<PageListBase> self(this);
    on_page_changed().add_listener([self](int page) {
        if (auto* pager = self.get())
            pager->OnSwipedTo(page);
    });
}

void PageListBase::late_step()
{
    // Pages are one viewport wide, and the pager is filled before its frame has a size; lay the
    // pages out again whenever the viewport changes, and show the current page.
    double size = viewport_size();
    if (size > 0 && size != m_pageSize) {
        m_pageSize = size;
        set_params(params());
        // Skips the initial -1 and a pager without items.
        if (nowClass >= 0 && nowClass < item_count())
            scroll_to(nowClass, 0, 0);
    }
    RecyclerView::late_step();
}

void PageListBase::InitPageAdpter()
{
    nowClass = OwnerDefaultClass();
    reset_items({});
}

void PageListBase::update_view(ItemView& view, int index)
{
    auto* page = dynamic_cast<PageListViewBase*>(&view);
    auto* model = item_as<PageListModelBase>(index);
    if (!page || !model)
        return;
    page->UpdateViews(*model);
    GetNowAdpter(index);
}

void PageListBase::GetNowAdpter(int no)
{
    // update_view calls this for each page it fills, so a neighbouring page must not take over as
    // current.
    if (no != nowClass || !HasOwner())
        return;
    auto* page = dynamic_cast<PageListViewBase*>(visible_view(no));
    if (page && page->InnerList())
        OwnerCurrentAdapter(page->InnerList());
}

void PageListBase::JumpTo(int index)
{
    OnLeavePage();
    nowClass = index;
    // Unlike the other two ways, a jump does not move the tab strip itself; OnJumped is the place
    // for extra work.
    OnJumped();
    GetNowAdpter(index);
    scroll_to(index, 0, 0);
}

void PageListBase::SmoothScrollTo(int index, float duration)
{
    OnLeavePage();
    nowClass = index;
    GetNowAdpter(index);
    OwnerChangeTable(index);
    smooth_scroll_to(index, duration, 0, 0);
}

void PageListBase::OnSwipedTo(int page)
{
    // After SmoothScrollTo nowClass already names the target, so landing there does not repeat the
    // change.
    if (page == nowClass)
        return;
    OnLeavePage();
    nowClass = page;
    GetNowAdpter(page);
    OwnerChangeTable(page);
}

} // namespace Brackwen
