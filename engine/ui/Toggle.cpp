/*
 * Switches toggles on and off and keeps their group in step. Taps and both public setters meet in
 * set(), which lets the group refuse, stores the state, updates the graphic and has the group
 * switch the others off before its own listeners run. The group writes its members' state directly
 * in notify_on(), so the refusal in set() does not apply to them.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

// [SECTION] Toggle
// [SECTION] ToggleGroup

// [SECTION] Toggle

ToggleGroup* Toggle::group() const { return m_group.get(); }

void Toggle::set_group(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.get())
        old->unregister_toggle(this);
    // The old group is left first, so it no longer counts this toggle. Joining while on switches
    // off the members already on and runs their listeners.
    m_group = group;
    if (group) {
        group->register_toggle(this);
        if (m_is_on)
            group->notify_on(this, true);
    }
}

void Toggle::on_enable()
{
    Selectable::on_enable();
    update_graphic();
}

void Toggle::on_destroy()
{
    if (ToggleGroup* g = m_group.get())
        g->unregister_toggle(this);
}

void Toggle::set(bool on, bool notify)
{
    if (m_is_on == on)
        return;
    ToggleGroup* g = m_group.get();
    // A group that must keep one on refuses to switch its last one off.
    if (!on && g && !g->allow_switch_off() && is_active_and_enabled()) {
        // If this toggle alone is on, the list holds no other and the call returns with state,
        // graphic and listeners untouched.
        bool other_on = false;
        for (Toggle* t : g->active_toggles())
            other_on = other_on || t != this;
        if (!other_on)
            return;
    }
    m_is_on = on;
    update_graphic();
    // The state is already stored here, so the others' listeners, which hear false first, see this
    // toggle on.
    if (on && g)
        g->notify_on(this, notify);
    if (notify)
        m_on_value_changed.invoke(on);
}

void Toggle::update_graphic()
{
    if (Graphic* g = m_graphic.get())
        g->set_enabled(m_is_on);
}

void Toggle::on_pointer_click(PointerEventData& e)
{
    if (e.button != PointerButton::Left || !is_interactable())
        return;
    set_is_on(!m_is_on);
}

// [SECTION] ToggleGroup

void ToggleGroup::register_toggle(Toggle* t)
{
    for (auto& h : m_toggles)
        if (h.get() == t)
            return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::unregister_toggle(Toggle* t)
{
    // Handles that have become empty are dropped along with the one asked for.
    std::erase_if(m_toggles, [&](Handle<Toggle> const& h) { return h.get() == t || !h; });
}

std::vector<Toggle*> ToggleGroup::toggles() const
{
    std::vector<Toggle*> out;
    for (auto const& h : m_toggles)
        if (Toggle* t = h.get(); t && !t->is_destroying())
            out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::active_toggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->is_on())
            out.push_back(t);
    return out;
}

bool ToggleGroup::any_toggles_on() const { return !active_toggles().empty(); }

void ToggleGroup::notify_on(Toggle* on, bool notify)
{
    // toggles() returns a separate vector, so a listener that joins or leaves the group does not
    // invalidate this iteration.
    for (Toggle* t : toggles()) {
        if (t == on || !t->is_on())
            continue;
        t->m_is_on = false;
        t->update_graphic();
        if (notify)
            t->m_on_value_changed.invoke(false);
    }
}

void ToggleGroup::set_all_toggles_off(bool notify)
{
    bool old = m_allow_switch_off;
    // Lifted for the loop, since set() would otherwise refuse to switch the last one off.
    m_allow_switch_off = true;
    for (Toggle* t : toggles())
        t->set(false, notify);
    m_allow_switch_off = old;
}

} // namespace engine::ui
