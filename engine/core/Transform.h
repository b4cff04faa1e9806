#pragma once
// Placement of a GameObject relative to its parent: local position, rotation and scale. The
// hierarchy itself lives on GameObject; Transform forwards to it for convenience.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Transform : public Component {
public:
    Vec3 local_position() const { return m_local_position; }
    void set_local_position(Vec3 p)
    {
        if (!(p == m_local_position))
            ++s_changes;
        m_local_position = p;
        on_changed();
    }
    Quat local_rotation() const { return m_local_rotation; }
    void set_local_rotation(Quat q)
    {
        if (!(q == m_local_rotation))
            ++s_changes;
        m_local_rotation = q;
        on_changed();
    }
    Vec3 local_euler_angles() const { return m_local_rotation.to_euler(); }
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(Quat::euler(degrees)); }
    Vec3 local_scale() const { return m_local_scale; }
    void set_local_scale(Vec3 s)
    {
        if (!(s == m_local_scale))
            ++s_changes;
        m_local_scale = s;
        on_changed();
    }

    // World space.
    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    Vec3 lossy_scale() const;

    virtual Mat4 local_matrix() const;
    Mat4 local_to_world() const;
    Mat4 world_to_local() const { return local_to_world().inverse(); }
    Vec3 transform_point(Vec3 local) const { return local_to_world().transform_point(local); }
    Vec3 inverse_transform_point(Vec3 world) const { return world_to_local().transform_point(world); }
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }

    Transform* parent() const;
    void set_parent(Transform* parent, bool world_position_stays = true);
    int child_count() const;
    Transform* child(int index) const;
    // A descendant by a path of names separated by "/", like "Top/Title".
    Transform* find(std::string const& path) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling();

    // Counts changes of any transform: while it stands, no object moved.
    static uint64_t change_count() { return s_changes; }

protected:
    // Called after any local value changed; layouts listen to it.
    virtual void on_changed() {}
    static inline uint64_t s_changes = 0;

    Vec3 m_local_position;
    Quat m_local_rotation;
    Vec3 m_local_scale = Vec3::one();
};

} // namespace engine
