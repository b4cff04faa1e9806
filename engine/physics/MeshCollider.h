#pragma once
// A collider made of triangles in its object's local space; casts see it where its object's
// Transform puts it. Only an enabled collider on an active object is hit.

#include "engine/core/Component.h"
#include "engine/physics/ColliderMesh.h"

#include <memory>
#include <vector>

namespace engine {

class MeshCollider : public Component {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Copies the triangles (every three indices one triangle).
    void set_mesh(std::vector<Vec3> positions, std::vector<uint32_t> indices);
    // Shares triangles with other colliders (and their grid).
    void set_shared_mesh(std::shared_ptr<ColliderMesh const> mesh);
    std::shared_ptr<ColliderMesh const> const& shared_mesh() const { return m_mesh; }

private:
    friend class Physics;
    std::shared_ptr<ColliderMesh const> m_mesh;
    size_t m_registry_index = 0;
};

} // namespace engine
