#pragma once
// Slider: a value between min and max shown by a fill rectangle and a handle, both anchored
// along the slider's fill area (the fill's parent). Pressing or dragging sets the value from the
// pointer; set_value() from code also runs on_value_changed.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float min_value() const { return m_min; }
    float max_value() const { return m_max; }
    void set_range(float min, float max);
    bool whole_numbers() const { return m_whole; }
    void set_whole_numbers(bool w)
    {
        m_whole = w;
        set(m_value, false);
    }
    Direction direction() const { return m_direction; }
    void set_direction(Direction d)
    {
        m_direction = d;
        update_visuals();
    }

    float value() const { return m_value; }
    void set_value(float v) { set(v, true); }
    void set_value_without_notify(float v) { set(v, false); }
    float normalized_value() const;
    void set_normalized_value(float v);
    UiEvent<float>& on_value_changed() { return m_on_value_changed; }

    RectTransform* fill_rect() const { return m_fill.get(); }
    void set_fill_rect(RectTransform* r)
    {
        m_fill = r;
        update_visuals();
    }
    RectTransform* handle_rect() const { return m_handle.get(); }
    void set_handle_rect(RectTransform* r)
    {
        m_handle = r;
        update_visuals();
    }

    void on_pointer_down(PointerEventData& e) override;
    void on_initialize_potential_drag(PointerEventData& e) override { e.use_drag_threshold = false; }
    void on_drag(PointerEventData& e) override;

protected:
    void on_enable() override;

private:
    void set(float v, bool notify);
    void update_visuals();
    void update_drag(Vec2 screen);
    float clamp_value(float v) const;

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_whole = false;
    Direction m_direction = Direction::LeftToRight;
    Handle<RectTransform> m_fill;
    Handle<RectTransform> m_handle;
    UiEvent<float> m_on_value_changed;
};

} // namespace engine::ui
