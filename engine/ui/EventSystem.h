#pragma once
// EventSystem: turns the frame's pointer snapshots (Engine::input() and previous_input()) into
// canvas events, in the input phase of each frame.
//
// Rules, as the engine's usual pointer module has them:
// - A pointer hits the front-most graphic under it that is a raycast target, on an active
//   object, not masked away and not under a CanvasGroup that lets touches through.
// - Each event goes to the nearest object up the hierarchy that handles that kind of event;
//   a press that nobody handles falls back to the nearest click handler.
// - A drag starts when the pointer has moved the drag threshold (10 px at the 1080x1920
//   reference, scaled with the window) from where it was pressed. When the drag target differs
//   from the press target, the press target gets its pointer-up at once. A press that became a
//   drag never produces a click.
// - The wheel scrolls the nearest scroll handler under it.
// It is a component on an object named "EventSystem", made on demand by the first canvas.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <string>
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

enum class KeyCode { Backspace, Delete, Return, Left, Right, Home, End, Escape };

class EventSystem : public Component {
public:
    // The event system of the running engine, or null.
    static EventSystem* current();
    // The current one, made when missing.
    static EventSystem* ensure();

    GameObject* selected() const { return m_selected.get(); }
    void set_selected(GameObject* object);

    // Pixels a pointer must move before a drag begins.
    float drag_threshold() const;
    void set_base_drag_threshold(float pixels) { m_base_threshold = pixels; }

    // The front-most hit at a screen point, and all hits front to back.
    RaycastResult raycast(Vec2 screen) const;
    std::vector<RaycastResult> raycast_all(Vec2 screen) const;
    bool is_pointer_over_ui(Vec2 screen) const { return raycast(screen).is_valid(); }
    // Whether the pointer's current press began on an object that handles it (a press, click
    // or drag handler). Stays true through the frame the pointer lifts, so that whoever reads
    // touches after the input phase can leave such a touch to the interface.
    bool is_pointer_over_ui(int pointer_id) const;
    PointerEventData* pointer(int id);

    // The root canvases in drawing order (back to front).
    static std::vector<Canvas*> root_canvases();
    // The graphics of a canvas in drawing order, active and enabled only.
    static void collect_graphics(GameObject* root, std::vector<Graphic*>& out);

    // Text typed on the host keyboard, for the selected input field; consumed each frame.
    void push_text(std::string utf8) { m_typed += utf8; }
    void push_key(KeyCode key) { m_keys.push_back(key); }
    std::string const& typed_text() const { return m_typed; }
    std::vector<KeyCode> const& typed_keys() const { return m_keys; }

    // Runs one frame of event processing (the input hook calls it).
    void process();

protected:
    void awake() override;
    void on_destroy() override;

private:
    void process_pointer(Pointer const* now, Pointer const* before, int id);
    void press(PointerEventData& e, GameObject* over);
    void release(PointerEventData& e, GameObject* over);
    void move(PointerEventData& e, GameObject* over);
    void drag(PointerEventData& e);
    void enter_exit(PointerEventData& e, GameObject* new_enter);
    void process_wheel();

    std::map<int, PointerEventData> m_pointers;
    std::map<int, bool> m_pressed_on_handler;
    Handle<GameObject> m_selected;
    HookId m_hook = 0;
    float m_base_threshold = 10;
    std::string m_typed;
    std::vector<KeyCode> m_keys;
};

} // namespace engine::ui
