#pragma once
// Graphic: the base of every canvas element that draws (Image, RawImage, Text). It keeps its
// mesh in local space and rebuilds it only when marked dirty or when its rectangle changed;
// components on the same object that implement IMeshModifier (UIGradient) edit the mesh after
// it is built. A graphic that is a raycast target receives touches inside its rectangle, unless
// a RectMask above it clips the point away.
//
// Retained drawing: the canvas renderer draws a graphic again only when what it shows changed:
// its mesh (each rebuild takes a new mesh_version()), its place on the screen, tint, group alpha
// or mask, or its texture's contents (Texture::version). A component that changes how a graphic
// looks outside its own setters reports it with set_vertices_dirty() (or set_all_dirty() when
// the size may change too), exactly as it makes the mesh rebuild; nothing else is needed.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiMesh.h"

#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine::ui {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void modify_mesh(UiMesh& mesh, Rect rect) = 0;
};

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void set_color(Color c);
    float alpha() const { return m_color.a; }
    void set_alpha(float a) { set_color({m_color.r, m_color.g, m_color.b, a}); }
    bool raycast_target() const { return m_raycast_target; }
    void set_raycast_target(bool v) { m_raycast_target = v; }
    // A tint multiplied over the colour by Selectable transitions; not part of the mesh.
    Color tint() const { return m_tint; }
    void set_tint(Color c) { m_tint = c; }

    // The texture the mesh samples; null draws untextured (the uvs are ignored).
    virtual std::shared_ptr<Texture> main_texture() const { return nullptr; }
    // How the mesh combines with what is below it.
    virtual BlendMode blend_mode() const { return BlendMode::Alpha; }

    // The mesh in local space, rebuilt when needed.
    UiMesh const& mesh();
    // Changes with every rebuild of the mesh.
    uint64_t mesh_version() const { return m_mesh_version; }
    // The local bounds of the mesh's vertices as of its last rebuild (empty size when none).
    Rect mesh_bounds() const { return m_mesh_bounds; }
    // Every vertex of the mesh has alpha 0: it draws no pixel.
    bool mesh_transparent() const { return m_mesh_transparent; }
    void set_vertices_dirty() { m_dirty = true; }
    // Vertices and layout both change (new text, new sprite).
    void set_all_dirty();

    // True when the screen point (window pixels) hits this graphic (its rectangle and masks).
    virtual bool raycast(Vec2 screen) const;

    RectTransform* rect_transform() const;

protected:
    void on_enable() override { set_all_dirty(); }
    void on_disable() override { set_all_dirty(); }
    // Builds the mesh for the local rectangle `rect`; the default is a quad in the colour.
    virtual void on_populate_mesh(UiMesh& mesh, Rect rect);
    // Called before the dirty check of mesh(): a last chance to notice outside changes.
    virtual void prepare_mesh() {}
    Color32 vertex_color() const { return Color32::from(m_color); }

private:
    Color m_color = Color::white();
    Color m_tint = Color::white();
    bool m_raycast_target = true;
    bool m_dirty = true;
    Rect m_mesh_rect;
    UiMesh m_mesh;
    UiMesh m_previous_mesh; // the rebuild before, to tell a rebuild that changed nothing
    uint64_t m_mesh_version = 0;
    Rect m_mesh_bounds;
    bool m_mesh_transparent = true;
};

} // namespace engine::ui
