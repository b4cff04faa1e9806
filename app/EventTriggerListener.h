#pragma once
// EventTriggerListener: how screens bind taps and drags on a canvas element. Get(element) gives
// the element's listener (added on first use); each field holds one callback, and assigning
// replaces the previous one. An event whose field is empty goes to the base trigger. A tap on
// a press that became a drag is ignored.

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

#include <functional>

class EventTriggerListener : public engine::ui::EventTrigger {
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;
    using DataDelegate = std::function<void(engine::GameObject*, engine::ui::PointerEventData&)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    DataDelegate onBeginDrag;
    DataDelegate onDrag;
    DataDelegate onEndDrag;

    // The listener of `go`, added when it has none; null for a null object.
    static EventTriggerListener* Get(engine::GameObject* go);
    static EventTriggerListener* Get(engine::Component* c) { return Get(c ? c->game_object() : nullptr); }

    void on_pointer_click(engine::ui::PointerEventData& e) override;
    void on_pointer_down(engine::ui::PointerEventData& e) override;
    void on_pointer_enter(engine::ui::PointerEventData& e) override;
    void on_pointer_exit(engine::ui::PointerEventData& e) override;
    void on_pointer_up(engine::ui::PointerEventData& e) override;
    void on_select() override;
    void on_update_selected() override;
    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;
};
