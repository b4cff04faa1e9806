#pragma once
// DragScrollView: passes the drags of a cell (among them the palette's colour cells) to the
// scroll view that holds it; DragScrollViewBanner does the same for a banner page and also tells
// its carousel when a drag begins and ends. The scroll view is looked up from the object upward
// unless the scene set one (scrollView, or draggablePanel in older scenes).

#include "app/BannerScroll.h"
#include "app/EventTriggerListener.h"

#include "engine/ui/ScrollRect.h"

class DragScrollView : public EventTriggerListener {
public:
    engine::Handle<engine::ui::ScrollRect> scrollView;
    engine::Handle<engine::ui::ScrollRect> draggablePanel;
    engine::Handle<engine::Transform> mTrans;
    engine::Handle<engine::ui::ScrollRect> mScroll;
    bool mAutoFind = false;
    bool mStarted = false;

    void on_initialize_potential_drag(engine::ui::PointerEventData& e) override;
    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    void on_enable() override;
    void start() override;
    virtual void FindScrollView();
};

class DragScrollViewBanner : public DragScrollView {
public:
    engine::Handle<BannerScroll> bannerScroll;

    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    void FindScrollView() override;
};
