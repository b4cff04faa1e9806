/*
 * Routes each pointer, selection and drag event either to the callback stored for it or, when that
 * is empty, to the base trigger. The two are exclusive, so a set callback keeps the event from the
 * base handler. Get supplies the listener that the callbacks are assigned to. Drag callbacks also
 * receive the event data, while the others get just the object.
 */
#include "app/EventTriggerListener.h"

using engine::GameObject;
using engine::ui::PointerEventData;

EventTriggerListener* EventTriggerListener::Get(GameObject* go)
{
    if (!go)
        return nullptr;
    // Reusing the listener already there keeps callbacks bound earlier, and repeated calls add no
    // second one.
    if (auto* existing = go->get_component<EventTriggerListener>())
        return existing;
    return go->add_component<EventTriggerListener>();
}

void EventTriggerListener::on_pointer_click(PointerEventData& e)
{
    // Tested before the callback, so a click that ends a drag reaches neither onClick nor the base
    // trigger.
    if (e.dragging)
        return;
    if (onClick)
        onClick(game_object());
    else
        EventTrigger::on_pointer_click(e);
}

void EventTriggerListener::on_pointer_down(PointerEventData& e)
{
    if (onDown)
        onDown(game_object());
    else
        EventTrigger::on_pointer_down(e);
}

void EventTriggerListener::on_pointer_enter(PointerEventData& e)
{
    if (onEnter)
        onEnter(game_object());
    else
        EventTrigger::on_pointer_enter(e);
}

void EventTriggerListener::on_pointer_exit(PointerEventData& e)
{
    if (onExit)
        onExit(game_object());
    else
        EventTrigger::on_pointer_exit(e);
}

void EventTriggerListener::on_pointer_up(PointerEventData& e)
{
    if (onUp)
        onUp(game_object());
    else
        EventTrigger::on_pointer_up(e);
}

void EventTriggerListener::on_select()
{
    if (onSelect)
        onSelect(game_object());
    else
        EventTrigger::on_select();
}

void EventTriggerListener::on_update_selected()
{
    if (onUpdateSelect)
        onUpdateSelect(game_object());
    else
        EventTrigger::on_update_selected();
}

void EventTriggerListener::on_begin_drag(PointerEventData& e)
{
    if (onBeginDrag)
        onBeginDrag(game_object(), e);
    else
        EventTrigger::on_begin_drag(e);
}

void EventTriggerListener::on_drag(PointerEventData& e)
{
    if (onDrag)
        onDrag(game_object(), e);
    else
        EventTrigger::on_drag(e);
}

void EventTriggerListener::on_end_drag(PointerEventData& e)
{
    if (onEndDrag)
        onEndDrag(game_object(), e);
    else
        EventTrigger::on_end_drag(e);
}
