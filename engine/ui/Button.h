#pragma once
// Button: runs its click listeners when tapped while interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& on_click() { return m_on_click; }
    void on_pointer_click(PointerEventData& e) override;
    // A click from code, as if tapped.
    void press();

private:
    UiEvent<> m_on_click;
};

} // namespace engine::ui
