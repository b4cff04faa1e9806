#pragma once
// RawImage: draws a whole texture (or a part of it by uv_rect), for downloaded pictures and for
// live render targets, which it samples as they are when the canvas is painted.

#include "engine/render/RenderTarget.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<Texture> const& texture() const { return m_texture; }
    void set_texture(std::shared_ptr<Texture> texture);
    // The target's colour texture; the image follows what is drawn into it.
    void set_render_target(std::shared_ptr<RenderTarget> const& target)
    {
        set_texture(target ? target->texture() : nullptr);
    }
    Rect uv_rect() const { return m_uv; }
    void set_uv_rect(Rect uv)
    {
        m_uv = uv;
        set_vertices_dirty();
    }
    void set_native_size();

    std::shared_ptr<Texture> main_texture() const override { return m_texture; }
    float preferred_width() const override { return m_texture ? m_texture->width() * m_uv.width : 0; }
    float preferred_height() const override { return m_texture ? m_texture->height() * m_uv.height : 0; }

protected:
    void on_populate_mesh(UiMesh& mesh, Rect rect) override
    {
        mesh.add_quad(rect.min(), rect.max(), m_uv.min(), m_uv.max(), vertex_color());
    }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uv{0, 0, 1, 1};
};

} // namespace engine::ui
