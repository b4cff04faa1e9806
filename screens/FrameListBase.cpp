/*
 * Fills a two-item vertical list, a header above a pager frame, and keeps the item heights in step
 * with their models. InitFrameList sets the geometry and empties the list, OnDataRetrieved loads
 * the models with their sizes, update_view passes a model to its view, and FitPageFrame recomputes
 * the pager height when the viewport changes.
 */
#include "screens/FrameListBase.h"

#include "app/Fun.h"
#include "screens/HomeViews.h"
#include "screens/MyWorkModels.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

template<class THeader, class TPage>
void FrameListBase<THeader, TPage>::InitFrameList(RectTransform* freeze, float _freezeMoveHeight)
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

template<class THeader, class TPage>
void FrameListBase<THeader, TPage>::OnDataRetrieved(std::vector<std::shared_ptr<FrameBaseModel>> newItems)
{
    std::vector<std::shared_ptr<ListModel>> items;
    std::vector<float> sizes;
    for (auto& model : newItems) {
        if (!model)
            continue;
        std::type_index type = model->CachedType();
        if (type != typeid(THeader) && type != typeid(TPage)) {
            Log::error(std::string("Unrecognized model type: ") + type.name());
            continue;
        }
        // Read before the model is moved away. Skipped models add neither a size nor an item, so
        // both vectors keep matching indices for the loop below.
        sizes.push_back(model->modelSize);
        items.push_back(std::move(model));
    }
    reset_items(std::move(items));
    for (size_t i = 0; i < sizes.size(); ++i)
        set_item_size(int(i), sizes[i]);
    refresh_now();
}

template<class THeader, class TPage>
void FrameListBase<THeader, TPage>::update_view(ItemView& view, int index)
{
    auto* frame = dynamic_cast<FrameBaseView*>(&view);
    auto* model = item_as<FrameBaseModel>(index);
    if (!frame || !model)
        return;
    OnFrameView(*frame, *model);
    frame->UpdateViews(*model);
    frame->UpdateSize();
    // The height comes from the model, which FitPageFrame may have changed; the width stays as it
    // is.
    if (auto* rt = frame->rect())
        rt->set_size_delta({rt->size_delta().x, model->modelSize});
}

template<class THeader, class TPage>
void FrameListBase<THeader, TPage>::FitPageFrame()
{
    double size = viewport_size();
    if (size <= 0 || std::fabs(size - m_viewport) < 0.5)
        return;
    m_viewport = size;
    auto* header = item_count() == 2 ? item_as<THeader>(0) : nullptr;
    auto* pages = item_count() == 2 ? item_as<TPage>(1) : nullptr;
    if (!header || !pages)
        return;
    // freezeMoveHeight is the part of the header that can scroll off. With a viewport of 1500, a
    // header of 600 and 100 to scroll, 500 of the header stays and the pager gets 1000.
    float fitted = float(size) - (header->modelSize - freezeMoveHeight);
    if (std::fabs(fitted - pages->modelSize) < 0.5f)
        return;
    pages->modelSize = fitted;
    set_item_size(1, fitted);
    refresh_now();
}

// The member definitions live in this source file, so a list with another pair of models needs its
// own instantiation line here or it will not link.
template class FrameListBase<FrameBannerModel, FramePageMainModel>;
template class FrameListBase<FrameMyTopModel, FramePageMineModel>;

} // namespace Brackwen
