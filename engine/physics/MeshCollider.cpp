/*
 * Keeps the collider registered with Physics for its whole lifetime and replaces its triangles as
 * a whole mesh, so other holders of the old one are unaffected.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/Physics.h"

namespace engine {

MeshCollider::MeshCollider() { Physics::register_collider(this); }

MeshCollider::~MeshCollider() { Physics::unregister_collider(this); }

void MeshCollider::set_mesh(std::vector<Vec3> positions, std::vector<uint32_t> indices)
{
    m_mesh = std::make_shared<ColliderMesh const>(std::move(positions), std::move(indices));
}

void MeshCollider::set_shared_mesh(std::shared_ptr<ColliderMesh const> mesh) { m_mesh = std::move(mesh); }

} // namespace engine
