#pragma once
// Toggle: an on/off switch whose `graphic` (a check mark) shows while on. Value changes from a
// tap and from set_is_on() both run on_value_changed; set_is_on_without_notify() does not.
// ToggleGroup: at most one of its toggles on; with allow_switch_off false, one stays on.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool is_on() const { return m_is_on; }
    void set_is_on(bool on) { set(on, true); }
    void set_is_on_without_notify(bool on) { set(on, false); }
    UiEvent<bool>& on_value_changed() { return m_on_value_changed; }

    Graphic* graphic() const { return m_graphic.get(); }
    void set_graphic(Graphic* g)
    {
        m_graphic = g;
        update_graphic();
    }
    ToggleGroup* group() const;
    void set_group(ToggleGroup* group);

    void on_pointer_click(PointerEventData& e) override;

protected:
    void on_enable() override;
    void on_destroy() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void update_graphic();

    bool m_is_on = false;
    Handle<Graphic> m_graphic;
    Handle<ToggleGroup> m_group;
    UiEvent<bool> m_on_value_changed;
};

class ToggleGroup : public Component {
public:
    bool allow_switch_off() const { return m_allow_switch_off; }
    void set_allow_switch_off(bool v) { m_allow_switch_off = v; }

    bool any_toggles_on() const;
    std::vector<Toggle*> active_toggles() const;
    std::vector<Toggle*> toggles() const;
    void set_all_toggles_off(bool notify = true);

private:
    friend class Toggle;
    void register_toggle(Toggle* t);
    void unregister_toggle(Toggle* t);
    void notify_on(Toggle* t, bool notify);

    std::vector<Handle<Toggle>> m_toggles;
    bool m_allow_switch_off = false;
};

} // namespace engine::ui
