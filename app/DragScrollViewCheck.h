#pragma once
// The nested scroll hand-off of a vertical scroll view inside another (a grid under a header that
// scrolls away): placed on the inner list's object, it passes drags to the outer list while the
// outer list has not scrolled its header away (finger up) or while the inner list is at its top
// (finger down), measures the release velocity itself, and carries a fling over from one list
// to the other. The inner list gets its own drag events from the event system in any case.
//
// Offsets are the vertical anchored position of a list's content: 0 at the top, growing as the
// user scrolls down. DragScrollViewFeatured is the same with a looser running-fling hand-over.

#include "app/EventTriggerListener.h"

#include "engine/core/Math.h"
#include "engine/ui/ScrollRect.h"

class DragScrollViewCheck : public EventTriggerListener {
public:
    engine::Handle<engine::ui::ScrollRect> scrollView;    // the outer list
    engine::Handle<engine::ui::ScrollRect> scrollViewTop; // the inner list
    float lastTime = 0;
    engine::Vec3 lastPos;
    int lastForward = -1; // -1 none, 1 up, 0 down
    struct Velocity {
        int x = 0;
        int y = 0;
    } nowV;
    float TopHeight = 381;
    float lastDragTime = 0;
    bool missBegin = false;

    void on_initialize_potential_drag(engine::ui::PointerEventData& e) override;
    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;
    // The inner list's offset changed (its value-changed listener).
    void DisablePixelPerfect(engine::Vec2 value);
    void FindScrollView();

    static float OffsetOf(engine::ui::ScrollRect const* list);

protected:
    void start() override;
    void on_enable() override;
    // The Featured form hands a running fling over without pinning the outer list.
    virtual bool PinsOuterAtTopHeight() const { return true; }
    virtual bool InnerAtTop(float offset) const { return offset < 0; }

private:
    engine::ui::ListenerId m_listener = 0;
};

class DragScrollViewFeatured : public DragScrollViewCheck {
public:
    DragScrollViewFeatured() { TopHeight = 0; }

protected:
    bool PinsOuterAtTopHeight() const override { return false; }
    bool InnerAtTop(float offset) const override { return offset <= 0; }
};

// The direction tracking and release velocity (in fractions) of a list with no outer list.
class DragScrollViewCheckMy : public EventTriggerListener {
public:
    engine::Handle<engine::ui::ScrollRect> scrollViewMy;
    float lastTime = 0;
    engine::Vec3 lastPos;
    int lastForward = -1;
    engine::Vec2 nowV;
    float lastDragTime = 0;

    void on_initialize_potential_drag(engine::ui::PointerEventData& e) override;
    void on_begin_drag(engine::ui::PointerEventData&) override {}
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    void start() override;
};
