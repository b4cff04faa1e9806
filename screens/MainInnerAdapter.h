#pragma once
// Brackwen::MainInnerAdapter: an inner vertical list of the home page (a picture grid or a theme
// list) under the home outer list, with the hand-off rule between the two:
// - dragging up moves the outer list until it has scrolled its header away, then this list;
// - dragging down moves this list back to its top, then the outer list;
// - a fling that reaches this list's start carries on in the outer list, and a fling of the
//   outer list that pins it carries on here with the outer list's velocity at the pin.
// A gesture's direction is fixed by its first drag event; one that is not vertical is this
// list's own (and so goes on to the pager). Secondary-button drags do nothing at all.

#include "engine/ui/RecyclerView.h"

namespace Brackwen {

class MainListAdapter;

class MainInnerAdapter : public engine::ui::RecyclerView {
public:
    // Thresholds in canvas units (insets) and units per second (velocities).
    static constexpr double kNotAtStart = -3;
    static constexpr double kAtStart = -0.01;
    static constexpr float kStill = 0.001f;

    engine::Handle<MainListAdapter> _mainAdapter;
    bool chooseHV = false;
    bool dragVertical = false;
    bool gridBeginDrag = false;
    bool parentDraging = false;
    engine::Vec2 nowV2Speed;

    void SetParentOSA(MainListAdapter* adapter);

    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    void late_step() override;
    // Extra work of the owning page around the list's own late step; the first runs only with
    // an outer list and only when the fling hand-off did not end the step.
    virtual void BeforeOwnLateStep() {}
    virtual void AfterOwnLateStep() {}
    // Every begin-drag, drag and end-drag of the primary button.
    virtual void OnGesture() {}

private:
    void HandOver(engine::ui::PointerEventData& e, MainListAdapter& outer);
    // The list's own drag, anchored afresh when the outer list had the gesture before.
    void OwnDrag(engine::ui::PointerEventData& e);

    bool m_reanchor = false;
};

} // namespace Brackwen
