#pragma once
// PageScroll: a horizontal scroll view that snaps to whole pages and shows the caption (text
// 1900 + page) and the indicator toggle of the current page. It glides toward the target page
// whenever it is not dragged.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <vector>

class PageScroll : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IEndDragHandler {
public:
    engine::Handle<engine::ui::ScrollRect> rect;
    std::vector<float> page;
    float smooting = 4;
    std::vector<engine::Handle<engine::ui::Toggle>> szToggle;
    engine::Handle<engine::ui::Text> descTxt;
    float targethorizontal = 0;
    bool isDrag = false;
    float xOffset = 0;

    // Page `idx` becomes the target: at once for type 0, gliding otherwise.
    void ScrollToIdx(int idx, int type);
    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    void awake() override;
    void update() override;

private:
    // A drag distance (content units) beyond which a release turns the page.
    static constexpr float kTurn = 62;
};
