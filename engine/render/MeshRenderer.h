#pragma once
// MeshFilter holds the mesh of an object; MeshRenderer draws it with a material through every
// camera whose culling mask has the object's layer, while both are enabled and the object is
// active. The mesh and material are shared; clone a material to give one renderer its own.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> const& mesh() const { return m_mesh; }
    void set_mesh(std::shared_ptr<Mesh> mesh)
    {
        m_mesh = std::move(mesh);
        next_content_version(); // what is drawn changed
    }

private:
    std::shared_ptr<Mesh> m_mesh;
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> const& material() const { return m_material; }
    void set_material(std::shared_ptr<Material> material)
    {
        m_material = std::move(material);
        next_content_version();
    }

    // Breaks ties within a render queue before distance does; higher draws later.
    int sorting_order() const { return m_sorting_order; }
    void set_sorting_order(int order)
    {
        m_sorting_order = order;
        next_content_version();
    }

private:
    std::shared_ptr<Material> m_material;
    int m_sorting_order = 0;
};

// Makes `object` draw `mesh` with `material`, reusing the filter and renderer it already has.
inline void attach_mesh(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
{
    auto* filter = object.get_component<MeshFilter>();
    if (!filter)
        filter = object.add_component<MeshFilter>();
    filter->set_mesh(std::move(mesh));
    auto* renderer = object.get_component<MeshRenderer>();
    if (!renderer)
        renderer = object.add_component<MeshRenderer>();
    renderer->set_material(std::move(material));
}

} // namespace engine
