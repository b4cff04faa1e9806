#pragma once
// EventTrigger: receives every kind of pointer, drag and selection event for its object and runs
// the entries configured for each kind (normally none). Because it handles everything, an object
// with a trigger keeps drags from the scroll view behind it; components that want to pass drags
// on derive from it and override the handlers.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    Select,
    Deselect,
    UpdateSelected,
    Count
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
public:
    // The entries of one kind; selection kinds are invoked with null event data.
    UiEvent<PointerEventData*>& entry(EventTriggerType type) { return m_entries[size_t(type)]; }

    void on_pointer_enter(PointerEventData& e) override { run(EventTriggerType::PointerEnter, &e); }
    void on_pointer_exit(PointerEventData& e) override { run(EventTriggerType::PointerExit, &e); }
    void on_pointer_down(PointerEventData& e) override { run(EventTriggerType::PointerDown, &e); }
    void on_pointer_up(PointerEventData& e) override { run(EventTriggerType::PointerUp, &e); }
    void on_pointer_click(PointerEventData& e) override { run(EventTriggerType::PointerClick, &e); }
    void on_initialize_potential_drag(PointerEventData& e) override
    {
        run(EventTriggerType::InitializePotentialDrag, &e);
    }
    void on_begin_drag(PointerEventData& e) override { run(EventTriggerType::BeginDrag, &e); }
    void on_drag(PointerEventData& e) override { run(EventTriggerType::Drag, &e); }
    void on_end_drag(PointerEventData& e) override { run(EventTriggerType::EndDrag, &e); }
    void on_drop(PointerEventData& e) override { run(EventTriggerType::Drop, &e); }
    void on_scroll(PointerEventData& e) override { run(EventTriggerType::Scroll, &e); }
    void on_select() override { run(EventTriggerType::Select, nullptr); }
    void on_deselect() override { run(EventTriggerType::Deselect, nullptr); }
    void on_update_selected() override { run(EventTriggerType::UpdateSelected, nullptr); }

protected:
    void run(EventTriggerType type, PointerEventData* e) { m_entries[size_t(type)].invoke(e); }

private:
    UiEvent<PointerEventData*> m_entries[size_t(EventTriggerType::Count)];
};

} // namespace engine::ui
