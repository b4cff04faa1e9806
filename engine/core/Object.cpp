/*
 * Gives each Object an id made of a slot and a generation, and turns ids back into pointers. The
 * constructor takes a freed slot or adds one, the destructor empties it, and resolve() returns
 * null for an id whose generation is out of date. All of them share one registry without a lock.
 */
#include "engine/core/Object.h"

#include "engine/core/Check.h"

#include <string>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 stands for null
    std::vector<uint32_t> free_slots;
    size_t live = 0;
};

Registry& registry()
{
    // Built on first use, so an Object created during static initialisation finds it ready.
    static Registry r;
    return r;
}

} // namespace

Object::Object()
{
    auto& r = registry();
    uint32_t slot;
    if (!r.free_slots.empty()) {
        slot = r.free_slots.back();
        r.free_slots.pop_back();
    } else {
        slot = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[slot].object = this;
    m_id = {slot, r.slots[slot].generation};
    ++r.live;
}

Object::~Object()
{
    auto& r = registry();
    auto& s = r.slots[m_id.slot];
    s.object = nullptr;
    // Makes old ids stale before the slot is reused: after {5, 1} dies, the next object there is
    // {5, 2}.
    ++s.generation;
    r.free_slots.push_back(m_id.slot);
    --r.live;
}

Object* Object::resolve(ObjectId id)
{
    if (id.slot == 0)
        return nullptr;
    auto& r = registry();
    if (id.slot >= r.slots.size())
        return nullptr;
    auto const& s = r.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::live_count() { return registry().live; }

void Object::report_bad_handle(std::string_view type, ObjectId id)
{
    std::string what = "Handle<" + std::string(type) + ">";
    check_failed(id.is_null() ? what + " is null" : what + " is used after its object was destroyed");
}

} // namespace engine
