/*
 * Derives world placement from local values by walking up the parent chain on each call. Nothing
 * is cached here, so a read costs one step per ancestor and reflects a parent's latest move. The
 * world setters convert into the parent's space and go through the local setters, which count the
 * change and call on_changed().
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Mat4 Transform::local_matrix() const { return Mat4::trs(m_local_position, m_local_rotation, m_local_scale); }

Mat4 Transform::local_to_world() const
{
    Mat4 m = local_matrix();
    // Ancestors multiply from the left: with parent P and grandparent G the result is G * P *
    // local.
    for (GameObject* p = game_object()->parent(); p; p = p->parent())
        m = p->transform().local_matrix() * m;
    return m;
}

Vec3 Transform::position() const
{
    Mat4 m = local_to_world();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::set_position(Vec3 world)
{
    GameObject* p = game_object()->parent();
    // Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2,
    // 0, 0).
    set_local_position(p ? p->transform().inverse_transform_point(world) : world);
}

Quat Transform::rotation() const
{
    Quat q = m_local_rotation;
    for (GameObject* p = game_object()->parent(); p; p = p->parent())
        q = p->transform().local_rotation() * q;
    return q;
}

void Transform::set_rotation(Quat world)
{
    GameObject* p = game_object()->parent();
    // Solves parent * local = world for local, matching the multiplication order in rotation().
    set_local_rotation(p ? p->transform().rotation().inverse() * world : world);
}

Vec3 Transform::lossy_scale() const
{
    Vec3 s = m_local_scale;
    // A per-axis product that ignores rotation: x scales 2 and 3 give 6, but the shear of a
    // rotated child under an uneven scale is not expressed.
    for (GameObject* p = game_object()->parent(); p; p = p->parent())
        s = Vec3::scale(s, p->transform().local_scale());
    return s;
}

Transform* Transform::parent() const
{
    GameObject* p = game_object()->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::set_parent(Transform* parent, bool world_position_stays)
{
    game_object()->set_parent(parent ? parent->game_object() : nullptr, world_position_stays);
}

int Transform::child_count() const { return game_object()->child_count(); }

Transform* Transform::child(int index) const
{
    GameObject* c = game_object()->child(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string const& path) const
{
    GameObject* o = game_object()->find(path);
    return o ? &o->transform() : nullptr;
}

int Transform::sibling_index() const { return game_object()->sibling_index(); }
void Transform::set_sibling_index(int index) { game_object()->set_sibling_index(index); }

void Transform::set_as_last_sibling()
{
    GameObject* p = game_object()->parent();
    // With three children the last index is 2. A root has no parent to count, so it passes a very
    // large index instead.
    set_sibling_index(p ? p->child_count() - 1 : 1 << 30);
}

} // namespace engine
