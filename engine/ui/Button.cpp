/*
 * Sends left clicks and presses from code through one interactable check before the click
 * listeners run.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::on_pointer_click(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    press();
}

void Button::press()
{
    if (!is_interactable())
        return;
    m_on_click.invoke();
}

} // namespace engine::ui
