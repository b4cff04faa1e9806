/*
 * Relays pointer drag events from a cell to the scroll view in scrollView, and does nothing when
 * that handle is empty. FindScrollView() fills the handle from the object's parents unless one is
 * already set, and runs from start() and again on later enables. The banner class extends the
 * lookup and replaces the begin and end handlers to reach its carousel as well, while the other
 * two events use the inherited ones.
 */
#include "app/DragScrollView.h"

#include "app/seams/PaintingState.h"
#include "engine/core/Seam.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::ui::PointerEventData;
using engine::ui::ScrollRect;

namespace {
constexpr char const* kPaletteList = "UISelect_ScrollView";
}

void DragScrollView::on_enable()
{
    mTrans = &transform();
    // Moves the older field over once, and only when scrollView is empty, before any lookup could
    // fill it.
    if (!scrollView && draggablePanel) {
        scrollView = draggablePanel;
        draggablePanel.reset();
    }
    // Skipped until start() has run, which does the first lookup itself.
    if (mStarted && (mAutoFind || !mScroll))
        FindScrollView();
}

void DragScrollView::start()
{
    mStarted = true;
    FindScrollView();
}

void DragScrollView::FindScrollView()
{
    ScrollRect* found = game_object()->get_component_in_parent<ScrollRect>();
    if (!scrollView) {
        scrollView = found;
        mAutoFind = true;
    } else if (scrollView.get() == found) {
        mAutoFind = true;
    }
    mScroll = scrollView;
}

void DragScrollView::on_initialize_potential_drag(PointerEventData& e)
{
    if (auto* s = scrollView.get())
        s->on_initialize_potential_drag(e);
}

void DragScrollView::on_begin_drag(PointerEventData& e)
{
    if (auto* s = scrollView.get())
        s->on_begin_drag(e);
}

void DragScrollView::on_drag(PointerEventData& e)
{
    if (auto* s = scrollView.get())
        s->on_drag(e);
}

void DragScrollView::on_end_drag(PointerEventData& e)
{
    ScrollRect* s = scrollView.get();
    if (!s)
        return;
    s->on_end_drag(e);
    // A drag of the palette arms the painting engine's block-choice tip timer.
    if (s->game_object()->name() != kPaletteList)
        return;
    auto* painting = engine::seam<PaintingState>();
    // Zero means not running; a timer already set keeps its earlier start time.
    if (float* timer = painting ? painting->nBlockChsTime() : nullptr; timer && *timer == 0)
        *timer = engine::Time::time();
}

void DragScrollViewBanner::FindScrollView()
{
    DragScrollView::FindScrollView();
    bannerScroll = game_object()->get_component_in_parent<BannerScroll>();
}

void DragScrollViewBanner::on_begin_drag(PointerEventData& e)
{
    if (auto* s = scrollView.get())
        s->on_begin_drag(e);
    if (auto* b = bannerScroll.get())
        b->on_begin_drag(e);
}

// Replaces the base handler without calling it, so the palette timer is not touched here.
void DragScrollViewBanner::on_end_drag(PointerEventData& e)
{
    if (auto* s = scrollView.get())
        s->on_end_drag(e);
    if (auto* b = bannerScroll.get())
        b->on_end_drag(e);
}
