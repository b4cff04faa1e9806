/*
 * Builds the object tree and carries activation through it. A parent owns its children and the
 * Engine owns the roots, so a change of parent moves a unique_ptr from one list to another. Each
 * object caches whether it and all its ancestors are active, and a change of that value calls the
 * component hooks, the object's own before its children's. Those hooks may switch objects again,
 * so the state is read anew after them. Destruction is only scheduled here and carried out by the
 * Engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

GameObject* GameObject::create_with(std::string name, GameObject* parent, std::unique_ptr<Transform> transform)
{
    std::unique_ptr<GameObject> object(new GameObject());
    // The tree takes ownership before the transform is attached, so the rest works through this
    // raw pointer, and the object is already in its place when hooks run.
    GameObject* raw = object.get();
    raw->m_name = std::move(name);
    raw->m_parent = parent;
    raw->m_active_in_hierarchy = parent ? parent->m_active_in_hierarchy : true;
    if (parent) {
        raw->m_layer = parent->m_layer;
        parent->m_children.push_back(std::move(object));
    } else {
        Engine::instance().add_root(std::move(object));
    }
    raw->m_transform = transform.get();
    raw->attach(std::move(transform));
    structure_changed();
    return raw;
}

GameObject::~GameObject()
{
    // Children first, then components, so nothing outlives the object it points at.
    m_children.clear();
    m_components.clear();
}

void GameObject::attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    // The back pointer and the list entry are set before awake, which can then use its object and
    // find its sibling components.
    c->m_game_object = this;
    m_components.push_back(std::move(component));
    structure_changed();
    // A Transform is left out of the Engine's list, so the frame loop does not call its update or
    // late_update.
    if (dynamic_cast<Transform*>(c) == nullptr)
        Engine::instance().register_component(c);
    // On an inactive object awake is put off until activate_components.
    if (!m_active_in_hierarchy)
        return;
    c->m_awoken = true;
    c->awake();
    // awake may have switched the object off, or off and on again, which already calls on_enable;
    // both are checked again here.
    if (c->m_enabled && m_active_in_hierarchy && !c->m_enable_called) {
        c->m_enable_called = true;
        c->on_enable();
        Engine::instance().mark_pending_start(c);
    }
}

void GameObject::set_active(bool active)
{
    if (m_active_self == active)
        return;
    m_active_self = active;
    structure_changed();
    update_active_in_hierarchy(m_parent ? m_parent->m_active_in_hierarchy : true);
}

void GameObject::update_active_in_hierarchy(bool parent_active)
{
    bool now = parent_active && m_active_self;
    // Children depend on this value alone, so the walk ends where it does not change. Switching on
    // a child of an inactive parent changes m_active_self but calls no hooks.
    if (now == m_active_in_hierarchy)
        return;
    m_active_in_hierarchy = now;
    if (now)
        activate_components();
    else
        deactivate_components();
    // Passes the member, not the local value, because a hook above may have changed it.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->update_active_in_hierarchy(m_active_in_hierarchy);
}

void GameObject::activate_components()
{
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->is_destroying())
            continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->awake();
        }
        if (!m_active_in_hierarchy)
            return; // a hook switched the object off again
        if (c->m_enabled && !c->m_enable_called) {
            c->m_enable_called = true;
            c->on_enable();
            if (!c->m_started)
                Engine::instance().mark_pending_start(c);
        }
    }
}

void GameObject::deactivate_components()
{
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        // Steps are stopped even for disabled components and do not resume when the object is
        // active again.
        Engine::instance().stop_steps_of(c);
        if (c->m_enable_called) {
            c->m_enable_called = false;
            c->on_disable();
        }
    }
}

void GameObject::set_parent(GameObject* parent, bool world_position_stays)
{
    if (parent == m_parent)
        return;
    // Walks up from the new parent before anything is moved. A loop would leave the objects owning
    // each other, cut off from the roots.
    for (GameObject* p = parent; p; p = p->m_parent) {
        ENGINE_CHECK(p != this, "set_parent would make " + m_name + " its own ancestor");
    }
    // World values are read while the old parent is still linked, since they depend on it.
    Vec3 world_position = m_transform->position();
    Quat world_rotation = m_transform->rotation();
    Vec3 world_scale = m_transform->lossy_scale();

    // Holds the object between the two lists; erasing the entry without moving it out first would
    // free this object.
    std::unique_ptr<GameObject> self;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto const& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = Engine::instance().take_root(this);
    }
    m_parent = parent;
    structure_changed();
    if (parent)
        parent->m_children.push_back(std::move(self));
    else
        Engine::instance().add_root(std::move(self));

    if (world_position_stays) {
        m_transform->set_position(world_position);
        m_transform->set_rotation(world_rotation);
        Vec3 ps = parent ? parent->m_transform->lossy_scale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent scale of
        // 0 cannot be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_transform->set_local_scale({div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
    }
    // Comes last, so that the hooks see the finished tree and transform.
    update_active_in_hierarchy(parent ? parent->m_active_in_hierarchy : true);
}

GameObject* GameObject::child(int index) const
{
    ENGINE_CHECK(index >= 0 && index < int(m_children.size()), "child index out of range on " + m_name, nullptr);
    return m_children[size_t(index)].get();
}

// Follows one name per level, from direct child to direct child: "a/b" finds child a, then b among
// its children. Inactive objects are found too, dying ones are not.
GameObject* GameObject::find(std::string const& path) const
{
    GameObject const* node = this;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = nullptr;
        for (auto const& c : node->m_children) {
            if (c->m_name == part && !c->is_destroying()) {
                next = c.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        if (slash == std::string::npos)
            return next;
        node = next;
        start = slash + 1;
    }
    return nullptr;
}

int GameObject::sibling_index() const
{
    auto const& list = m_parent ? m_parent->m_children : Engine::instance().roots();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return int(i);
    }
    return 0;
}

void GameObject::set_sibling_index(int index)
{
    if (!m_parent)
        return; // roots keep their order
    auto& list = m_parent->m_children;
    int from = sibling_index();
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (from == index)
        return;
    auto self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D.
    list.insert(list.begin() + index, std::move(self));
    structure_changed();
}

void GameObject::destroy() { Engine::instance().schedule_destroy(this); }

void destroy(GameObject* object)
{
    if (object)
        Engine::instance().schedule_destroy(object);
}

void destroy(Component* component)
{
    if (!component)
        return;
    // The object keeps a plain pointer to its transform and uses it without a check, so the two
    // must live equally long.
    ENGINE_CHECK(dynamic_cast<Transform*>(component) == nullptr, "a Transform cannot be destroyed on its own");
    Engine::instance().schedule_destroy(component);
}

} // namespace engine
