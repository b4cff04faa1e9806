#pragma once
// The state of one pointer as the event system hands it to handlers. Positions are window
// pixels with the origin at the bottom left; delta is the motion since the previous frame.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine::ui {

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    Handle<GameObject> game_object;
    Vec2 screen_position;
    int depth = 0; // draw order within its canvas; larger is in front
    bool is_valid() const { return bool(game_object); }
};

class PointerEventData {
public:
    int pointer_id = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 delta;
    Vec2 press_position;
    Vec2 scroll_delta;
    float click_time = 0;
    int click_count = 0;
    bool eligible_for_click = false;
    bool dragging = false;
    bool use_drag_threshold = true;

    Handle<GameObject> pointer_enter;
    Handle<GameObject> pointer_press;
    Handle<GameObject> raw_pointer_press;
    Handle<GameObject> last_press;
    Handle<GameObject> pointer_drag;
    std::vector<Handle<GameObject>> hovered;
    RaycastResult pointer_current_raycast;
    RaycastResult pointer_press_raycast;

    bool used() const { return m_used; }
    void use() { m_used = true; }
    void reset() { m_used = false; }

    bool is_pointer_moving() const { return delta.sqr_length() > 0; }

private:
    bool m_used = false;
};

} // namespace engine::ui
