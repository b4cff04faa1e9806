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
        view->Collect();
        if (list && list->BannerFreezeTrm) {
            list->bannerFrameView = view.get();
            view->Hide();
        }
        return view;
    });
    add_template<FramePageMineModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<FramePageMineView>();
        MyStudioAdapter* list = self.get();
        GameObject* root = list ? list->prefabs.myPageFramePrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (!root)
            return view;
        std::vector<MyPageListAdapter*> pagers;
        root->get_components_in_children<MyPageListAdapter>(pagers, true);
        if (!pagers.empty()) {
            pagers.front()->InitPageAdpter();
            if (MyListScrollView::inst)
                MyListScrollView::inst->InitPageData(pagers.front());
        }
        return view;
    });
}

void MyStudioAdapter::InitMyStudioListAdapter(RectTransform* freeze, float _freezeMoveHeight)
{
    BannerFreezeTrm = freeze;
    freezeMoveHeight = _freezeMoveHeight;
    if (freeze)
        freeze->set_anchored_position({0, freezeMoveHeight});
    // The list ends above the tab bar.
    RectTransform* rt = rect_of(game_object());
    rt->set_offset_min({rt->offset_min().x, float(Fun::MenuHeight)});
    reset_items({});
}

void MyStudioAdapter::OnDataRetrieved(std::vector<std::shared_ptr<FrameBaseModel>> newItems)
{
    std::vector<std::shared_ptr<ListModel>> items;
    std::vector<float> sizes;
    for (auto& model : newItems) {
        if (!model)
            continue;
        std::type_index type = model->CachedType();
        if (type != typeid(FrameMyTopModel) && type != typeid(FramePageMineModel)) {
            Log::error(std::string("Unrecognized model type: ") + type.name());
            continue;
        }
        sizes.push_back(model->modelSize);
        items.push_back(std::move(model));
    }
    reset_items(std::move(items));
    for (size_t i = 0; i < sizes.size(); ++i)
        set_item_size(int(i), sizes[i]);
    refresh_now();
}

void MyStudioAdapter::update_view(ItemView& view, int index)
{
    auto* frame = dynamic_cast<FrameBaseView*>(&view);
    auto* model = item_as<FrameBaseModel>(index);
    if (!frame || !model)
        return;
    frame->UpdateViews(*model);
    frame->UpdateSize();
    if (auto* rt = frame->rect())
        rt->set_size_delta({rt->size_delta().x, model->modelSize});
}

void MyStudioAdapter::FitPageFrame()
{
    double size = viewport_size();
    if (size <= 0 || std::fabs(size - m_viewport) < 0.5)
        return;
    m_viewport = size;
    auto* header = item_count() == 2 ? item_as<FrameMyTopModel>(0) : nullptr;
    auto* pages = item_count() == 2 ? item_as<FramePageMineModel>(1) : nullptr;
    if (!header || !pages)
        return;
    float fitted = float(size) - (header->modelSize - freezeMoveHeight);
    if (std::fabs(fitted - pages->modelSize) < 0.5f)
        return;
    pages->modelSize = fitted;
    set_item_size(1, fitted);
    refresh_now();
}

void MyStudioAdapter::late_step()
{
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
    float size = caption->font_size() > 0 ? caption->font_size() : MineTableOne::kLightSize;
    float width = caption->preferred_width() * MineTableOne::kLightSize / size;
    return width + 2 * MineTableOne::kPadding;
}

void MyTableAdapter::ChangeTable(int index)
{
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
    Handle<MyPageListAdapter> self(this);
    auto page = [self]<typename View>(Prefab MainPageParamsWithPrefab::*prefab) {
        return [self, prefab](GameObject* parent) -> std::unique_ptr<ItemView> {
            auto view = std::make_unique<View>();
            MyPageListAdapter* pager = self.get();
            view->root = pager ? (pager->prefabs.*prefab).instantiate(parent) : nullptr;
            view->Collect();
            return view;
        };
    };
    add_template<PageListModel11>(page.template operator()<PageListView11>(&MainPageParamsWithPrefab::pageType11Prefab));
    add_template<PageListModel12>(page.template operator()<PageListView12>(&MainPageParamsWithPrefab::pageType12Prefab));
    add_template<PageListModel13>(page.template operator()<PageListView13>(&MainPageParamsWithPrefab::pageType13Prefab));
    // The pager settles a swipe by its own snapping; follow the page it lands on.
    on_page_changed().add_listener([self](int p) {
        if (auto* pager = self.get())
            pager->OnSwipedTo(p);
    });
}

void MyPageListAdapter::late_step()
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

void MyPageListAdapter::InitPageAdpter()
{
    nowClass = MyListScrollView::inst ? MyListScrollView::inst->DefaultClass() : 0;
    reset_items({});
}

void MyPageListAdapter::update_view(ItemView& view, int index)
{
    auto* page = dynamic_cast<PageListViewBase*>(&view);
    auto* model = item_as<PageListModelBase>(index);
    if (!page || !model)
        return;
    page->UpdateViews(*model);
    GetNowAdpter(index);
}

void MyPageListAdapter::GetNowAdpter(int no)
{
    if (no != nowClass || !MyListScrollView::inst)
        return;
    auto* page = dynamic_cast<PageListViewBase*>(visible_view(no));
    if (page && page->InnerList())
        MyListScrollView::inst->CurrentAdapter(page->InnerList());
}

void MyPageListAdapter::JumpTo(int index)
{
    nowClass = index;
    GetNowAdpter(index);
    scroll_to(index, 0, 0);
}

void MyPageListAdapter::SmoothScrollTo(int index, float duration)
{
    nowClass = index;
    GetNowAdpter(index);
    if (MyListScrollView::inst && MyListScrollView::inst->TableAdapter())
        MyListScrollView::inst->TableAdapter()->ChangeTable(index);
    smooth_scroll_to(index, duration, 0, 0);
}

void MyPageListAdapter::OnSwipedTo(int p)
{
    if (p == nowClass)
        return;
    nowClass = p;
    GetNowAdpter(p);
    if (MyListScrollView::inst && MyListScrollView::inst->TableAdapter())
        MyListScrollView::inst->TableAdapter()->ChangeTable(p);
}

} // namespace Brackwen
