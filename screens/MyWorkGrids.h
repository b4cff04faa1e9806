#pragma once
// The inner grids of the my-works pages under the outer list MyStudioAdapter:
// - MyInnerAdapter, the hand-off rule of the page: dragging up at the grid's end (when its
//   pictures overflow it) moves the outer list, dragging down at the grid's start moves the
//   outer list, and a fling of the current grid that reaches its start carries on in the outer
//   list. The outer list never pins, so there is nothing to hand back. A gesture's direction is
//   fixed by its first drag event; one that is not vertical is the grid's own (and so goes on
//   to the pager). Secondary-button drags do nothing at all.
// - MyGridAdapter, a grid of picture cells (list code 2) with the visit check every 10 s.
// - MyGridThemeAdapter, the grid of small theme cards.

#include "screens/MyWorkModels.h"

#include "screens/InnerDragBase.h"

#include <memory>
#include <vector>

namespace Brackwen {

class MyStudioAdapter;

class MyInnerAdapter : public InnerDragBase {
public:
    // Thresholds in canvas units (insets) and units per second (velocities).
    static constexpr double kNotAtEdge = -3;
    static constexpr double kAtStart = -0.01;
    static constexpr float kStill = 0.001f;

    engine::Handle<MyStudioAdapter> _mainAdapter;
    double _lastpos = 1;
    engine::Vec2 nowV2Speed;

    void SetParentOSA(MyStudioAdapter* _adapter) { _mainAdapter = _adapter; }
    void Lastpos(double p) { _lastpos = p; }

protected:
    void late_step() override;
    // Extra work of the owning page after the list's own late step.
    virtual void AfterOwnLateStep() {}
    engine::ui::RecyclerView* OuterList() const override;
    void VerticalDrag(engine::ui::PointerEventData& e, engine::ui::RecyclerView& outer) override;
};

class MyGridAdapter : public MyInnerAdapter {
public:
    static constexpr float visit_time = 10;

    float lastVisittime = 0;
    // The cell template; the page sets it.
    Prefab cellPrefab;

    void InitGridAdpter() { reset_items({}); }
    // Replaces the items, keeping the scroll position.
    void OnDataRetrieved(std::vector<std::shared_ptr<MainGridItemModel>> newItems);
    void CheckVisitTimeout();

protected:
    void awake() override;
    void update_view(engine::ui::ItemView& view, int index) override;
    void on_before_recycle(engine::ui::ItemView& view) override;
    void AfterOwnLateStep() override { CheckVisitTimeout(); }
};

class MyGridThemeAdapter : public MyInnerAdapter {
public:
    Prefab cellPrefab;

    void InitThemeGridAdpter() { reset_items({}); }
    // Replaces the items and shows the grid at the page's remembered position.
    void OnDataRetrieved(std::vector<std::shared_ptr<MyThemeGridItemModel>> newItems);

protected:
    void awake() override;
    void update_view(engine::ui::ItemView& view, int index) override;
    void on_before_recycle(engine::ui::ItemView& view) override;
};

} // namespace Brackwen
