#include "screens/MainInnerAdapter.h"

#include "screens/MainListAdapter.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainInnerAdapter::SetParentOSA(MainListAdapter* adapter) { _mainAdapter = adapter; }

void MainInnerAdapter::on_begin_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    if (_mainAdapter) {
        gridBeginDrag = true;
        chooseHV = false;
    }
    m_reanchor = false;
    OnGesture();
    RecyclerView::on_begin_drag(e);
}

void MainInnerAdapter::OwnDrag(PointerEventData& e)
{
    // The list drags by the distance from where its drag began; after the outer list had the
    // gesture, that distance is stale, so begin again from here.
    if (m_reanchor) {
        m_reanchor = false;
        RecyclerView::on_begin_drag(e);
    }
    RecyclerView::on_drag(e);
}

void MainInnerAdapter::on_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    OnGesture();
    MainListAdapter* outer = _mainAdapter.get();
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
    if (e.delta.y > 0) {
        if (outer->NowNormalPosition > 0) {
            HandOver(e, *outer);
            return;
        }
        if (parentDraging) {
            gridBeginDrag = true;
            parentDraging = false;
            outer->on_end_drag(e);
        }
        OwnDrag(e);
        return;
    }
    if (content_inset_from_viewport_start() <= kNotAtStart) {
        OwnDrag(e);
        return;
    }
    HandOver(e, *outer);
}

void MainInnerAdapter::HandOver(PointerEventData& e, MainListAdapter& outer)
{
    if (gridBeginDrag) {
        gridBeginDrag = false;
        parentDraging = true;
        outer.mustDrag = true;
        outer.on_begin_drag(e);
    }
    outer.mustDrag = true;
    outer.on_drag(e);
    m_reanchor = true;
}

void MainInnerAdapter::on_end_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    OnGesture();
    MainListAdapter* outer = _mainAdapter.get();
    if (outer && parentDraging && params().forward_drags_to_parent) {
        gridBeginDrag = false;
        parentDraging = false;
        outer->on_end_drag(e);
    }
    RecyclerView::on_end_drag(e);
}

void MainInnerAdapter::late_step()
{
    if (MainListAdapter* outer = _mainAdapter.get()) {
        Vec2 v = velocity();
        if (v.y < -kStill && content_inset_from_viewport_start() > kAtStart) {
            outer->SetVelocity({v.x, v.y, 0});
            stop_movement();
        }
        if (outer->velocity().y > kStill && outer->nowFreeze) {
            set_velocity({outer->lockVelocity.x, outer->lockVelocity.y});
            outer->stop_movement();
            return;
        }
        BeforeOwnLateStep();
    }
    RecyclerView::late_step();
    AfterOwnLateStep();
}

} // namespace Brackwen
