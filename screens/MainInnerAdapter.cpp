/*
 * Decides for each vertical drag and each late step whether the inner list or the home outer list
 * moves. Drags are settled in VerticalDrag through the base class's HandOver, TakeBack and
 * OwnDrag; flings are settled in late_step by moving velocity from one list to the other.
 */
#include "screens/MainInnerAdapter.h"

#include "screens/MainListAdapter.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainInnerAdapter::SetParentOSA(MainListAdapter* adapter) { _mainAdapter = adapter; }

RecyclerView* MainInnerAdapter::OuterList() const { return _mainAdapter.get(); }

void MainInnerAdapter::BeforeOuterDrag(RecyclerView& outer) { static_cast<MainListAdapter&>(outer).mustDrag = true; }

void MainInnerAdapter::VerticalDrag(PointerEventData& e, RecyclerView& list)
{
    auto& outer = static_cast<MainListAdapter&>(list);
    if (e.delta.y > 0) {
        if (outer.NowNormalPosition > 0) {
            HandOver(e, outer);
            return;
        }
        // The outer list's drag must end before this list goes on, or both would follow the
        // finger.
        TakeBack(e, outer);
        OwnDrag(e);
        return;
    }
    if (content_inset_from_viewport_start() <= kNotAtStart) {
        OwnDrag(e);
        return;
    }
    HandOver(e, outer);
}

void MainInnerAdapter::late_step()
{
    if (MainListAdapter* outer = _mainAdapter.get()) {
        Vec2 v = velocity();
        if (v.y < -kStill && content_inset_from_viewport_start() > kAtStart) {
            outer->SetVelocity({v.x, v.y, 0});
            // The giving list is stopped once its velocity is passed on, so the two do not fling
            // together.
            stop_movement();
        }
        if (outer->velocity().y > kStill && outer->nowFreeze) {
            set_velocity({outer->lockVelocity.x, outer->lockVelocity.y});
            outer->stop_movement();
            // Leaving here skips the list's own step and both page hooks for this frame; the new
            // velocity takes effect from the next one.
            return;
        }
        BeforeOwnLateStep();
    }
    RecyclerView::late_step();
    AfterOwnLateStep();
}

} // namespace Brackwen
