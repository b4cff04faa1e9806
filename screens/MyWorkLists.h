#pragma once
// The my-works page's outer lists:
// - MyStudioAdapter, the outer vertical list of two items: the header (profile, tab strip, mode
//   buttons), pinned at once and for the run, and the pager frame. It has no pin state and no
//   gate: it handles every drag it gets, and inner grids hand it drags and flings.
// - MyTableAdapter, the strip of the three tabs (finished, in progress, themes).
// - MyPageListAdapter, the horizontal pager of the three pages. It keeps the page's inner list
//   as the page's current one and the tab strip in step with the page shown.

#include "screens/FrameListBase.h"
#include "screens/MyWorkModels.h"
#include "screens/PageListBase.h"

#include "engine/ui/RecyclerView.h"

#include <memory>
#include <vector>

namespace Brackwen {

class FrameMyTopView;

class MyStudioAdapter : public FrameListBase<FrameMyTopModel, FramePageMineModel> {
public:
    // The header view; owned by this list, which never scrolls it out of its viewport.
    FrameMyTopView* bannerFrameView = nullptr;

    void InitMyStudioListAdapter(engine::ui::RectTransform* freeze, float _freezeMoveHeight);

protected:
    void awake() override;
    void late_step() override;
};

class MyTableAdapter : public engine::ui::RecyclerView {
public:
    int nowClass = -1;
    Prefab cellPrefab;

    void InitTableAdapter();
    void OnDataRetrieved(std::vector<std::shared_ptr<MyTableItemModel>> newItems);
    void ChangeTable(int index);

protected:
    void awake() override;
    void update_view(engine::ui::ItemView& view, int index) override;
    float measure_view(engine::ui::ItemView& view, int index) override;
};

class MyPageListAdapter : public PageListBase {
protected:
    void awake() override;

    bool HasOwner() const override;
    int OwnerDefaultClass() const override;
    void OwnerCurrentAdapter(engine::ui::RecyclerView* inner) override;
    void OwnerChangeTable(int index) override;
};

} // namespace Brackwen
