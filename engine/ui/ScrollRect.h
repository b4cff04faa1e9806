#pragma once
// ScrollRect: a scroll view. The content rectangle moves under the viewport (the object itself
// unless set) when dragged, keeps moving with inertia after release, and springs back when
// pulled past its edges (elastic) or stops at them (clamped). The normalised position is 0..1
// per axis: horizontal 0 at the left, vertical 1 at the top. Velocity is in canvas units per
// second of the content's anchored position (vertical positive while the content moves up, that
// is toward the end of a top-down list). The drag handlers are public so that components which
// forward drags (nested lists) can call them.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

struct Bounds2 {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool operator==(Bounds2 const&) const = default;
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* content() const { return m_content.get(); }
    void set_content(RectTransform* c) { m_content = c; }
    RectTransform* viewport() const;
    void set_viewport(RectTransform* v) { m_viewport = v; }

    bool horizontal() const { return m_horizontal; }
    void set_horizontal(bool h) { m_horizontal = h; }
    bool vertical() const { return m_vertical; }
    void set_vertical(bool v) { m_vertical = v; }
    MovementType movement_type() const { return m_movement; }
    void set_movement_type(MovementType m) { m_movement = m; }
    float elasticity() const { return m_elasticity; }
    void set_elasticity(float e) { m_elasticity = e; }
    bool inertia() const { return m_inertia; }
    void set_inertia(bool i) { m_inertia = i; }
    float deceleration_rate() const { return m_deceleration; }
    void set_deceleration_rate(float r) { m_deceleration = r; }
    float scroll_sensitivity() const { return m_scroll_sensitivity; }
    void set_scroll_sensitivity(float s) { m_scroll_sensitivity = s; }

    Vec2 velocity() const { return m_velocity; }
    void set_velocity(Vec2 v) { m_velocity = v; }
    void stop_movement() { m_velocity = {}; }
    bool dragging() const { return m_dragging; }

    Vec2 normalized_position();
    void set_normalized_position(Vec2 p);
    float horizontal_normalized_position() { return normalized_position().x; }
    float vertical_normalized_position() { return normalized_position().y; }
    void set_horizontal_normalized_position(float v) { set_normalized(v, 0); }
    void set_vertical_normalized_position(float v) { set_normalized(v, 1); }

    // The content's anchored position and size, as lists read them.
    Vec2 content_position() const;
    void set_content_position(Vec2 p);
    Vec2 content_size() const;
    Vec2 viewport_size() const;

    UiEvent<Vec2>& on_value_changed() { return m_on_value_changed; }

    void on_initialize_potential_drag(PointerEventData& e) override;
    void on_begin_drag(PointerEventData& e) override;
    void on_drag(PointerEventData& e) override;
    void on_end_drag(PointerEventData& e) override;
    void on_scroll(PointerEventData& e) override;

    // Runs the movement of one frame now (the engine calls it in late update).
    void step(float dt);

protected:
    void late_update() override;
    void on_disable() override;

private:
    void update_bounds();
    Vec2 calculate_offset(Vec2 delta) const;
    void set_content_anchored_position(Vec2 p);
    void set_normalized(float value, int axis);
    void update_prev_data();

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_deceleration = 0.135f;
    float m_scroll_sensitivity = 1;

    Vec2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vec2 m_pointer_start;
    Vec2 m_content_start;
    Bounds2 m_view_bounds;
    Bounds2 m_content_bounds;
    Bounds2 m_prev_view_bounds;
    Bounds2 m_prev_content_bounds;
    Vec2 m_prev_position;
    bool m_has_prev = false;
    UiEvent<Vec2> m_on_value_changed;
};

} // namespace engine::ui
