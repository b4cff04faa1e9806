#pragma once
// The my-works page's outer lists:
// - MyStudioAdapter, the outer vertical list of two items: the header (profile, tab strip, mode
//   buttons), pinned at once and for the run, and the pager frame. It has no pin state and no
//   gate: it handles every drag it gets, and inner grids hand it drags and flings.
// - MyTableAdapter, the strip of the three tabs (finished, in progress, themes).
// - MyPageListAdapter, the horizontal pager of the three pages. It keeps the page's inner list
//   as the page's current one and the tab strip in step with the page shown.

#include "screens/MyWorkModels.h"

#include "engine/ui/RecyclerView.h"

#include <memory>
#include <vector>

namespace Brackwen {

class FrameMyTopView;

class MyStudioAdapter : public engine::ui::RecyclerView {
public:
    engine::Handle<engine::ui::RectTransform> BannerFreezeTrm;
    float freezeMoveHeight = 0;
    // The header view; owned by this list, which never scrolls it out of its viewport.
    FrameMyTopView* bannerFrameView = nullptr;
    MainParamsWithPrefab prefabs;

    void InitMyStudioListAdapter(engine::ui::RectTransform* freeze, float _freezeMoveHeight);
    // Replaces the items; an item of a class no view presents is refused with an error.
    void OnDataRetrieved(std::vector<std::shared_ptr<FrameBaseModel>> newItems);
    void SetVelocity(engine::Vec3 v) { set_velocity({v.x, v.y}); }

protected:
    void awake() override;
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;

private:
    // The pager frame fills the viewport below the header; a resized window resizes it.
    void FitPageFrame();

    double m_viewport = 0;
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

class MyPageListAdapter : public engine::ui::RecyclerView {
public:
    int nowClass = -1;
    MainPageParamsWithPrefab prefabs;

    void InitPageAdpter();
    // Makes page `no`'s inner list the current one when `no` is the current page on screen.
    void GetNowAdpter(int no);
    // The pager's jump and smooth scroll, extended.
    void JumpTo(int index);
    void SmoothScrollTo(int index, float duration);

protected:
    void awake() override;
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;

private:
    // A swipe settled on another page.
    void OnSwipedTo(int page);

    double m_pageSize = 0;
};

} // namespace Brackwen
