/*
 * Builds the outer list's header and pager frame, the tab strip and the pager of the my-works
 * page. Making the header view also collects its parts and moves its content to the pin holder,
 * while making the pager frame hands the pager to MyListScrollView for its data. The pager reports
 * page changes through its owner hooks, which reach the tab strip and the current inner list by
 * way of MyListScrollView::inst. Without that instance the hooks do nothing or return a default.
 */
#include "screens/MyWorkLists.h"

#include "app/Fun.h"
#include "screens/MyListScrollView.h"
#include "screens/MyWorkCells.h"
#include "screens/MyWorkViews.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

// [SECTION] MyStudioAdapter
// [SECTION] MyTableAdapter
// [SECTION] MyPageListAdapter

// [SECTION] MyStudioAdapter

void MyStudioAdapter::awake()
{
    RecyclerView::awake();
    Handle<MyStudioAdapter> self(this);
    add_template<FrameMyTopModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<FrameMyTopView>();
        MyStudioAdapter* list = self.get();
        view->root = list ? list->prefabs.myTopFramePrefab.instantiate(parent) : nullptr;
        // Collect must run before Hide, because it finds the parts by their paths under root and
        // Hide moves "BannerTop" out from under it.
        view->Collect();
        // BannerFreezeTrm has to be set before this view is made. Without it the header is neither
        // recorded in bannerFrameView nor moved, and code that reaches the header through the list
        // finds null.
        if (list && list->BannerFreezeTrm) {
            list->bannerFrameView = view.get();
            view->Hide();
        }
        return view;
    });
    AddPageFrameTemplate<FramePageMineView, MyPageListAdapter>(&MainParamsWithPrefab::myPageFramePrefab,
                                                               [](MyPageListAdapter* pager) {
                                                                   if (MyListScrollView::inst)
                                                                       MyListScrollView::inst->InitPageData(pager);
                                                               });
}

void MyStudioAdapter::InitMyStudioListAdapter(RectTransform* freeze, float _freezeMoveHeight)
{
    InitFrameList(freeze, _freezeMoveHeight);
}

void MyStudioAdapter::late_step()
{
    // Fitting the frame first lets the base step work with the frame as it is in this frame, not
    // the last.
    FitPageFrame();
    RecyclerView::late_step();
}

// [SECTION] MyTableAdapter

void MyTableAdapter::awake()
{
    RecyclerView::awake();
    Handle<MyTableAdapter> self(this);
    add_template<MyTableItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<MyTableItemViewsHolder>();
        MyTableAdapter* strip = self.get();
        GameObject* root = strip ? strip->cellPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (root)
            view->toolsone = root->get_component<MineTableOne>();
        return view;
    });
}

void MyTableAdapter::InitTableAdapter()
{
    reset_items({});
    // OnDataRetrieved scrolls to nowClass, so this must run before the tabs arrive. With no owner
    // the first tab, index 0, is taken.
    nowClass = MyListScrollView::inst ? MyListScrollView::inst->DefaultClass() : 0;
}

void MyTableAdapter::OnDataRetrieved(std::vector<std::shared_ptr<MyTableItemModel>> newItems)
{
    reset_items({newItems.begin(), newItems.end()});
    scroll_to(nowClass, 0, 0);
    set_normalized_position(1);
}

void MyTableAdapter::update_view(ItemView& view, int index)
{
    auto* holder = dynamic_cast<MyTableItemViewsHolder*>(&view);
    auto* model = item_as<MyTableItemModel>(index);
    if (holder && holder->toolsone && model)
        holder->toolsone->InitListToolsOne(model->typeid_, index, 0);
}

float MyTableAdapter::measure_view(ItemView& view, int index)
{
    // Wide enough for the caption at its selected size, so choosing a tab never moves the others.
    auto* holder = dynamic_cast<MyTableItemViewsHolder*>(&view);
    MineTableOne* cell = holder ? holder->toolsone.get() : nullptr;
    Text* caption = cell ? cell->txtName.get() : nullptr;
    if (!caption)
        return params().default_item_size;
    // The caption's width is scaled from its present font size to kLightSize. If kLightSize were
    // 40, a caption 80 wide at size 32 would count as 100, plus kPadding on both sides. A size of
    // 0 or less is replaced by kLightSize, which makes the ratio 1 and avoids a division by zero.
    float size = caption->font_size() > 0 ? caption->font_size() : MineTableOne::kLightSize;
    float width = caption->preferred_width() * MineTableOne::kLightSize / size;
    return width + 2 * MineTableOne::kPadding;
}

void MyTableAdapter::ChangeTable(int index)
{
    // The old index is kept before nowClass is overwritten, since the old tab's view is needed
    // when the chosen tab has no view on screen.
    int old = nowClass;
    nowClass = index;
    auto* now_view = dynamic_cast<MyTableItemViewsHolder*>(visible_view(index));
    auto* old_view = dynamic_cast<MyTableItemViewsHolder*>(visible_view(old));
    smooth_scroll_to(index, 0.3f, 0.5f, 0.5f);
    if (now_view && now_view->toolsone) {
        now_view->toolsone->show();
        if (MyListScrollView::inst)
            MyListScrollView::inst->CheckModeBtn(now_view->toolsone->id);
    } else if (old_view && old_view->toolsone) {
        old_view->toolsone->disable();
    }
}

// [SECTION] MyPageListAdapter

void MyPageListAdapter::awake()
{
    RecyclerView::awake();
    AddPageTemplate<PageListModel11, PageListView11>(&MainPageParamsWithPrefab::pageType11Prefab);
    AddPageTemplate<PageListModel12, PageListView12>(&MainPageParamsWithPrefab::pageType12Prefab);
    AddPageTemplate<PageListModel13, PageListView13>(&MainPageParamsWithPrefab::pageType13Prefab);
    // Without this the pager would still snap to a swiped page, but nowClass, the current inner
    // list and the tab strip would stay on the old one.
    FollowSwipes();
}

bool MyPageListAdapter::HasOwner() const { return MyListScrollView::inst != nullptr; }

int MyPageListAdapter::OwnerDefaultClass() const
{
    return MyListScrollView::inst ? MyListScrollView::inst->DefaultClass() : 0;
}

void MyPageListAdapter::OwnerCurrentAdapter(RecyclerView* inner)
{
    // MyInnerAdapter::late_step compares itself with the list set here, so a grid that was not
    // reported cannot pass its fling outward.
    if (MyListScrollView::inst)
        MyListScrollView::inst->CurrentAdapter(inner);
}

void MyPageListAdapter::OwnerChangeTable(int index)
{
    if (MyListScrollView::inst && MyListScrollView::inst->TableAdapter())
        MyListScrollView::inst->TableAdapter()->ChangeTable(index);
}

} // namespace Brackwen
