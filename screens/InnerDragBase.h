#pragma once
// InnerDragBase: the drag hand-off that the inner lists of the home, my-works and theme pages
// share with their outer lists. A gesture's direction is fixed by its first drag event; one
// that is not vertical is the inner list's own. A vertical one goes to VerticalDrag, which
// decides between the inner list's own drag and the outer list's. Drags of other pointer
// buttons are ignored.

#include "engine/ui/RecyclerView.h"

namespace Brackwen {

class InnerDragBase : public engine::ui::RecyclerView {
public:
    bool chooseHV = false;
    bool dragVertical = false;
    bool gridBeginDrag = false;
    bool parentDraging = false;

    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    // The outer list, or null when there is none (then every drag is the list's own).
    virtual engine::ui::RecyclerView* OuterList() const = 0;
    virtual void VerticalDrag(engine::ui::PointerEventData& e, engine::ui::RecyclerView& outer) = 0;
    // Every begin-drag, drag and end-drag of the primary button.
    virtual void OnGesture() {}
    // Just before the outer list is handed a begin-drag or a drag.
    virtual void BeforeOuterDrag(engine::ui::RecyclerView& outer) {}

    // The outer list takes the drag, beginning one first when it does not have the gesture yet
    // (stopped first with stopFirst).
    void HandOver(engine::ui::PointerEventData& e, engine::ui::RecyclerView& outer, bool stopFirst = false);
    // The outer list gives the gesture back, when it had it.
    void TakeBack(engine::ui::PointerEventData& e, engine::ui::RecyclerView& outer);
    // The list's own drag, anchored afresh when the outer list had the gesture before.
    void OwnDrag(engine::ui::PointerEventData& e);

private:
    bool m_reanchor = false;
};

} // namespace Brackwen
