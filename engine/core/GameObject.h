#pragma once
// GameObject: a named node of the scene tree with a layer (0..31), an active flag, a Transform
// (always its first component) and further components. The engine owns root objects; an object
// owns its children and its components. Keep Handle<T> beyond the current call, never T*.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject : public Object {
public:
    // Creates an object under `parent` (a root object when null). TransformT lets UI objects carry
    // a rectangle transform from the start.
    template<typename TransformT = Transform>
    static GameObject* create(std::string name, GameObject* parent = nullptr)
    {
        return create_with(std::move(name), parent, std::make_unique<TransformT>());
    }
    static GameObject* create_with(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);

    ~GameObject() override;

    std::string const& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    int layer() const { return m_layer; }
    void set_layer(int layer)
    {
        int l = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
        if (l != m_layer) {
            m_layer = l;
            structure_changed();
        }
    }
    std::string const& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }

    bool active_self() const { return m_active_self; }
    bool active_in_hierarchy() const { return m_active_in_hierarchy; }
    void set_active(bool active);

    Transform& transform() const { return *m_transform; }
    template<typename T>
    T* transform_as() const
    {
        return dynamic_cast<T*>(m_transform);
    }

    GameObject* parent() const { return m_parent; }
    void set_parent(GameObject* parent, bool world_position_stays = true);
    std::vector<std::unique_ptr<GameObject>> const& children() const { return m_children; }
    int child_count() const { return int(m_children.size()); }
    GameObject* child(int index) const;
    // A descendant by a path of names separated by "/".
    GameObject* find(std::string const& path) const;
    int sibling_index() const;
    void set_sibling_index(int index);

    template<typename T, typename... Args>
    T* add_component(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }

    template<typename T>
    T* get_component() const
    {
        for (auto const& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->is_destroying())
                return t;
        }
        return nullptr;
    }

    template<typename T>
    std::vector<T*> get_components() const
    {
        std::vector<T*> out;
        for (auto const& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->is_destroying())
                out.push_back(t);
        }
        return out;
    }

    template<typename T>
    T* get_component_in_children(bool include_inactive = false) const
    {
        if (!include_inactive && !m_active_in_hierarchy)
            return nullptr;
        if (auto* t = get_component<T>())
            return t;
        for (auto const& child : m_children) {
            if (auto* t = child->get_component_in_children<T>(include_inactive))
                return t;
        }
        return nullptr;
    }

    template<typename T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const
    {
        if (!include_inactive && !m_active_in_hierarchy)
            return;
        for (auto* t : get_components<T>())
            out.push_back(t);
        for (auto const& child : m_children)
            child->get_components_in_children<T>(out, include_inactive);
    }

    template<typename T>
    T* get_component_in_parent() const
    {
        for (GameObject const* o = this; o; o = o->m_parent) {
            if (auto* t = o->get_component<T>())
                return t;
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<Component>> const& components() const { return m_components; }

    // Asks for destruction at the end of the frame (with all children).
    void destroy();

    // Changes whenever the scene's shape changes: an object or component added, destroyed or
    // asked to be, moved in the tree, switched on or off, or given another layer. Walks over
    // the scene (the renderers' lists of what to draw) are kept while it stays the same.
    static uint64_t structure_version() { return s_structure_version; }
    static void structure_changed() { ++s_structure_version; }

private:
    friend class Engine;
    friend class Component;
    GameObject() = default;

    void attach(std::unique_ptr<Component> component);
    void update_active_in_hierarchy(bool parent_active);
    void activate_components();
    void deactivate_components();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_active_self = true;
    bool m_active_in_hierarchy = true;
    GameObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;

    static inline uint64_t s_structure_version = 1;
};

// Deferred destruction of an object (with its subtree) or of one component.
void destroy(GameObject* object);
void destroy(Component* component);

} // namespace engine
