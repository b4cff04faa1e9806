#pragma once
// BannerScroll: a looping banner carousel over the horizontal scroll view on its object. The
// page stops come from the scene, the last repeating the first banner. It snaps to a stop when
// a drag ends, and from the first drag on it advances by itself every autoTime seconds after
// each glide.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

class BannerScroll : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    engine::Handle<engine::ui::ScrollRect> rect;
    std::vector<float> page;
    float targethorizontal = 0;
    float xOffset = 0;
    int nIndex = 0;
    float autoTime = 10;
    engine::Handle<engine::GameObject> render;

    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;
    // The automatic advance to the next stop.
    void AutoMove();

protected:
    void start() override;

private:
    void GlideTo(int index);
    // A drag distance (content units) beyond which a release moves to the neighbour stop.
    static constexpr float kTurn = 100;
};
