#pragma once
// Selectable: the base of widgets the user presses (Button, Toggle, Slider, InputField). It
// tints its target graphic by state (normal, highlighted, pressed, disabled) and is not
// interactable while it, or a CanvasGroup above it, says so.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return m_interactable; }
    void set_interactable(bool v);
    // Interactable here and in every CanvasGroup above, and active.
    bool is_interactable() const;

    Graphic* target_graphic() const { return m_target.get(); }
    void set_target_graphic(Graphic* g) { m_target = g; }
    ColorBlock const& colors() const { return m_colors; }
    void set_colors(ColorBlock c)
    {
        m_colors = c;
        apply_state();
    }
    // No tint at all (for widgets that draw their states themselves).
    void set_tint_enabled(bool v)
    {
        m_tint_enabled = v;
        apply_state();
    }

    SelectionState state() const;
    bool is_pressed() const { return m_pointer_down && m_pointer_inside; }

    void on_pointer_down(PointerEventData& e) override;
    void on_pointer_up(PointerEventData& e) override;
    void on_pointer_enter(PointerEventData& e) override;
    void on_pointer_exit(PointerEventData& e) override;
    void on_select() override;
    void on_deselect() override;

protected:
    void awake() override;
    void on_enable() override { apply_state(); }
    void on_disable() override;
    void apply_state();

private:
    bool m_interactable = true;
    bool m_tint_enabled = true;
    Handle<Graphic> m_target;
    ColorBlock m_colors;
    bool m_pointer_down = false;
    bool m_pointer_inside = false;
    bool m_selected = false;
};

} // namespace engine::ui
