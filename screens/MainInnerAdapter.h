#pragma once
// Brackwen::MainInnerAdapter: an inner vertical list of the home page (a picture grid or a theme
// list) under the home outer list, with the hand-off rule between the two:
// - dragging up moves the outer list until it has scrolled its header away, then this list;
// - dragging down moves this list back to its top, then the outer list;
// - a fling that reaches this list's start carries on in the outer list, and a fling of the
//   outer list that pins it carries on here with the outer list's velocity at the pin.
// A gesture's direction is fixed by its first drag event; one that is not vertical is this
// list's own (and so goes on to the pager). Secondary-button drags do nothing at all.

#include "screens/InnerDragBase.h"

namespace Brackwen {

class MainListAdapter;

class MainInnerAdapter : public InnerDragBase {
public:
    // Thresholds in canvas units (insets) and units per second (velocities).
    static constexpr double kNotAtStart = -3;
    static constexpr double kAtStart = -0.01;
    static constexpr float kStill = 0.001f;

    engine::Handle<MainListAdapter> _mainAdapter;
    engine::Vec2 nowV2Speed;

    void SetParentOSA(MainListAdapter* adapter);

protected:
    void late_step() override;
    // Extra work of the owning page around the list's own late step; the first runs only with
    // an outer list and only when the fling hand-off did not end the step.
    virtual void BeforeOwnLateStep() {}
    virtual void AfterOwnLateStep() {}
    engine::ui::RecyclerView* OuterList() const override;
    void VerticalDrag(engine::ui::PointerEventData& e, engine::ui::RecyclerView& outer) override;
    // The outer list takes a handed drag even while pinned.
    void BeforeOuterDrag(engine::ui::RecyclerView& outer) override;
};

} // namespace Brackwen
