/*
 * Turns pointer, selection and enable events into a tint on the target graphic. The event handlers
 * record what happened in three flags and then call apply_state(), which asks state() for the
 * answer afresh. As the resulting state is not stored, the flags may change in whatever order the
 * events arrive.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Selectable::awake()
{
    if (!m_target)
        m_target = game_object()->get_component<Graphic>();
}

void Selectable::on_disable()
{
    // Without this reset, a widget disabled in mid-press would come back looking pressed.
    // m_selected is left as it is.
    m_pointer_down = m_pointer_inside = false;
    apply_state();
}

void Selectable::set_interactable(bool v)
{
    if (m_interactable == v)
        return;
    m_interactable = v;
    if (!v) {
        // The selection is dropped only if it is this object, so disabling one widget leaves
        // another's selection alone.
        if (auto* es = EventSystem::current(); es && es->selected() == game_object())
            es->set_selected(nullptr);
    }
    apply_state();
}

bool Selectable::is_interactable() const
{
    return m_interactable && is_active_and_enabled() && CanvasGroup::interaction_allowed(game_object());
}

SelectionState Selectable::state() const
{
    // The order of the tests is the priority: a selected widget under the pointer reports
    // Highlighted, not Selected.
    if (!is_interactable())
        return SelectionState::Disabled;
    if (is_pressed())
        return SelectionState::Pressed;
    if (m_pointer_inside)
        return SelectionState::Highlighted;
    if (m_selected)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::apply_state()
{
    Graphic* g = m_target.get();
    if (!g)
        return;
    if (!m_tint_enabled) {
        // White replaces whatever tint an earlier state left behind.
        g->set_tint(Color::white());
        return;
    }
    switch (state()) {
    case SelectionState::Normal:
        g->set_tint(m_colors.normal);
        break;
    case SelectionState::Highlighted:
        g->set_tint(m_colors.highlighted);
        break;
    case SelectionState::Pressed:
        g->set_tint(m_colors.pressed);
        break;
    case SelectionState::Selected:
        g->set_tint(m_colors.selected);
        break;
    case SelectionState::Disabled:
        g->set_tint(m_colors.disabled);
        break;
    }
}

void Selectable::on_pointer_down(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    if (is_interactable()) {
        if (auto* es = EventSystem::current())
            es->set_selected(game_object());
    }
    m_pointer_down = true;
    // A press counts as inside even when no enter event came first; is_pressed() needs both flags.
    m_pointer_inside = true;
    apply_state();
}

void Selectable::on_pointer_up(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    m_pointer_down = false;
    apply_state();
}

void Selectable::on_pointer_enter(PointerEventData&)
{
    m_pointer_inside = true;
    apply_state();
}

void Selectable::on_pointer_exit(PointerEventData&)
{
    m_pointer_inside = false;
    apply_state();
}

void Selectable::on_select()
{
    m_selected = true;
    apply_state();
}

void Selectable::on_deselect()
{
    m_selected = false;
    apply_state();
}

} // namespace engine::ui
