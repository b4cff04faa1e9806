#pragma once
// Event handler interfaces and their dispatch. A component receives an event kind by deriving
// from its interface. execute() calls every active handler of one object; execute_hierarchy()
// and event_handler() find the nearest object up the hierarchy (itself first) that handles the
// kind, so an event on a child goes to the closest ancestor that wants it and no further.

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine::ui {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void on_pointer_enter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void on_pointer_exit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void on_pointer_down(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void on_pointer_up(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void on_pointer_click(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void on_initialize_potential_drag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void on_begin_drag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void on_drag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void on_end_drag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void on_drop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void on_scroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void on_select() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void on_deselect() = 0;
};
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void on_update_selected() = 0;
};

namespace events {

// True when `object` has an active, enabled component implementing H.
template<typename H>
bool can_handle(GameObject const* object)
{
    if (!object || !object->active_in_hierarchy())
        return false;
    for (auto const& c : object->components()) {
        if (dynamic_cast<H*>(c.get()) && c->is_active_and_enabled() && !c->is_destroying())
            return true;
    }
    return false;
}

// Calls `fn(handler)` on every handler of kind H on `object`. Returns whether any ran.
template<typename H, typename Fn>
bool execute(GameObject* object, Fn&& fn)
{
    if (!object || !object->active_in_hierarchy())
        return false;
    // Collect first: a handler may add or remove components.
    std::vector<Handle<Component>> targets;
    for (auto const& c : object->components()) {
        if (dynamic_cast<H*>(c.get()))
            targets.emplace_back(c.get());
    }
    bool ran = false;
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c || !c->is_active_and_enabled() || c->is_destroying())
            continue;
        fn(*dynamic_cast<H*>(c));
        ran = true;
    }
    return ran;
}

// The nearest object from `object` up that handles H, or null.
template<typename H>
GameObject* event_handler(GameObject* object)
{
    for (GameObject* o = object; o; o = o->parent()) {
        if (can_handle<H>(o))
            return o;
    }
    return nullptr;
}

// Executes H on the nearest object up the hierarchy that handles it; returns that object.
template<typename H, typename Fn>
GameObject* execute_hierarchy(GameObject* object, Fn&& fn)
{
    GameObject* target = event_handler<H>(object);
    if (target)
        execute<H>(target, fn);
    return target;
}

} // namespace events

} // namespace engine::ui
