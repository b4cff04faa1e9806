/*
 * Splits the events of one drag gesture between an inner list and the outer list around it.
 * on_begin_drag arms the state, the first on_drag picks the axis, and later drags follow that
 * choice until on_end_drag. gridBeginDrag means the outer list still needs a begin-drag,
 * parentDraging that it has had one without an end. HandOver and TakeBack flip the two together,
 * so the outer list sees matched begins and ends.
 */
#include "screens/InnerDragBase.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void InnerDragBase::on_begin_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    if (OuterList()) {
        gridBeginDrag = true;
        chooseHV = false;
    }
    m_reanchor = false;
    OnGesture();
    RecyclerView::on_begin_drag(e);
}

void InnerDragBase::OwnDrag(PointerEventData& e)
{
    // The list drags by the distance from where its drag began; after the outer list had the
    // gesture, that distance is stale, so begin again from here.
    if (m_reanchor) {
        m_reanchor = false;
        RecyclerView::on_begin_drag(e);
    }
    RecyclerView::on_drag(e);
}

void InnerDragBase::on_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    OnGesture();
    RecyclerView* outer = OuterList();
    if (!outer || !params().forward_drags_to_parent) {
        RecyclerView::on_drag(e);
        return;
    }
    if (!chooseHV) {
        chooseHV = true;
        dragVertical = std::fabs(e.delta.x) < std::fabs(e.delta.y);
    }
    if (!dragVertical) {
        RecyclerView::on_drag(e);
        return;
    }
    VerticalDrag(e, *outer);
}

void InnerDragBase::HandOver(PointerEventData& e, RecyclerView& outer, bool stopFirst)
{
    // Only the first drag after a begin or a TakeBack enters here, so a finger that goes up, down
    // and up again gives the outer list two full gestures.
    if (gridBeginDrag) {
        gridBeginDrag = false;
        parentDraging = true;
        if (stopFirst)
            outer.stop_movement();
        BeforeOuterDrag(outer);
        outer.on_begin_drag(e);
    }
    BeforeOuterDrag(outer);
    outer.on_drag(e);
    m_reanchor = true;
}

void InnerDragBase::TakeBack(PointerEventData& e, RecyclerView& outer)
{
    if (parentDraging) {
        gridBeginDrag = true;
        parentDraging = false;
        outer.on_end_drag(e);
    }
}

void InnerDragBase::on_end_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    OnGesture();
    RecyclerView* outer = OuterList();
    if (outer && parentDraging && params().forward_drags_to_parent) {
        gridBeginDrag = false;
        parentDraging = false;
        outer->on_end_drag(e);
    }
    // The inner list got its own begin-drag in on_begin_drag, so it needs this end even when the
    // outer list had the gesture.
    RecyclerView::on_end_drag(e);
}

} // namespace Brackwen
