/*
 * Turns two pointer snapshots, this frame's and the last one's, into handler calls once per input
 * phase. process() pairs the snapshots by pointer id and sends each id through a raycast, then
 * press or release, then hover and drag; the wheel and the selected object follow. What must
 * outlast a frame, such as the press target, drag target, click count and hovered chain, lives in
 * that id's entry in m_pointers until the id leaves the snapshot. Handlers may destroy objects, so
 * targets are kept as handles and read again after callbacks.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>

namespace engine::ui {

// [SECTION] Instance
// [SECTION] Canvases and raycasts
// [SECTION] Pointer processing

namespace {
Handle<EventSystem> s_current;
constexpr float kDoubleClickTime = 0.3f;
} // namespace

// [SECTION] Instance

EventSystem* EventSystem::current() { return s_current.is_valid() ? s_current.get() : nullptr; }

EventSystem* EventSystem::ensure()
{
    if (auto* es = current())
        return es;
    GameObject* go = GameObject::create("EventSystem");
    auto* es = go->add_component<EventSystem>();
    go->add_component<UiRenderer>();
    return es;
}

void EventSystem::awake()
{
    // The system that awakes last becomes the current one, replacing any earlier holder.
    s_current = this;
    Handle<EventSystem> self(this);
    // The hook captures a handle instead of this, so a call that comes after the component is gone
    // finds null and does nothing.
    m_hook = Engine::instance().add_phase_hook(Phase::Input, [self] {
        if (auto* es = self.get(); es && es->is_active_and_enabled())
            es->process();
    });
}

void EventSystem::on_destroy()
{
    Engine::instance().remove_phase_hook(m_hook);
    // Another system may have awoken since and taken the slot; it must stay current when this one
    // goes.
    if (s_current.get() == this)
        s_current.reset();
}

void EventSystem::set_selected(GameObject* object)
{
    GameObject* old = m_selected.get();
    if (old == object)
        return;
    // Stored before either callback runs, so selected() already returns the new object inside
    // on_deselect, and a nested call with that same object stops at the check above.
    m_selected = object;
    if (old)
        events::execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.on_deselect(); });
    if (object)
        events::execute<ISelectHandler>(object, [](ISelectHandler& h) { h.on_select(); });
}

float EventSystem::drag_threshold() const
{
    auto& e = Engine::instance();
    // The smaller ratio wins: a 540x1920 window gives min(0.5, 1.0) = 0.5, so a base of 10 becomes
    // 5 pixels. A zero-sized screen falls back to scale 1.
    float scale = std::min(e.screen_width() / 1080.0f, e.screen_height() / 1920.0f);
    return m_base_threshold * (scale > 0 ? scale : 1.0f);
}

PointerEventData* EventSystem::pointer(int id)
{
    // The returned pointer leads into the map and stays good only until process_pointer() erases
    // the entry, which happens when the id is missing from the current snapshot.
    auto it = m_pointers.find(id);
    return it == m_pointers.end() ? nullptr : &it->second;
}

// [SECTION] Canvases and raycasts

namespace {

void find_canvases(GameObject* object, std::vector<Canvas*>& out)
{
    if (!object->active_in_hierarchy())
        return;
    // The search stops at an enabled canvas, so canvases nested below it are not listed. A
    // disabled canvas does not stop it, and its children are still searched.
    if (auto* c = object->get_component<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;
    }
    for (auto const& child : object->children())
        find_canvases(child.get(), out);
}

} // namespace

std::vector<Canvas*> EventSystem::root_canvases()
{
    // The walk is kept while the scene keeps its shape; the order is taken anew each time.
    static std::vector<Canvas*> s_found;
    static uint64_t s_version = 0;
    static Engine const* s_engine = nullptr;
    // The engine's address is part of the key, so pointers found under one engine are not reused
    // for another whose version number happens to match.
    if (s_version != GameObject::structure_version() || s_engine != &Engine::instance()) {
        s_found.clear();
        for (auto const& root : Engine::instance().roots())
            find_canvases(root.get(), s_found);
        s_version = GameObject::structure_version();
        s_engine = &Engine::instance();
    }
    std::vector<Canvas*> out = s_found;
    // Sorting works on a copy, which leaves the cached walk in hierarchy order. Being stable, it
    // keeps that order for ties: canvases A, B, C with orders 0, 5, 0 come out as A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sorting_order() < b->sorting_order(); });
    return out;
}

void EventSystem::collect_graphics(GameObject* root, std::vector<Graphic*>& out)
{
    if (!root->active_in_hierarchy())
        return;
    // A parent's graphics are added before those of its children, and siblings in child order, so
    // a later index means drawn further in front.
    for (auto const& c : root->components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->is_destroying())
            out.push_back(g);
    }
    for (auto const& child : root->children())
        collect_graphics(child.get(), out);
}

std::vector<RaycastResult> EventSystem::raycast_all(Vec2 screen) const
{
    std::vector<RaycastResult> hits;
    auto canvases = root_canvases();
    std::vector<Graphic*> graphics;
    // Both lists run back to front, so both are walked in reverse to get the front-most hit first.
    // The inner loop tests before it decrements: with three graphics it visits 2, 1, 0, and with
    // none it does not run.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        graphics.clear();
        collect_graphics((*it)->game_object(), graphics);
        for (size_t i = graphics.size(); i-- > 0;) {
            Graphic* g = graphics[i];
            if (!g->raycast_target() || !g->raycast(screen))
                continue;
            if (!CanvasGroup::raycasts_allowed(g->game_object()))
                continue;
            // The index counts within this canvas only; hits from different canvases can carry the
            // same number.
            hits.push_back({g->game_object(), screen, int(i)});
        }
    }
    return hits;
}

RaycastResult EventSystem::raycast(Vec2 screen) const
{
    auto hits = raycast_all(screen);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::is_pointer_over_ui(int pointer_id) const
{
    auto it = m_pressed_on_handler.find(pointer_id);
    return it != m_pressed_on_handler.end() && it->second;
}

// [SECTION] Pointer processing

void EventSystem::process()
{
    for (Canvas* c : root_canvases())
        c->update_root();

    auto const& now = Engine::instance().input();
    auto const& before = Engine::instance().previous_input();
    std::vector<int> ids;
    for (auto const& p : now.pointers)
        ids.push_back(p.id);
    // A lifted pointer may be found only in the previous snapshot, yet it needs one more pass for
    // its release. With 1 now and 1, 2 before, the ids are 1, 2, and id 2 is processed with a null
    // current state.
    for (auto const& p : before.pointers) {
        if (std::find(ids.begin(), ids.end(), p.id) == ids.end())
            ids.push_back(p.id);
    }
    // Entries go only when an id is in neither snapshot, which keeps the answer of
    // is_pointer_over_ui() alive through the frame of the lift.
    std::erase_if(m_pressed_on_handler,
                  [&](auto const& entry) { return std::find(ids.begin(), ids.end(), entry.first) == ids.end(); });
    for (int id : ids) {
        Pointer const* n = nullptr;
        Pointer const* b = nullptr;
        for (auto const& p : now.pointers)
            if (p.id == id)
                n = &p;
        for (auto const& p : before.pointers)
            if (p.id == id)
                b = &p;
        process_pointer(n, b, id);
    }
    process_wheel();

    if (GameObject* sel = m_selected.get()) {
        events::execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.on_update_selected(); });
    } else if (m_selected.id().slot != 0) {
        // The handle still names a slot but its object is gone, so the selection is emptied
        // without an on_deselect call.
        m_selected.reset();
    }
    // Cleared after on_update_selected has run, so that callback can still read this frame's text
    // and keys.
    m_typed.clear();
    m_keys.clear();
}

void EventSystem::process_pointer(Pointer const* now, Pointer const* before, int id)
{
    bool was_down = before && before->down;
    bool is_down = now && now->down;
    auto [it, fresh] = m_pointers.try_emplace(id);
    PointerEventData& e = it->second;
    e.pointer_id = id;
    e.reset();
    Vec2 pos = now ? now->position : (before ? before->position : e.position);
    // A new entry has no earlier position to measure from, so its first delta is zero. Later ones
    // are differences: x going from 100 to 130 gives 30.
    e.delta = fresh ? Vec2{} : pos - e.position;
    e.position = pos;
    e.scroll_delta = {};

    RaycastResult hit = raycast(pos);
    e.pointer_current_raycast = hit;
    GameObject* over = hit.game_object.get();

    if (is_down && !was_down) {
        press(e, over);
        // Recorded after press() has chosen its targets. A drag handler alone is enough to count
        // as handled.
        m_pressed_on_handler[id] = e.pointer_press.get() || e.pointer_drag.get();
    } else if (!is_down && was_down) {
        release(e, over);
    }
    if (now) {
        move(e, over);
        if (is_down)
            drag(e);
    } else {
        // The pointer no longer exists, so everything it hovered gets an exit. The erase then ends
        // the life of e, which must not be used after it.
        enter_exit(e, nullptr);
        m_pointers.erase(id);
    }
}

void EventSystem::press(PointerEventData& e, GameObject* over)
{
    e.eligible_for_click = true;
    e.delta = {};
    e.dragging = false;
    e.use_drag_threshold = true;
    e.press_position = e.position;
    e.pointer_press_raycast = e.pointer_current_raycast;

    // Pressing elsewhere than the selection clears it.
    if (events::event_handler<ISelectHandler>(over) != m_selected.get())
        set_selected(nullptr);

    // Hover is brought up to date first, so an object sees its enter before its pointer-down.
    if (e.pointer_enter.get() != over)
        enter_exit(e, over);

    GameObject* pressed =
        events::execute_hierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.on_pointer_down(e); });
    if (!pressed)
        pressed = events::event_handler<IPointerClickHandler>(over);

    float now = Time::unscaled_time();
    // Compares with the previous press before last_press and click_time are overwritten below.
    // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2, 1, as the last gap is 0.4. An
    // id that left the snapshot in between starts again at 1.
    if (pressed && pressed == e.last_press.get() && now - e.click_time < kDoubleClickTime)
        ++e.click_count;
    else
        e.click_count = 1;
    e.click_time = now;

    e.pointer_press = pressed;
    e.raw_pointer_press = over;
    e.last_press = pressed;

    // The drag target is looked up separately from the press target and may be an ancestor of it,
    // such as a scroll view behind a button. The callback below runs after use_drag_threshold was
    // set to true, so a handler can clear it to skip the threshold.
    e.pointer_drag = events::event_handler<IDragHandler>(over);
    if (GameObject* d = e.pointer_drag.get()) {
        events::execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.on_initialize_potential_drag(e); });
    }
}

void EventSystem::release(PointerEventData& e, GameObject* over)
{
    // Pointer-up goes to the object that was pressed, wherever the pointer is now.
    if (GameObject* p = e.pointer_press.get())
        events::execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.on_pointer_up(e); });

    GameObject* click_target = events::event_handler<IPointerClickHandler>(over);
    GameObject* pressed = e.pointer_press.get();
    // A click needs the release to resolve to the pressed object. Once a drag has begun,
    // eligible_for_click is false, so the drop branch is tried instead.
    if (pressed && pressed == click_target && e.eligible_for_click) {
        events::execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.on_pointer_click(e); });
    } else if (e.pointer_drag.get() && e.dragging) {
        events::execute_hierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.on_drop(e); });
    }
    e.eligible_for_click = false;
    e.pointer_press.reset();
    e.raw_pointer_press.reset();

    // Comes after the drop, so a drop target acts before the dragged object ends its drag. The
    // dragging flag and pointer_drag are still set while on_end_drag runs.
    if (GameObject* d = e.pointer_drag.get(); d && e.dragging)
        events::execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.on_end_drag(e); });
    e.dragging = false;
    e.pointer_drag.reset();

    // Touch-style pointers leave the element when lifted; a hovering mouse stays over it.
    if (over != e.pointer_enter.get())
        enter_exit(e, over);
}

void EventSystem::move(PointerEventData& e, GameObject* over)
{
    if (e.pointer_enter.get() != over)
        enter_exit(e, over);
}

void EventSystem::drag(PointerEventData& e)
{
    GameObject* d = e.pointer_drag.get();
    if (!d || !e.is_pointer_moving())
        return;
    if (!e.dragging) {
        float threshold = drag_threshold();
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 7) gives 85
        // and waits, while (6, 8) gives 100 and starts the drag.
        if (e.use_drag_threshold && (e.press_position - e.position).sqr_length() < threshold * threshold)
            return;
        events::execute<IBeginDragHandler>(d, [&](IBeginDragHandler& h) { h.on_begin_drag(e); });
        e.dragging = true;
        e.eligible_for_click = false;
    }
    // on_begin_drag may have destroyed or cleared the target, so it is read again here, and once
    // more after the pointer-up below.
    if (!e.pointer_drag.get())
        return;
    if (e.pointer_press.get() != e.pointer_drag.get()) {
        if (GameObject* p = e.pointer_press.get())
            events::execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.on_pointer_up(e); });
        e.pointer_press.reset();
        e.raw_pointer_press.reset();
    }
    if (GameObject* dd = e.pointer_drag.get())
        events::execute<IDragHandler>(dd, [&](IDragHandler& h) { h.on_drag(e); });
}

void EventSystem::enter_exit(PointerEventData& e, GameObject* new_enter)
{
    GameObject* old = e.pointer_enter.get();
    // Without a live object at one end there are no two chains to compare, so everything in
    // hovered is exited. If the old object was destroyed, its surviving ancestors are exited here
    // too, and those above the new object are entered again below.
    if (!new_enter || !old) {
        for (auto& h : e.hovered) {
            if (GameObject* o = h.get())
                events::execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.on_pointer_exit(e); });
        }
        e.hovered.clear();
        e.pointer_enter.reset();
        if (!new_enter)
            return;
    }
    if (old == new_enter)
        return;
    // The lowest common ancestor stays hovered.
    GameObject* common = nullptr;
    // Walking up from the old object makes the first match the lowest one. Moving from root/A/B to
    // root/C finds root, so B and A exit and C enters, while root hears nothing. With no shared
    // ancestor, common stays null and both walks run to the top.
    for (GameObject* a = old; a && !common; a = a->parent()) {
        for (GameObject* b = new_enter; b; b = b->parent()) {
            if (a == b) {
                common = a;
                break;
            }
        }
    }
    for (GameObject* o = old; o && o != common; o = o->parent()) {
        events::execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.on_pointer_exit(e); });
        std::erase_if(e.hovered, [&](Handle<GameObject> const& h) { return h.get() == o || !h; });
    }
    e.pointer_enter = new_enter;
    for (GameObject* o = new_enter; o && o != common; o = o->parent()) {
        events::execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.on_pointer_enter(e); });
        e.hovered.emplace_back(o);
    }
}

void EventSystem::process_wheel()
{
    auto const& in = Engine::instance().input();
    if (in.wheel == 0)
        return;
    // A temporary event with id -1 keeps the wheel apart from the per-pointer state in m_pointers.
    // With nothing under the wheel, the null object simply finds no handler.
    PointerEventData e;
    e.pointer_id = -1;
    e.position = in.wheel_position;
    e.scroll_delta = {0, in.wheel};
    RaycastResult hit = raycast(in.wheel_position);
    e.pointer_current_raycast = hit;
    events::execute_hierarchy<IScrollHandler>(hit.game_object.get(), [&](IScrollHandler& h) { h.on_scroll(e); });
}

} // namespace engine::ui
