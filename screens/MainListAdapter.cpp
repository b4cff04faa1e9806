#include "screens/MainListAdapter.h"

#include "app/Fun.h"
#include "screens/HomeUICon.h"
#include "screens/MainBannerAdapter.h"
#include "screens/MainPageListAdapter.h"
#include "screens/MainTableAdapter.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainListAdapter::awake()
{
    RecyclerView::awake();
    Handle<MainListAdapter> self(this);
    add_template<FrameBannerModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<FrameBannerView>();
        MainListAdapter* list = self.get();
        GameObject* root = list ? list->prefabs.bannerFramePrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (!root)
            return view;
        // The header's parts, in the order they are collected: tab strip, carousel, then the
        // parts that pin.
        if (GameObject* strip = root->find("Banner/TableParent/OSATable")) {
            if (auto* table = strip->get_component<MainTableAdapter>()) {
                table->InitTableAdapter();
                if (HomeUICon::inst)
                    HomeUICon::inst->InitTableData(table);
            }
        }
        if (GameObject* carousel = root->find("Banner/OSABanner")) {
            if (auto* banner = carousel->get_component<MainBannerAdapter>()) {
                banner->InitBannerAdapter();
                if (HomeUICon::inst)
                    HomeUICon::inst->InitBannerData(banner, 0);
            }
        }
        if (GameObject* banner = root->find("Banner"))
            view->child = rect_of(banner);
        if (GameObject* carousel = root->find("Banner/OSABanner"))
            view->rawHide = rect_of(carousel);
        if (GameObject* line = root->find("Banner/ImageLine"))
            view->imgLine = line->get_component<ui::Image>();
        return view;
    });
    add_template<FramePageMainModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<FramePageMainView>();
        MainListAdapter* list = self.get();
        GameObject* root = list ? list->prefabs.pageFramePrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (!root)
            return view;
        std::vector<MainPageListAdapter*> pagers;
        root->get_components_in_children<MainPageListAdapter>(pagers, true);
        if (!pagers.empty()) {
            pagers.front()->InitPageAdpter();
            if (HomeUICon::inst)
                HomeUICon::inst->InitPageData(pagers.front());
        }
        return view;
    });
}

void MainListAdapter::InitMainListAdapter(RectTransform* freeze, float _freezeMoveHeight)
{
    nowFreeze = false;
    mustDrag = false;
    BannerFreezeTrm = freeze;
    freezeMoveHeight = _freezeMoveHeight;
    if (freeze)
        freeze->set_anchored_position({0, freezeMoveHeight});
    // The list ends above the tab bar.
    RectTransform* rt = rect_of(game_object());
    rt->set_offset_min({rt->offset_min().x, float(Fun::MenuHeight)});
    reset_items({});
}

void MainListAdapter::OnDataRetrieved(std::vector<std::shared_ptr<FrameBaseModel>> newItems)
{
    std::vector<std::shared_ptr<ListModel>> items;
    std::vector<float> sizes;
    for (auto& model : newItems) {
        if (!model)
            continue;
        std::type_index type = model->CachedType();
        if (type != typeid(FrameBannerModel) && type != typeid(FramePageMainModel)) {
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

void MainListAdapter::update_view(ItemView& view, int index)
{
    auto* frame = dynamic_cast<FrameBaseView*>(&view);
    auto* model = item_as<FrameBaseModel>(index);
    if (!frame || !model)
        return;
    if (auto* banner = dynamic_cast<FrameBannerView*>(frame); banner && model->dataType == 1 && BannerFreezeTrm)
        bannerFrameView = banner;
    frame->UpdateViews(*model);
    frame->UpdateSize();
    if (auto* rt = frame->rect())
        rt->set_size_delta({rt->size_delta().x, model->modelSize});
}

void MainListAdapter::on_begin_drag(PointerEventData& e)
{
    if (mustDrag || !nowFreeze)
        RecyclerView::on_begin_drag(e);
}

void MainListAdapter::on_drag(PointerEventData& e)
{
    if (mustDrag || !nowFreeze)
        RecyclerView::on_drag(e);
}

void MainListAdapter::on_end_drag(PointerEventData& e)
{
    mustDrag = false;
    RecyclerView::on_end_drag(e);
}

void MainListAdapter::FitPageFrame()
{
    double size = viewport_size();
    if (size <= 0 || std::fabs(size - m_viewport) < 0.5)
        return;
    m_viewport = size;
    auto* header = item_count() == 2 ? item_as<FrameBannerModel>(0) : nullptr;
    auto* pages = item_count() == 2 ? item_as<FramePageMainModel>(1) : nullptr;
    if (!header || !pages)
        return;
    float fitted = float(size) - (header->modelSize - freezeMoveHeight);
    if (std::fabs(fitted - pages->modelSize) < 0.5f)
        return;
    pages->modelSize = fitted;
    set_item_size(1, fitted);
    refresh_now();
}

void MainListAdapter::late_step()
{
    FitPageFrame();
    if (bannerFrameView) {
        double p = normalized_position();
        NowNormalPosition = p;
        if (nowFreeze && p > 0) {
            nowFreeze = false;
            bannerFrameView->Show();
        } else if (!nowFreeze && p <= 0) {
            nowFreeze = true;
            bannerFrameView->Hide();
            Vec2 v = velocity();
            lockVelocity = {v.x, v.y, 0};
        }
    }
    RecyclerView::late_step();
}

} // namespace Brackwen
